// The record navigator: enabled states of its buttons and menu items, moves and the go-to field.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "app/menurouter.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "docwindow/recordnavigator.h"
#include "model/modeltypes.h"
#include "model/quiz.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

using RecordNavigatorTest = DocWindowFixture;
using Globals::AnswerType;

// Makes the texts "1" to count, one for each question to add. A count of 0 gives an empty list,
// which leaves the quiz empty.
QStringList Numbered(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts.append(QString::number(i));
    return texts;
}

TEST_F(RecordNavigatorTest, EnabledStatesFollowThePosition)
{
    // Positions run from 0 to count, where count is the blank position behind the last question.
    // First and Previous need a position above 0, Next and Last one below count. At position 4 of
    // five questions Next is thus still enabled, since it leads to 5. The field shows the position
    // plus one, so 5 reads as "6".
    struct Case { const char* name; int count; int position; bool first, previous, next, last; QString field; };
    const Case kCases[] = {
        {"empty quiz", 0, 0, false, false, false, false, u"1"_s},
        {"one question, at it", 1, 0, false, false, true, true, u"1"_s},
        {"one question, past it", 1, 1, true, true, false, false, u"2"_s},
        {"middle of five", 5, 2, true, true, true, true, u"3"_s},
        {"last of five", 5, 4, true, true, true, true, u"5"_s},
        {"past five", 5, 5, true, true, false, false, u"6"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = NewWindow();
        App().BringToFront(window);
        AddQuestions(window, Numbered(c.count), AnswerType::Short);
        RecordNavigator* navigator = window->RecordNavigatorPane();
        navigator->MoveToAbsolute(c.position);
        EXPECT_EQ(navigator->FirstButton()->isEnabled(), c.first);
        EXPECT_EQ(navigator->PreviousButton()->isEnabled(), c.previous);
        EXPECT_EQ(navigator->NextButton()->isEnabled(), c.next);
        EXPECT_EQ(navigator->LastButton()->isEnabled(), c.last);
        EXPECT_EQ(navigator->SlideNumEdit()->text(), c.field);
        MenuRouter::Instance().UpdateMenus();
        EXPECT_EQ(Item("NavigateFirst")->isEnabled(), c.first);
        EXPECT_EQ(Item("NavigatePrevious")->isEnabled(), c.previous);
        EXPECT_EQ(Item("NavigateNext")->isEnabled(), c.next);
        EXPECT_EQ(Item("NavigateLast")->isEnabled(), c.last);
        // Clearing the flag lets the window close without a question about unsaved changes.
        window->ClearDirtyFlag();
        window->close();
        // A deferred delete normally waits until control returns to the event loop. Sending it by
        // hand removes the closed window before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RecordNavigatorTest, ButtonCaptionsAreSizedInPixelsAsTheWindowsOtherCaptions)
{
    MainWindow* window = NewWindow();
    RecordNavigator* navigator = window->RecordNavigatorPane();
    for (UberBevelButton* button : {navigator->FirstButton(), navigator->PreviousButton(), navigator->NextButton(),
                                    navigator->LastButton(), window->InsertQuestionButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        // QFont reports a point size of -1 when its size was set in pixels.
        EXPECT_EQ(button->font().pointSize(), -1);
        EXPECT_GT(button->font().pixelSize(), 0);
    }
    EXPECT_EQ(navigator->NextButton()->font().pixelSize(), 13);
}

TEST_F(RecordNavigatorTest, MovesClampAndMenuCommandsPushTheButtons)
{
    MainWindow* window = NewWindow();
    App().BringToFront(window);
    AddQuestions(window, Numbered(4), AnswerType::Short);
    Quiz& quiz = *window->GetQuiz();
    RecordNavigator* navigator = window->RecordNavigatorPane();
    struct Case { const char* name; std::function<void()> move; int position; };
    // The cases build on each other: each starts where the one before it ended, so their order
    // matters. With four questions the positions go 0, 0, 1, 4, 4, 3, 0, 4. Last leads to the
    // blank position 4, not to the last question at 3.
    const Case kCases[] = {
        {"first", [&] { ASSERT_TRUE(Choose("NavigateFirst")); }, 0},
        {"previous at 0 from code", [&] { navigator->PreviousButton()->Push(); }, 0},
        {"next", [&] { ASSERT_TRUE(Choose("NavigateNext")); }, 1},
        {"last", [&] { ASSERT_TRUE(Choose("NavigateLast")); }, 4},
        {"next at the end from code", [&] { navigator->NextButton()->Push(); }, 4},
        {"previous", [&] { ASSERT_TRUE(Choose("NavigatePrevious")); }, 3},
        {"absolute below 0", [&] { navigator->MoveToAbsolute(-3); }, 0},
        {"absolute past the end", [&] { navigator->MoveToAbsolute(40); }, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside a case's lambda leaves only that lambda; the expectations below
        // still run.
        c.move();
        EXPECT_EQ(quiz.GetCurrentIndex(), c.position);
        EXPECT_EQ(navigator->SlideNumEdit()->text(), QString::number(c.position + 1));
        // The blank position has no row in the list, so at 4 no row is selected and the index is
        // -1.
        EXPECT_EQ(window->QList()->ListIndex(), c.position < 4 ? c.position : -1);
    }
    // Moves beyond either end are clamped silently, unlike a number out of range in the go-to
    // field, which beeps.
    EXPECT_EQ(mBeeps, 0);
    // A move by button puts the focus into the editor pane.
    EXPECT_TRUE(window->EditorPane()->isAncestorOf(window->focusWidget()));
    // Refreshing never arms the go-to timer.
    EXPECT_FALSE(navigator->EditChangedTimer()->isActive());
}

TEST_F(RecordNavigatorTest, GoToFieldChangedOutsideARefreshMovesAfterItsDelay)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, Numbered(5), AnswerType::Short);
    RecordNavigator* navigator = window->RecordNavigatorPane();
    struct Case { QString text; int position; int beeps; };
    // The field counts from 1: "3" leads to position 2, and "6" to the blank position 5, which is
    // accepted without a beep. "9" is clamped to 5 and "0" to 0, each with a beep; text that is no
    // number also ends at 0 with a beep.
    const Case kCases[] = {{u"3"_s, 2, 0}, {u"0"_s, 0, 1}, {u"-4"_s, 0, 1}, {u"abc"_s, 0, 1}, {u"6"_s, 5, 0}, {u"9"_s, 5, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.toStdString());
        mBeeps = 0;
        // QLineEdit signals a change only when the text differs. Each case leaves its position
        // plus one in the field, such as "1" after "abc", and the next text differs from that, so
        // the timer is armed again.
        navigator->SlideNumEdit()->setText(c.text);
        ASSERT_TRUE(navigator->EditChangedTimer()->isActive());
        // Waiting this way keeps the event loop running, without which the timer could not fire.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator->EditChangedTimer()->isActive(); }, 2000));
        EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), c.position);
        EXPECT_EQ(mBeeps, c.beeps);
        EXPECT_EQ(navigator->SlideNumEdit()->text(), QString::number(c.position + 1));
        // The rewritten number is selected as a whole, so that typing the next one replaces it.
        EXPECT_EQ(navigator->SlideNumEdit()->selectedText(), navigator->SlideNumEdit()->text());
    }
}

} // namespace
