#pragma once

#include "tests/controls/fieldfixture.h"

#include <QString>

class FontWindow;
class MasterFontContainer;
class QuestionTextEditField;
class UberEditField;
class WindowFontContainer;

// A fake document window holding a format strip and two question-text fields (the strip
// registered by each, as in the editor pane), with the real Fonts window as the shell's. The current question's text is put into the first field at each refresh.
class FontsFixture : public FieldFixture
{
protected:
    void SetUp() override;
    // The shell's stand-ins with the real Fonts window.
    AppParts RunParts() override;

    // Focuses the field and selects all of its text (the strip follows both).
    void FocusAndSelectAll(UberEditField* field);
    // The application's Fonts window (null while there is none) and its pane.
    FontWindow* Fonts() const;
    WindowFontContainer* Pane() const;
    // The menus' enabling pass, as before a menu shows.
    void UpdateMenus();
    // Sets the field's text as a refresh does (no undo step).
    void SetFieldHtml(UberEditField* field, const QString& html);

    MasterFontContainer* mStrip = nullptr;
    QuestionTextEditField* mField = nullptr;
    QuestionTextEditField* mField2 = nullptr;
};
