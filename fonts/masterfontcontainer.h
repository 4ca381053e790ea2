#pragma once

#include "controls/ubereditfield.h"
#include "controls/formatstripinterface.h"
#include "fonts/fontwindow.h"

#include <QPointer>

class FontWindow;
class UberBevelButton;
class UberEditField;

// The format strip of a document window's editor pane: Bold, Italic, Underline and "Font...".
// It follows the question-text field that has the focus (the field registers it as a
// listener), sets the style of that field's selection, handles the Format menu in its window
// and binds the application's one Fonts window to the field. Each change goes through one of
// the field's selection setters, so the field records it as one change of the question text.
//
// The editor pane makes it as a child, places it (138 x 22), calls Event_Open once and
// AddMenuHandlers once, and Event_Close when the window closes.
class MasterFontContainer : public FormatStripInterface
{
    Q_OBJECT

public:
    explicit MasterFontContainer(QWidget* parent = nullptr);
    ~MasterFontContainer() override;

    UberBevelButton* BoldButton() const { return mBold; }
    UberBevelButton* ItalicButton() const { return mItalic; }
    UberBevelButton* UnderlineButton() const { return mUnderline; }
    UberBevelButton* FontButton() const { return mFont; }

    // Binds the six Format commands and the Format menu's update to this strip, as a
    // container of the window that holds it.
    void AddMenuHandlers() override;
    void Event_Open() override;
    // The window is closing: the Fonts window is let go (it stays as it is, unlinked).
    void Event_Close() override;
    void Event_EnableMenuItems();

    // The Format commands; each returns false (the command goes on to the item's own action).
    bool _FormatBold_Action();
    bool _FormatItalic_Action();
    bool _FormatUnderline_Action();
    bool _FormatShowFonts_Action();
    bool _FormatBigger_Action();
    bool _FormatSmaller_Action();

    // UberEditListener
    void EditLostFocus(UberEditField* field) override;
    void EditGotFocus(UberEditField* field) override;
    void EditSelChange(UberEditField* field) override;

    // The style buttons follow the linked field's selection; the strip is enabled while a
    // field is linked; the Fonts window's pane is refreshed when this strip holds it.
    void UpdateControlState();
    // The Fonts window's pane leaves this strip: it is no longer held if it was.
    void FontWindowUnlinking(FontWindow* window);
    UberEditField* GetLinkedEditfield() const { return mLinkedEditField; }
    void FontWindowUpdate();
    // The Fonts window this strip holds, or null.
    FontWindow* HeldFontWindow() const { return mFontWindow; }

private:
    void SetLinkedEditField(UberEditField* field);
    void BindFontWindow();
    void BindAndShowFontWindow();
    void UnbindFontWindow();
    void StyleButtonAction(UberBevelButton* button, void (UberEditField::*setter)(bool));
    void StepSize(int step);

    UberBevelButton* mBold = nullptr;
    UberBevelButton* mItalic = nullptr;
    UberBevelButton* mUnderline = nullptr;
    UberBevelButton* mFont = nullptr;
    // Both are owned elsewhere (the editor page, the application); guarded pointers, so a
    // field or window destroyed while linked is simply forgotten.
    QPointer<UberEditField> mLinkedEditField;
    QPointer<FontWindow> mFontWindow;
};
