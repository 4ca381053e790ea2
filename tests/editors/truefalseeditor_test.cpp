// The true-or-false page: the radio pair and its undo steps, the explanations and their
// layout, the keys of the statement and of the explanations, and the fields it names for the
// spelling check.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "editors/editorpanecontrol.h"
#include "editors/texteditor.h"
#include "editors/truefalseeditor.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Works the true-false page by clicks, keys and direct changes to the question, then compares
// radios, captions, fields, stored data and undo history. The answer is kept as multiple-choice
// data with option 0 for "true" and option 1 for "false", and an explanation belongs to each
// option. User input goes from the page into that data as an undoable step. Data set directly by a
// test makes no step and shows on the page after UpdateDataViews. The layout and field-index tests
// use a page outside a document window.
class TrueFalseEditorTest : public EditorsFixture
{
protected:
    // A shown window standing on one true-or-false question, with no undo history.
    MainWindow* WindowWithQuestion()
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"The sky is blue"_s}, AnswerType::TrueFalse);
        window->GetUndoState()->ClearAll();
        return window;
    }
    // A click goes to the widget's centre by default, and on a wide radio that can lie past the
    // caption, where Qt ignores it. Eight pixels from the left edge hits the button itself.
    static void Click(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2)); }
    static std::shared_ptr<MultipleChoiceData> Data(MainWindow* window)
    {
        // Fetched through the current question at each call, so it stays right after an append, a
        // move or an undo. There must be a current question, as the pointer is not checked.
        return window->GetCurrentQuestion()->mAnswer->GetTrueFalseData();
    }
};

TEST_F(TrueFalseEditorTest, ClickAtTheNewQuestionPositionAppendsAQuestionThatUndoRemoves)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    // Entry 3 of the switcher chooses the true-false page; the quiz stays empty, as the assertion
    // on the current question shows.
    pane->EditorSwitcher()->setCurrentIndex(3);
    TrueFalseEditor* page = pane->TrueFalseEditorPane();
    ASSERT_FALSE(window->GetCurrentQuestion());
    EXPECT_TRUE(page->QuestionTextEdit()->toPlainText().isEmpty());
    // With no question to read from, the page offers "true", so a click on "false" is a real
    // change.
    EXPECT_TRUE(page->TrueFalseChoiceRadio(0)->isChecked());
    EXPECT_TRUE(page->ExplanationField(0)->toPlainText().isEmpty());

    Click(page->TrueFalseChoiceRadio(1));
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    ASSERT_TRUE(window->GetCurrentQuestion());
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::TrueFalse);
    EXPECT_EQ(Data(window)->Get1Answer(), 1);
    EXPECT_TRUE(page->TrueFalseChoiceRadio(1)->isChecked());

    // The click made the question and set its answer in one step, so one undo removes both.
    window->_EditUndo_Action();
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
}

TEST_F(TrueFalseEditorTest, ChoicesBackAndForthAreOneAnswerChange)
{
    MainWindow* window = WindowWithQuestion();
    EditorPaneControl* pane = Pane(window);
    TrueFalseEditor* page = pane->TrueFalseEditorPane();
    ASSERT_EQ(pane->EditorPanel()->currentWidget(), page);
    ASSERT_TRUE(page->TrueFalseChoiceRadio(0)->isChecked());

    // The answer goes from 0 to 1, back to 0, and to 1 again through the toggle action. The three
    // changes must merge into one step.
    Click(page->TrueFalseChoiceRadio(1));
    Click(page->TrueFalseChoiceRadio(0));
    // Toggle Correct Answer acts as a click does.
    pane->_EditToggleCorrectAnswer_Action();
    EXPECT_EQ(Data(window)->Get1Answer(), 1);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Answer Change"_s);
    // The captions follow the correct answer.
    EXPECT_EQ(page->ExplanationText(0)->text(), u"Why is \"true\" incorrect?"_s);
    EXPECT_EQ(page->ExplanationText(1)->text(), u"Why is \"false\" correct?"_s);

    window->_EditUndo_Action();
    // An empty list after a single undo proves the merge, and the answer is back at the 0 it had
    // before the first click.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(Data(window)->Get1Answer(), 0);
    EXPECT_TRUE(page->TrueFalseChoiceRadio(0)->isChecked());
    EXPECT_EQ(page->ExplanationText(0)->text(), u"Why is \"true\" correct?"_s);
}

