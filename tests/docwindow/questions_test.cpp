// Current question, insertion, deletion and refresh, through the window's commands and undo.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include "app/menurouter.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using QuestionsTest = DocWindowFixture;
using Globals::AnswerType;

TEST_F(QuestionsTest, InsertIntoEmptyQuizAndUndo)
{
    MainWindow* window = NewWindow();
    ASSERT_TRUE(Choose("InsertMultipleChoice"));
    // The reference is kept across the undo and the redo below, so both have to change this same
    // Quiz object rather than put another one in its place.
    Quiz& quiz = *window->GetQuiz();
    ASSERT_EQ(quiz.GetQuestionCount(), 1);
    EXPECT_EQ(quiz.GetCurrentIndex(), 0);
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->mType, AnswerType::Multiple);
    EXPECT_TRUE(window->QList()->isEnabled());
    EXPECT_EQ(window->QList()->ListIndex(), 0);
    // The item's caption and enabled state are read only after an explicit UpdateMenus; the same
    // call is repeated after the undo, before the items are looked at again.
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Add New Question");
    EXPECT_TRUE(Item("EditUndo")->isEnabled());
    ASSERT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(quiz.GetQuestionCount(), 0);
    EXPECT_FALSE(window->QList()->isEnabled());
    MenuRouter::Instance().UpdateMenus();
    // With nothing left to undo the caption falls back to the bare verb and the item is disabled,
    // while the name of the undone action moves over to Redo.
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo");
    EXPECT_FALSE(Item("EditUndo")->isEnabled());
    EXPECT_EQ(Item("EditRedo")->text(), u"&Redo Add New Question");
    ASSERT_TRUE(Choose("EditRedo"));
    EXPECT_EQ(quiz.GetQuestionCount(), 1);
}

TEST_F(QuestionsTest, InsertGoesRightAfterTheCurrentQuestion)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"q1"_s, u"q2"_s, u"q3"_s, u"q4"_s, u"q5"_s}, AnswerType::Short);
    Quiz& quiz = *window->GetQuiz();
    struct Case { const char* name; int current; int inserted; };
    // Index 1 is the second question, so the new one lands at 2. Index 5 is the blank position
    // behind the five questions: there is nothing to insert after, so the new question takes index
    // 5 itself and not 6.
    const Case kCases[] = {{"second of five", 1, 2}, {"blank position", 5, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        quiz.MoveToQuestionAbsolute(c.current);
        const int before = quiz.GetQuestionCount();
        window->InsertQuestionButton()->Push();
        ASSERT_EQ(quiz.GetQuestionCount(), before + 1);
        EXPECT_EQ(quiz.GetCurrentIndex(), c.inserted);
        // The five questions all have a text, so an empty one at this index can only be the
        // question just inserted.
        EXPECT_EQ(quiz.GetQuestionAtIndex(c.inserted)->GetHTMLText(), QString());
        EXPECT_EQ(window->QList()->ListIndex(), c.inserted);
        // The undo also prepares the next case: index 5 is the blank position only while the quiz
        // holds exactly five questions.
        window->_EditUndo_Action();
        EXPECT_EQ(Texts(quiz), (QStringList{u"q1"_s, u"q2"_s, u"q3"_s, u"q4"_s, u"q5"_s}));
    }
}

TEST_F(QuestionsTest, InsertButtonTakesTheKindOfTheEditorPage)
{
    MainWindow* window = NewWindow();
    EditorPaneInterface* pane = window->EditorPane();
    ASSERT_TRUE(pane);
    for (AnswerType type : {AnswerType::TrueFalse, AnswerType::TitleText, AnswerType::Essay}) {
        SCOPED_TRACE(int(type));
        // From the second pass on, the current question is the one inserted before, of another
        // kind than the page chosen here. The button therefore has to take the kind from the page,
        // not from the current question.
        pane->SwitchToPanel(type);
        window->InsertQuestionButton()->Push();
        EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, type);
        // The insert makes the new question current, and the page must still show its kind
        // afterwards.
        EXPECT_EQ(pane->GetCurrentAnswerType(), type);
    }
}

