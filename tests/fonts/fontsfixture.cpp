/*
 * Sets up the window that the font tests share: a line edit for the first focus, a format strip
 * and two question-text fields, all in place before the window is shown. A refresh of the data
 * views copies the current question's HTML into the first field, or empties it when there is no
 * question. Tests then drive focus, selection and menus through the helpers.
 */
#include "tests/fonts/fontsfixture.h"

#include "app/app.h"
#include "app/menurouter.h"
#include "controls/questiontexteditfield.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "model/question.h"

#include <QLineEdit>

void FontsFixture::SetUp()
{
    FieldFixture::SetUp();
    mWindow->BindUndoMenuCommands();
    // Takes the window's first focus, so that no question text has it until a test gives it.
    AddField<QLineEdit>();
    mStrip = AddField<MasterFontContainer>();
    mStrip->Event_Open();
    mStrip->AddMenuHandlers();
    mWindow->mFontStrip = mStrip;
    mField = AddField<QuestionTextEditField>();
    mField2 = AddField<QuestionTextEditField>();
    mWindow->mOnUpdateDataViews = [this] {
        const std::shared_ptr<Question> question = mWindow->GetCurrentQuestion();
        mField->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), bool(question), bool(question));
    };
    ShowWindow();
}

AppParts FontsFixture::RunParts()
{
    AppParts parts = FieldFixture::RunParts();
    parts.makeFontWindow = [] { return new FontWindow; };
    return parts;
}

void FontsFixture::FocusAndSelectAll(UberEditField* field)
{
    field->setFocus(Qt::OtherFocusReason);
    // A failed assertion here returns from this helper alone, and the calling test goes on.
    ASSERT_TRUE(WaitForFocus(field));
    field->SetSelection(0, field->toPlainText().size());
    QCoreApplication::processEvents();
}

FontWindow* FontsFixture::Fonts() const
{
    // Existence is asked first, so looking for the window never requests one; the cast gives null
    // for another type.
    return App().FontWindowExists() ? qobject_cast<FontWindow*>(App().GetFontWindow(false)) : nullptr;
}

WindowFontContainer* FontsFixture::Pane() const
{
    FontWindow* window = Fonts();
    return window ? window->FontPane() : nullptr;
}

void FontsFixture::UpdateMenus()
{
    MenuRouter::Instance().UpdateMenus();
}

void FontsFixture::SetFieldHtml(UberEditField* field, const QString& html)
{
    field->SetTextNoTextChange(html, true, true);
}