TEST_F(TrueFalseEditorTest, RadiosShowTheFirstValidCorrectOptionOrNeither)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"first"_s, u"second"_s}, AnswerType::TrueFalse);
    window->GetUndoState()->ClearAll();
    TrueFalseEditor* page = Pane(window)->TrueFalseEditorPane();
    struct Case { const char* name; std::vector<qint32> correct; bool trueOn; bool falseOn; };
    // The order of the list matters: {1, 0} shows "false" because 1 comes first. An empty list, or
    // an index such as 5 with only two options, leaves both radios off.
    const Case kCases[] = {
        {"false", {1}, false, true},
        {"both, false first", {1, 0}, false, true},
        {"none", {}, false, false},
        {"beyond the options", {5}, false, false},
        {"true", {0}, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The other question shows "False" first, so a stale choice would show.
        window->RecordNavigatorPane()->FirstButton()->Push();
        // Written straight into the data and not by a click, so the history stays empty and the
        // page changes only through the refresh that follows.
        Data(window)->SetCorrectAnswers({1});
        window->UpdateDataViews();
        window->RecordNavigatorPane()->NextButton()->Push();
        Data(window)->SetCorrectAnswers(c.correct);
        window->UpdateDataViews();
        EXPECT_EQ(page->TrueFalseChoiceRadio(0)->isChecked(), c.trueOn);
        EXPECT_EQ(page->TrueFalseChoiceRadio(1)->isChecked(), c.falseOn);
    }
    // Refreshes make no action.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(TrueFalseEditorTest, TypingAnExplanationIsOneStepThatLeavesTheAnswer)
{
    MainWindow* window = WindowWithQuestion();
    // The fields must be visible before they are typed into.
    window->ShowHideExplanations(true);
    TrueFalseEditor* page = Pane(window)->TrueFalseEditorPane();
    ASSERT_TRUE(page->ExplanationField(1)->isVisible());

    QTest::keyClicks(page->ExplanationField(1), u"no"_s);
    QTest::keyClick(page->ExplanationField(1), Qt::Key_Return);
    EXPECT_EQ(Data(window)->GetAnswerChoiceText(1, Globals::MCOptionComponent::Explanation), u"no"_s);
    EXPECT_EQ(page->ExplanationField(1)->toPlainText(), u"no"_s); // one line: Return adds nothing
    // An explanation is part of the answer data, so its step bears the same name as a change of
    // the correct option.
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Answer Change"_s);

    // Takes back both letters of "no" at once; the correct option, never touched, must still be 0.
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_TRUE(Data(window)->GetAnswerChoiceText(1, Globals::MCOptionComponent::Explanation).isEmpty());
    EXPECT_EQ(Data(window)->Get1Answer(), 0);
    EXPECT_TRUE(page->ExplanationField(1)->toPlainText().isEmpty());
}

TEST_F(TrueFalseEditorTest, ExplanationsMoveTheBlockIntoThePage)
{
    QWidget holder; // outside a document window, as a page without a quiz
    // Created on the heap because the holder owns it as its child and deletes it when the test
    // ends.
    TrueFalseEditor& page = *new TrueFalseEditor(&holder);
    page.Event_Open();
    auto top = [](QWidget* w) { return w->geometry().top(); };

    page.ShowHideExplanations(true);
    // Repeated on purpose: the block moves by a fixed distance, and a second call with the same
    // value must not move it again.
    page.ShowHideExplanations(true);
    // The text ends at 31 + 69 = 100, and the first radio follows 12 pixels below, at 112.
    EXPECT_EQ(page.QuestionTextEdit()->geometry(), QRect(12, 31, 276, 69));
    EXPECT_EQ(top(page.TrueFalseChoiceRadio(0)), 112);
    EXPECT_EQ(top(page.TrueFalseChoiceRadio(1)), 134);
    EXPECT_EQ(top(page.HowGradedPop()), 134);
    EXPECT_EQ(top(page.ExplanationSeparator()), 158);
    EXPECT_EQ(top(page.ExplanationText(0)), 166);
    EXPECT_EQ(top(page.ExplanationField(0)), 188);
    EXPECT_EQ(top(page.ExplanationText(1)), 216);
    EXPECT_EQ(top(page.ExplanationField(1)), 238);
    // isHidden and not isVisible, because the holder is never shown and so nothing inside it is
    // visible.
    EXPECT_FALSE(page.ExplanationField(1)->isHidden());

    page.ShowHideExplanations(false);
    // Hiding the explanations gives the text 104 pixels more, 69 to 173, and what lies below moves
    // down by the same amount: the first radio from 112 to 216, the last field from 238 to 342.
    EXPECT_EQ(page.QuestionTextEdit()->geometry(), QRect(12, 31, 276, 173));
    EXPECT_EQ(top(page.TrueFalseChoiceRadio(0)), 216);
    EXPECT_EQ(top(page.ExplanationField(1)), 342);
    EXPECT_TRUE(page.ExplanationField(1)->isHidden());
    EXPECT_TRUE(page.ExplanationSeparator()->isHidden());

    // A resized page keeps the two layouts 104 pixels apart.
    page.resize(300, 400);
    page.ShowHideExplanations(true);
    const int shown = page.QuestionTextEdit()->height();
    // On the taller page the block sits 130 pixels lower than the 238 above, so it keeps its
    // distance from the lower edge while the question text takes up the extra height.
    EXPECT_EQ(top(page.ExplanationField(1)), 368);
    page.ShowHideExplanations(false);
    EXPECT_EQ(page.QuestionTextEdit()->height(), shown + 104);
}

TEST_F(TrueFalseEditorTest, FieldsForTheMinorIndexes)
{
    TrueFalseEditor page;
    struct Case { int minor; UberEditField* field; };
    // The statement is 0 and explanation i is 2 + 2 * i, hence 2 and 4. The odd numbers between
    // them name no field, and neither do numbers past the end or below zero; -2 is there because
    // being even is not enough.
    const Case kCases[] = {{0, page.QuestionTextEdit()}, {2, page.ExplanationField(0)}, {4, page.ExplanationField(1)},
                           {1, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr}, {-1, nullptr}, {-2, nullptr}};
    for (const Case& c : kCases)
        EXPECT_EQ(page.GetFieldWithMinorIndex(c.minor), c.field) << c.minor;
}

TEST_F(TrueFalseEditorTest, CtrlTabMovesToTheNextQuestionAndTabToTheNextControl)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"first"_s}, AnswerType::TrueFalse);
    AddQuestions(window, {u"second"_s}, AnswerType::Essay);
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->RecordNavigatorPane()->FirstButton()->Push();
    EditorPaneControl* pane = Pane(window);
    TrueFalseEditor* page = pane->TrueFalseEditorPane();
    ASSERT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"first"_s);

    // Puts the focus in the statement, where both halves of the test start.
    page->ResetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->QuestionTextEdit()->hasFocus(); }));
    QTest::keyClick(page->QuestionTextEdit(), Qt::Key_Tab);
    // Plain Tab walks through the controls of the page, unlike on the short-answer page, where it
    // leads from the answer back to the question.
    EXPECT_EQ(QApplication::focusWidget(), page->TrueFalseChoiceRadio(0));
    EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"first"_s);

    page->ResetFocus();
    QTest::keyClick(page->QuestionTextEdit(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"second"_s);
    // The next question is an essay, so the page changes along with the question.
    EXPECT_EQ(pane->EditorPanel()->currentWidget(), pane->EssayEditorPane());
    EXPECT_EQ(QApplication::focusWidget(), pane->EssayEditorPane()->QuestionTextEdit());
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"first"_s); // nothing typed
}

