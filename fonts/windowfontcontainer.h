#pragma once

#include "controls/ubereditfield.h"
#include "fonts/masterfontcontainer.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class ColorCanvas;
class FontWindow;
class MasterFontContainer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;
class UberBevelButton;
class UberEditField;
class UberListbox;

// The pane of the Fonts window: the system's fonts, the sizes, Bold, Italic and Underline,
// the text colour and "Plain Text", all showing and setting the selection of the one field
// linked through the format strip that bound the pane last. Disabled while no field is linked.
class WindowFontContainer : public QWidget
{
    Q_OBJECT

public:
    explicit WindowFontContainer(FontWindow* window, QWidget* parent = nullptr);
    ~WindowFontContainer() override;

    UberListbox* FontList() const { return mFontList; }
    UberListbox* SizeList() const { return mSizeList; }
    QLineEdit* SizeEdit() const { return mSizeEdit; }
    QLabel* SizeLabel() const { return mSizeLabel; }
    QCheckBox* StyleCheck(int index) const { return mStyleCheck[index]; }
    ColorCanvas* TextColorCanvas() const { return mColorCanvas; }
    QLabel* Label4TextColorCanvas() const { return mColorLabel; }
    UberBevelButton* PlainButton() const { return mPlainButton; }
    QTimer* SizeChangeBroadcastTimer() const { return mSizeTimer; }
    QTimer* TypeAheadTimer() const { return mTypeAheadTimer; }
    QString TypeAheadString() const { return mTypeAheadString; }

    // Links the strip's field and refreshes; the strip bound before, if another, lets go of
    // the Fonts window.
    void Bind(MasterFontContainer* strip);
    // Unlinks when the strip is the pane's strip; refreshes in every case.
    void Unbind(MasterFontContainer* strip);
    void UpdateControlState();
    void MakeTextPlain();
    void SizeChanging();
    // The window closes for good: let go of the strip and tell the application.
    void Event_Close();

    UberEditField* LinkedEditField() const { return mLinkedEditField; }
    MasterFontContainer* BoundStrip() const { return mMasterFontContainer; }

    // The order of the font list: by first character, anything below "A" after the letters;
    // equal first characters by the names themselves. True when a sorts before b.
    static bool FontNameLess(const QString& a, const QString& b);
    // The first row whose text equals text, ignoring case; -1 for none.
    static int FindInList(const UberListbox* list, const QString& text);

    // The document window that holds the bound strip or the linked field (not read here).
    QWidget* mMainWindow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFontList();
    void FontList_KeyDown(const QString& key);
    void FontList_Change();
    void SizeList_Change();
    void SizeEdit_TextChange();
    void SizeChangeBroadcastTimer_Action();
    void TypeAheadTimer_Action();
    void StyleCheck_Action(int index, bool value);
    void TextColorCanvas_ColorChanged(const QColor& color);
    void PlainButton_Action();
    bool LinkedAndNotSuppressed() const;
    void UnlinkEditfield();
    void SetDisabledLook(bool disabled);

    QString mTypeAheadString;
    QPointer<UberEditField> mLinkedEditField;
    QPointer<MasterFontContainer> mMasterFontContainer;
    FontWindow* mFontWindow = nullptr;
    bool mUpdatingControlState = false;

    UberListbox* mFontList = nullptr;
    UberListbox* mSizeList = nullptr;
    QLineEdit* mSizeEdit = nullptr;
    QLabel* mSizeLabel = nullptr;
    QCheckBox* mStyleCheck[3] = {};
    ColorCanvas* mColorCanvas = nullptr;
    QLabel* mColorLabel = nullptr;
    UberBevelButton* mPlainButton = nullptr;
    QTimer* mSizeTimer = nullptr;
    QTimer* mTypeAheadTimer = nullptr;
};