TEST_F(QuestionsTest, RefreshSwitchesTheEditorPageToTheCurrentKind)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"essay"_s}, AnswerType::Essay);
    AddQuestions(window, {u"cloze"_s}, AnswerType::Cloze);
    EditorPaneInterface* pane = window->EditorPane();
    window->NavigatorMoveToAbsolute(0);
    EXPECT_EQ(pane->GetCurrentAnswerType(), AnswerType::Essay);
    EXPECT_EQ(pane->GetFieldWithMinorIndex(0)->toPlainText(), u"essay");
    // The blank position keeps the page and shows an empty question.
    window->NavigatorMoveToAbsolute(2);
    // The nearest question, at index 1, is a cloze, so Essay here shows that the page is the one
    // left from index 0 and not one taken from the neighbour.
    EXPECT_EQ(pane->GetCurrentAnswerType(), AnswerType::Essay);
    EXPECT_EQ(pane->GetFieldWithMinorIndex(0)->toPlainText(), QString());
}

TEST_F(QuestionsTest, DeleteWithoutCurrentQuestionOnlyBeeps)
{
    MainWindow* window = NewWindow();
    window->DeleteQuestionButton()->Push();
    EXPECT_EQ(mBeeps, 1);
    // A refused delete must leave no undo entry and no unsaved change, or the user could undo
    // something that never happened.
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_FALSE(window->GetDirtyFlag());
    AddQuestions(window, {u"a"_s}, AnswerType::Short);
    // With one question, index 1 is the blank position: the quiz is not empty, yet no question is
    // current.
    window->NavigatorMoveToAbsolute(1);
    ASSERT_TRUE(Choose("EditDeleteQuestion"));
    EXPECT_EQ(mBeeps, 2);
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
}

TEST_F(QuestionsTest, DeletingTheFirstMakesTheSecondCurrentAndUndoRestoresIt)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s, u"b"_s, u"c"_s}, AnswerType::Short);
    Quiz& quiz = *window->GetQuiz();
    window->NavigatorMoveToAbsolute(0);
    window->DeleteQuestionButton()->Push();
    EXPECT_EQ(Texts(quiz), (QStringList{u"b"_s, u"c"_s}));
    // The index stays 0 while the questions move up: b goes from index 1 to 0 and so becomes
    // current.
    EXPECT_EQ(quiz.GetCurrentIndex(), 0);
    // The row numbers come from the position, so the remaining rows have to be renumbered: the row
    // of b changes from 2 to 1, and back again after the undo.
    EXPECT_EQ(Rows(window), (QStringList{u"1. b"_s, u"2. c"_s}));
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(Item("EditUndo")->text(), u"&Undo Delete Question");
    window->_EditUndo_Action();
    EXPECT_EQ(Texts(quiz), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(Rows(window), (QStringList{u"1. a"_s, u"2. b"_s, u"3. c"_s}));
}

TEST_F(QuestionsTest, FocusIsStoredAndRestored)
{
    MainWindow* window = NewWindow();
    window->RestoreFocus();  // nothing stored yet: nothing happens
    AddQuestions(window, {u"a"_s}, AnswerType::Short);
    window->QList()->setFocus();
    window->StoreFocus();
    window->ResetFocus();
    // QWidget::focusWidget tells which child holds the focus inside this window even while the
    // window is not active, so this test needs no activation.
    EXPECT_NE(window->focusWidget(), window->QList());
    window->QList()->setFocus();
    window->ResetFocus();
    QWidget* editorField = window->focusWidget();
    EXPECT_TRUE(window->EditorPane()->isAncestorOf(editorField));
}

// The media viewer gives the focus back a moment after a refresh stored it: a control that took
// the focus since (an undone change's field, the teacher's click) keeps it; the menu bar only
// borrows it.
TEST_F(QuestionsTest, TheFocusGivenBackIsTheControlThatTookItAfterTheStore)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"a"_s}, AnswerType::Short);
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->ResetFocus();
    // Without this check the last expectation could pass merely because the list had the focus
    // from the start.
    ASSERT_NE(window->focusWidget(), window->QList());

    window->QList()->setFocus();
    // The menu bar is now the window's focus widget, so RestoreFocus has to look past it to the
    // list, the last control that took the focus before it.
    window->menuBar()->setFocus(Qt::MenuBarFocusReason);
    window->RestoreFocus();
    EXPECT_EQ(window->focusWidget(), window->QList());
}

} // namespace