TEST_F(TrueFalseEditorTest, TypingAfterTheToggleKeyGoesOnWhereTheCaretWas)
{
    // The statement, and an explanation field while the explanations are shown.
    for (const bool inExplanation : {false, true}) {
        SCOPED_TRACE(inExplanation ? "explanation" : "statement");
        MainWindow* window = WindowWithQuestion();
        App().BringToFront(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->ShowHideExplanations(inExplanation);
        TrueFalseEditor* page = Pane(window)->TrueFalseEditorPane();
        UberEditField* field = inExplanation ? page->ExplanationField(0) : page->QuestionTextEdit();
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000));
        // The new question has no explanation yet, so some text is typed first to give the caret a
        // place other than the start.
        if (inExplanation)
            QTest::keyClicks(field, u"Because"_s);
        field->moveCursor(QTextCursor::End);

        // Ctrl+K is the toggle key: the answer goes from 0 to 1 while the field keeps the focus.
        QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        ASSERT_TRUE(Data(window));
        EXPECT_EQ(Data(window)->Get1Answer(), 1);
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Toggling refreshes the page. If that set the field's text anew and sent the caret to the
        // start, these characters would land in front of the old text.
        QTest::keyClicks(field, u" (yes)"_s);
        EXPECT_EQ(field->toPlainText(), inExplanation ? u"Because (yes)"_s : u"The sky is blue (yes)"_s);
    }
}

