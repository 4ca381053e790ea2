// The short-answer page: answer edits and their undo steps, the keys of the answer field,
// its fields for the spelling check, and the default font of every page's fields.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "editors/editorpanecontrol.h"
#include "editors/shortanswereditor.h"
#include "editors/texteditor.h"
#include "editors/truefalseeditor.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Drives the short-answer page with key presses, clipboard commands and settings, and reads the
// outcome from the fields, the current question's data and the undo list. Typing in the answer
// field goes into the question's short-answer data; where no question exists yet, the first key
// also appends one. Tests that follow the keyboard focus start from ActiveWindow, because Qt gives
// a widget the focus only in the active window. The others do with a plain new window, or with a
// page that stands alone.
class ShortAnswerEditorTest : public EditorsFixture
{
protected:
    // A shown, active window.
    MainWindow* ActiveWindow()
    {
        MainWindow* window = NewWindow();
        App().BringToFront(window);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. A
        // window that fails to become active is reported and still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

TEST_F(ShortAnswerEditorTest, TypingAtTheNewQuestionPositionAppendsAQuestionThatUndoRemoves)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    // Entry 2 of the switcher chooses the short-answer page while the quiz is empty; the type
    // check below confirms the kind of question that typing then makes.
    pane->EditorSwitcher()->setCurrentIndex(2);
    ShortAnswerEditor* page = pane->ShortAnswerEditorPane();
    EXPECT_TRUE(page->QuestionTextEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(page->AnswerTextEdit()->toPlainText().isEmpty());

    QTest::keyClicks(page->AnswerTextEdit(), u"P"_s);
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    ASSERT_TRUE(window->GetCurrentQuestion());
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Short);
    // Fatal, because the next line reads through this pointer.
    ASSERT_TRUE(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData());
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData()->mText, u"P"_s);

    // The appended question and its first letter are one step: a single undo takes the count from
    // 1 to 0.
    window->_EditUndo_Action();
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
}

TEST_F(ShortAnswerEditorTest, AnAnswerTypedInARowIsOneStepAndTheQuestionTextAnother)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Capital of France?"_s}, AnswerType::Short);
    // Without this, whatever the set-up left in the history could be taken for a step of the
    // typing.
    window->GetUndoState()->ClearAll();
    ShortAnswerEditor* page = Pane(window)->ShortAnswerEditorPane();

    QTest::keyClicks(page->AnswerTextEdit(), u"Paris"_s);
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData()->mText, u"Paris"_s);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Answer Change"_s);
    // The caret goes to the end so that "!" follows the existing text. Typing in another field
    // also ends the run of answer keys, which is why a second step appears.
    page->QuestionTextEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page->QuestionTextEdit(), u"!"_s);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Question Change"_s);

    window->_EditUndo_Action();
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Answer Change"_s);
    // The first undo took back "!"; this one takes back all five letters of "Paris" together and
    // leaves the history empty.
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_TRUE(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData()->mText.isEmpty());
    // The field has to follow the data: undo changes the question, and the page must show it.
    EXPECT_TRUE(page->AnswerTextEdit()->toPlainText().isEmpty());
}

TEST_F(ShortAnswerEditorTest, SingleLineFieldsTakePastedTextAsOneLine)
{
    MainWindow* window = ActiveWindow();
    AddQuestions(window, {u"Capital of France?"_s}, AnswerType::Short);
    // The explanation field can take the focus below only while explanations are shown.
    Pane(window)->ShowHideExplanations(true);
    UberEditField* answer = Pane(window)->ShortAnswerEditorPane()->AnswerTextEdit();
    UberEditField* explanation = Pane(window)->TrueFalseEditorPane()->ExplanationField(0);
    struct Case { const char* name; QString clipboard; QString line; };
    // A run of breaks becomes one space together with the blanks around it, and a run at the end
    // vanishes. In the third case the blank, break, tab and blank between the words shrink to one
    // space and the closing blank and U+2029 are dropped, but the two leading blanks stay, as no
    // break touches them.
    const Case kCases[] = {{"one break", u"Paris\nFrance"_s, u"Paris France"_s},
                           {"blank lines and CRLF", u"Paris\r\n\r\nFrance\n"_s, u"Paris France"_s},
                           {"blanks around breaks", u"  Paris \n\t France \u2029"_s, u"  Paris France"_s}};
    for (const char* command : {"EditPaste", "EditPasteMatchStyle"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(command) + " " + c.name);
            QApplication::clipboard()->setText(c.clipboard);
            // A round ends on the true-false page, so the short-answer page must come back before
            // its field can take the focus.
            Pane(window)->SwitchToPanel(AnswerType::Short);
            answer->setFocus(Qt::OtherFocusReason);
            // Choose is given a command and no field, so the focus decides where the paste lands.
            ASSERT_TRUE(QTest::qWaitFor([answer] { return QApplication::focusWidget() == answer; }, 2000));
            // Selecting the old text makes the paste replace it; otherwise the results of earlier
            // rounds would pile up in the field.
            answer->selectAll();
            Choose(command);
            EXPECT_EQ(answer->toPlainText(), c.line);
            EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData()->mText, c.line);

            Pane(window)->SwitchToPanel(AnswerType::TrueFalse);
            explanation->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([explanation] { return QApplication::focusWidget() == explanation; }, 2000));
            explanation->selectAll();
            Choose(command);
            EXPECT_EQ(explanation->toPlainText(), c.line);
        }
    }

    // The question text keeps its lines.
    Pane(window)->SwitchToPanel(AnswerType::Short);
    QuestionTextEditField* question = Pane(window)->ShortAnswerEditorPane()->QuestionTextEdit();
    question->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([question] { return QApplication::focusWidget() == question; }, 2000));
    question->selectAll();
    QApplication::clipboard()->setText(u"Paris\nFrance"_s);
    Choose("EditPaste");
    // The same clipboard text became "Paris France" in the single-line fields above.
    EXPECT_EQ(question->toPlainText(), u"Paris\nFrance"_s);
}