TEST_F(TrueFalseEditorTest, UndoAndRedoLeaveTheCaretWhereTheChangeWasInEveryField)
{
    const QString kText = u"Yes, it is 6650 km long."_s;
    using Step = std::function<void(UberEditField*)>;
    // The text is captured by value, because the step runs long after this call has returned.
    const auto type = [](const QString& text) { return Step([text](UberEditField* f) { QTest::keyClicks(f, text); }); };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        return Step([k, modifiers](UberEditField* f) { QTest::keyClick(f, k, modifiers); });
    };
    const Step undo = key(Qt::Key_Z, Qt::ControlModifier);
    const Step redo = key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Five presses select "long.", the last five characters of the text, with the caret starting
    // at the end.
    const Step selectLastWord = [](UberEditField* f) {
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
    };
    struct Case { const char* name; std::vector<Step> steps; QString text; };
    // In the first case undo removes " XY" and "Q" is typed in its place. That new edit leaves
    // nothing to redo, so "R" follows it and gives "long.QR". In the second, redo brings " XY"
    // back with the caret behind it. In the third, undo takes out the pasted "long." and "D" fills
    // the gap after "km ".
    const Case kCases[] = {
        {"type, undo, type, redo, type", {type(u" XY"_s), undo, type(u"Q"_s), redo, type(u"R"_s)},
         u"Yes, it is 6650 km long.QR"_s},
        {"type, undo, redo, type", {type(u" XY"_s), undo, redo, type(u"R"_s)}, u"Yes, it is 6650 km long. XYR"_s},
        {"cut, paste, undo, type", {selectLastWord, key(Qt::Key_X, Qt::ControlModifier),
                                    key(Qt::Key_V, Qt::ControlModifier), undo, type(u"D"_s)},
         u"Yes, it is 6650 km D"_s},
    };
    // The statement field keeps the caret through undo; the explanation fields do as it does.
    for (int fieldIndex : {0, 1, 2}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << " in field " << fieldIndex);
            MainWindow* window = WindowWithQuestion();
            App().BringToFront(window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            window->ShowHideExplanations(true);
            TrueFalseEditor* page = Pane(window)->TrueFalseEditorPane();
            // The three texts are set in the data, which leaves the undo history empty, and the
            // refresh then brings them to the page. All fields thus start from the same text, and
            // one table of results serves them all.
            Data(window)->SetAnswerChoiceText(0, Globals::MCOptionComponent::Explanation, kText);
            Data(window)->SetAnswerChoiceText(1, Globals::MCOptionComponent::Explanation, kText);
            window->GetCurrentQuestion()->SetHTMLText(kText);
            window->UpdateDataViews();
            // Index 0 is the statement; 1 and 2 are the explanations of "true" and "false", hence
            // the minus 1 here and below.
            UberEditField* field = fieldIndex == 0 ? page->QuestionTextEdit() : page->ExplanationField(fieldIndex - 1);
            field->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 2000));
            // Filling a field does not promise a caret position, so the steps start from the end
            // of the line.
            QTest::keyClick(field, Qt::Key_End);
            for (const Step& step : c.steps)
                step(field);
            EXPECT_EQ(field->toPlainText(), c.text);
            // The statement is stored as HTML and is read back as plain text to compare with the
            // field. Checking the stored text as well catches an undo that changes the field
            // alone.
            const QString stored = fieldIndex == 0
                ? window->GetCurrentQuestion()->GetPlainText()
                : Data(window)->GetAnswerChoiceText(fieldIndex - 1, Globals::MCOptionComponent::Explanation);
            EXPECT_EQ(stored, c.text);
        }
    }
}

} // namespace