TEST_F(ShortAnswerEditorTest, ReturnOnTheLastQuestionGoesToAnEmptyNewQuestionPosition)
{
    MainWindow* window = ActiveWindow();
    AddQuestions(window, {u"last"_s}, AnswerType::Short);
    EditorPaneControl* pane = Pane(window);
    ShortAnswerEditor* page = pane->ShortAnswerEditorPane();
    page->AnswerTextEdit()->setFocus();

    // The first Return leaves the last question. The second is pressed with no current question
    // and must change nothing: no further question is appended and the page stays.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        // keyClick sends the key straight to the answer field, so the second press reaches it
        // although the focus has moved to the question text.
        QTest::keyClick(page->AnswerTextEdit(), Qt::Key_Return);
        EXPECT_FALSE(window->GetCurrentQuestion());
        EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
        EXPECT_EQ(pane->EditorPanel()->currentWidget(), page);
        EXPECT_TRUE(page->QuestionTextEdit()->toPlainText().isEmpty());
        EXPECT_TRUE(page->AnswerTextEdit()->toPlainText().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), page->QuestionTextEdit());
    }
}

TEST_F(ShortAnswerEditorTest, ReturnAndCtrlTabMoveOnAndTabGoesBackToTheQuestion)
{
    MainWindow* window = ActiveWindow();
    AddQuestions(window, {u"first"_s}, AnswerType::Short);
    AddQuestions(window, {u"second"_s}, AnswerType::TrueFalse);
    EditorPaneControl* pane = Pane(window);
    ShortAnswerEditor* page = pane->ShortAnswerEditorPane();
    struct Case { const char* name; Qt::Key key; Qt::KeyboardModifiers modifiers; bool movesOn; };
    const Case kCases[] = {
        {"tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"return", Qt::Key_Return, Qt::NoModifier, true},
        {"ctrl+tab", Qt::Key_Tab, Qt::ControlModifier, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Two of the cases end on the second question, so each case first returns to the
        // short-answer one.
        window->RecordNavigatorPane()->FirstButton()->Push();
        ASSERT_EQ(pane->EditorPanel()->currentWidget(), page);
        page->AnswerTextEdit()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->AnswerTextEdit()->hasFocus(); }));
        QTest::keyClick(page->AnswerTextEdit(), c.key, c.modifiers);
        // None of these keys may leave a character behind in the answer, whichever way the focus
        // goes.
        EXPECT_TRUE(page->AnswerTextEdit()->toPlainText().isEmpty());
        if (c.movesOn) {
            EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"second"_s);
            // The second question is of another kind, so moving on also changes the page, and the
            // focus must land in the statement of the new page.
            EXPECT_EQ(QApplication::focusWidget(), pane->TrueFalseEditorPane()->QuestionTextEdit());
        } else {
            EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"first"_s);
            EXPECT_EQ(QApplication::focusWidget(), page->QuestionTextEdit());
        }
    }
}

TEST_F(ShortAnswerEditorTest, FieldsForTheMinorIndexes)
{
    ShortAnswerEditor page;
    EXPECT_EQ(page.GetFieldWithMinorIndex(0), page.QuestionTextEdit());
    EXPECT_EQ(page.GetFieldWithMinorIndex(1), page.AnswerTextEdit());
    // Checked before the bad index is tried, so the one message counted below belongs to index 2.
    EXPECT_TRUE(MessagesShown().isEmpty());
    EXPECT_EQ(page.GetFieldWithMinorIndex(2), nullptr);
    ASSERT_EQ(MessagesShown().size(), 1);
    // Only the end is compared; whatever the message puts before the assertion text does not
    // matter here.
    EXPECT_TRUE(MessagesShown()[0].endsWith(u"Failed Assertion: \nUnknown minor index"_s));
}

TEST_F(ShortAnswerEditorTest, DefaultFontAndSizeReachTheFieldsEachPageNames)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    QuizSettings* settings = window->GetQuiz()->mQuizSettings.get();
    // Taken before the settings change, as the reference for the last check.
    const QFont explanationFont = pane->TrueFalseEditorPane()->ExplanationField(0)->font();

    // Size and family are set one after the other, and both must hold at the end: setting the
    // family may not reset the 23 points.
    settings->Set(u"DefaultTextSize"_s, false, 23);
    settings->Set(u"DefaultTextFont"_s, false, u"DejaVu Serif"_s);
    // The casts give the braced list one element type, which the loop needs because the getters
    // return different field classes.
    for (QWidget* field : {static_cast<QWidget*>(pane->ShortAnswerEditorPane()->QuestionTextEdit()),
                           static_cast<QWidget*>(pane->ShortAnswerEditorPane()->AnswerTextEdit()),
                           static_cast<QWidget*>(pane->TrueFalseEditorPane()->QuestionTextEdit()),
                           static_cast<QWidget*>(pane->EssayEditorPane()->QuestionTextEdit())}) {
        EXPECT_EQ(field->font().pointSize(), 23);
        EXPECT_EQ(field->font().family(), u"DejaVu Serif"_s);
    }
    // The explanations keep the system font.
    EXPECT_EQ(pane->TrueFalseEditorPane()->ExplanationField(0)->font(), explanationFont);
}

} // namespace
