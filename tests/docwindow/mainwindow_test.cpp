// The document window made through the shell: its layout, name, dirty state, divider and closing.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "docwindow/recordnavigator.h"
#include "model/modeltypes.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QFileInfo>
#include <QPointer>
#include <QTest>

namespace {

using MainWindowTest = DocWindowFixture;

TEST_F(MainWindowTest, NewWindowIsUntitledCleanAndLaidOutAt640By377)
{
    MainWindow* window = NewWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mCoreWindowName, u"Untitled Quiz 2");  // the Open event made the first
    EXPECT_EQ(window->windowTitle(), u"Untitled Quiz 2[*]");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_FALSE(window->InUse());
    // The size is taken from the content area, since the window itself may be larger by its menu
    // bar and the like.
    EXPECT_EQ(window->ContentArea()->size(), QSize(640, 377));
    // Widened from the layout's 494: the right-locked controls moved by 146.
    struct Case { const char* name; QWidget* control; QRect place; };
    // The pane ends at 154 + 486 = 640, the right edge of the content. The preview button ends at
    // 524 + 96 = 620 and the settings button at 519, so both keep their distance from that edge
    // when the window widens.
    const Case kCases[] = {
        {"list", window->QList(), QRect(20, 14, 140, 310)},
        {"pane", window->EditorPane(), QRect(154, 0, 486, 339)},
        {"divider", window->ViewDivider(), QRect(159, 14, 16, 310)},
        {"navigator", window->RecordNavigatorPane(), QRect(174, 334, 137, 26)},
        {"preview", window->PreviewQuizButton(), QRect(524, 336, 96, 22)},
        {"insert", window->InsertQuestionButton(), QRect(20, 336, 22, 22)},
        {"delete", window->DeleteQuestionButton(), QRect(47, 336, 22, 22)},
        {"settings", window->QuizSettingsButton(), QRect(497, 336, 22, 22)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(), c.place);
    }
    // A new quiz has no question to choose, so the list starts out disabled.
    EXPECT_FALSE(window->QList()->isEnabled());
    EXPECT_EQ(window->ViewDivider()->cursor().shape(), Qt::SplitHCursor);
    EXPECT_FALSE(window->mDividerWidgetPicture.isNull());
    EXPECT_FALSE(window->QuizSettingsButton()->icon().isNull());
    // The window opens wider than it must be: the layout's own 494 stays the lower limit.
    EXPECT_EQ(window->ContentArea()->minimumWidth(), 494);
}

TEST_F(MainWindowTest, ResizingKeepsControlsOnTheirEdges)
{
    MainWindow* window = NewWindow();
    // Growing by a difference avoids having to know how much of the window lies outside the
    // content. The content goes from 640 by 377 to 740 by 427.
    window->resize(window->width() + 100, window->height() + 50);
    QCoreApplication::processEvents();
    // The list is held at top and bottom and grows from 310 to 360. The navigator only moves down
    // by 50, and the preview button moves down by 50 and right by 100.
    EXPECT_EQ(window->QList()->geometry(), QRect(20, 14, 140, 360));
    EXPECT_EQ(window->RecordNavigatorPane()->geometry(), QRect(174, 384, 137, 26));
    EXPECT_EQ(window->PreviewQuizButton()->geometry(), QRect(624, 386, 96, 22));
}

TEST_F(MainWindowTest, DividerStopsAtItsLimitsAndTheListEndsAtIt)
{
    MainWindow* window = NewWindow();
    struct Case { int x; int paneLeft; int paneWidth; };
    // The pane's right edge stays at 640; its left stops at 100, and it keeps 340 pixels.
    const Case kCases[] = {{10, 100, 540}, {205, 200, 440}, {600, 300, 340}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x);
        // The same window takes the positions one after the other, so each result must depend on
        // the argument and not on where the divider stood.
        window->SetViewDividerPosition(c.x);
        EXPECT_EQ(window->EditorPane()->x(), c.paneLeft);
        EXPECT_EQ(window->EditorPane()->width(), c.paneWidth);
        // Once placed, the divider shares the pane's left edge, unlike in a new window, where it
        // stands at 159 and the pane at 154.
        EXPECT_EQ(window->ViewDivider()->x(), c.paneLeft);
        EXPECT_EQ(window->QList()->x() + window->QList()->width(), c.paneLeft);
        EXPECT_EQ(window->RecordNavigatorPane()->x(), c.paneLeft + window->EditorPane()->EditorPanelLeft());
        // The minimum width follows the divider: with the pane at 200 it becomes 535.
        EXPECT_EQ(window->ContentArea()->minimumWidth(), c.paneLeft + 335);
    }
}

TEST_F(MainWindowTest, NarrowingStopsAtTheMinimumWidth)
{
    MainWindow* window = NewWindow();
    // The request is below the limit both ways, so what is read back is the limit itself.
    window->resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ContentArea()->width(), 494);
    EXPECT_EQ(window->ContentArea()->height(), 374);
    // Widening comes first, because in a narrow window the pane's 340 pixels would stop the
    // divider before 250. At 800 there is room up to 460.
    window->resize(800, 500);
    QCoreApplication::processEvents();
    window->SetViewDividerPosition(250);
    window->resize(200, 200);
    QCoreApplication::processEvents();
    // Position 250 puts the pane at 245, which raises the minimum from 494 to 580.
    EXPECT_EQ(window->ContentArea()->width(), 245 + 335);
}

TEST_F(MainWindowTest, DraggingTheDividerMovesIt)
{
    MainWindow* window = NewWindow();
    QWidget* divider = window->ViewDivider();
    QTest::mousePress(divider, Qt::LeftButton, {}, QPoint(8, 100));
    // Built by hand so that the event names no changed button but reports the left one as held,
    // which is how Qt describes a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(58, 100), divider->mapToGlobal(QPointF(58, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(divider, &move);
    // By now the divider has moved, so this local point lies further right on the screen than the
    // last move did. The release must not shift the divider again.
    QTest::mouseRelease(divider, Qt::LeftButton, {}, QPoint(58, 100));
    // The divider's old left edge plus the pointer's place in it gives 217, less the usual 5 is
    // 212. The 8 pixels at which the button went down are not subtracted.
    EXPECT_EQ(window->EditorPane()->x(), 159 + 58 - 5);
}

TEST_F(MainWindowTest, SavedPositionDecidesCleanAfterUndo)
{
    MainWindow* window = NewWindow();
    window->HandleInsertQuestion(Globals::AnswerType::Multiple, QString());
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->InUse());
    // The saved position is now one undo step deep. Two more inserts lead to depth 3, the first
    // undo to 2, which is still changed, and the second back to 1, which is clean. A third undo
    // goes to 0, before the save, and that counts as changed too.
    window->SetDirtyFlag(false);  // as after a save
    window->HandleInsertQuestion(Globals::AnswerType::Multiple, QString());
    window->HandleInsertQuestion(Globals::AnswerType::Essay, QString());
    EXPECT_TRUE(window->GetDirtyFlag());
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetDirtyFlag());
    window->_EditUndo_Action();
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_FALSE(window->isWindowModified());
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetDirtyFlag());
    // ClearDirtyFlag makes the present state the saved one; the window stays in use.
    window->ClearDirtyFlag();
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_TRUE(window->InUse());
    // The redo returns to depth 1, the old saved position. It no longer counts, because
    // ClearDirtyFlag moved the mark to depth 0.
    window->_EditRedo_Action();
    EXPECT_TRUE(window->GetDirtyFlag());
}

TEST_F(MainWindowTest, SettingChangedAfterSaveSurvivesUndoingLaterTyping)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {QStringLiteral("Saved")}, Globals::AnswerType::Essay);
    // Dialogs are answered from queues, so the answer must be waiting before the call that asks.
    mDialogs.mPathAnswers.enqueue(TempPath(QStringLiteral("Settings")));
    ASSERT_TRUE(window->HandleSave(QString()));
    ASSERT_FALSE(window->GetDirtyFlag());

    // This change is no undo step: the undo below takes back only the typing. The undo list is
    // then at its saved position again, so the changed setting must keep the window dirty by
    // itself.
    window->GetQuiz()->mQuizSettings->Set(QStringLiteral("QuizTitle"), false, QStringLiteral("Botany"));
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" typed"));
    // One undo removes everything typed, since the keystrokes form a single step.
    window->_EditUndo_Action();
    EXPECT_EQ(Texts(*window->GetQuiz()), QStringList(QStringLiteral("Saved")));
    EXPECT_TRUE(window->GetDirtyFlag());
    EXPECT_TRUE(window->isWindowModified());

    // Messages may already have been shown, so the test counts from here to prove that closing
    // asks exactly once.
    const qsizetype asked = mDialogs.mShownMessages.size();
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(mDialogs.mShownMessages.size(), asked + 1);
    EXPECT_EQ(mDialogs.mShownMessages.last().message, u"Do you want to save changes to the document before closing?");
}

TEST_F(MainWindowTest, ClosingAsksOnlyWithChangesAndCancelKeepsTheWindow)
{
    MainWindow* clean = NewWindow();
    QPointer<MainWindow> cleanGone = clean;
    const qsizetype asked = mDialogs.mShownMessages.size();
    EXPECT_TRUE(clean->close());
    // A closed window is deleted through a deferred event, which processEvents alone does not
    // deliver here. Sending it explicitly lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mDialogs.mShownMessages.size(), asked);
    EXPECT_TRUE(cleanGone.isNull());

    MainWindow* dirty = NewWindow();
    QPointer<MainWindow> dirtyGone = dirty;
    dirty->HandleInsertQuestion(Globals::AnswerType::Multiple, QString());
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(dirty->close());
    ASSERT_EQ(mDialogs.mShownMessages.size(), asked + 1);
    EXPECT_EQ(mDialogs.mShownMessages.last().message, u"Do you want to save changes to the document before closing?");
    EXPECT_TRUE(App().DocumentWindowsFrontToBack().contains(dirty));

    // Save on an untitled window whose package cannot be written: the window stays.
    const QString blocker = WriteFile(QStringLiteral("blocker"), "plain file");
    // The save button is answered first and the path second. The path leads below a plain file, so
    // the package's folder cannot be made, and the failed save must also stop the close.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    mDialogs.mPathAnswers.enqueue(blocker + QStringLiteral("/Quiz"));
    EXPECT_FALSE(dirty->close());
    EXPECT_TRUE(dirty->GetDirtyFlag());
    EXPECT_TRUE(mDialogs.mShownMessages.last().message.startsWith(u"Couldn't save \"Quiz.vtdp\": a part of the path is not a folder"));

    // The third answer closes without saving, although the changes are still there.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Alternate);
    EXPECT_TRUE(dirty->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dirtyGone.isNull());
}

TEST_F(MainWindowTest, UntitledNamesAreReusedAfterClose)
{
    MainWindow* second = NewWindow();
    MainWindow* third = NewWindow();
    EXPECT_EQ(third->mCoreWindowName, u"Untitled Quiz 3");
    // Closing frees number 2 while 3 is still taken, so the next window must fill the gap and not
    // count on to 4.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NewWindow()->mCoreWindowName, u"Untitled Quiz 2");
}

TEST_F(MainWindowTest, SettingsChangesMarkDirtyExceptTheActiveTab)
{
    MainWindow* window = NewWindow();
    QuizSettings& settings = *window->GetQuiz()->mQuizSettings;
    // The active tab is checked first, because the title change sets the flag and would hide a
    // wrong result here.
    settings.Set(QStringLiteral("ActiveTabIndex"), false, 2);
    EXPECT_FALSE(window->GetDirtyFlag());
    settings.Set(QStringLiteral("QuizTitle"), false, QStringLiteral("Biology"));
    EXPECT_TRUE(window->GetDirtyFlag());
}

TEST_F(MainWindowTest, QuizSettingsWindowIsMadeOnceAndForgottenWhenClosed)
{
    MainWindow* window = NewWindow();
    window->QuizSettingsButton()->Push();
    QPointer<QWidget> first = window->QuizSettingsWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("\"") + window->mCoreWindowName + QStringLiteral("\" Quiz Settings"));
    window->QuizSettingsButton()->Push();
    // A second push must bring back the existing window and not build another one.
    EXPECT_EQ(window->QuizSettingsWindow(), first.data());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the closed window is deleted the document must hold no pointer to it; only then does
    // the next push make a new one.
    EXPECT_EQ(window->QuizSettingsWindow(), nullptr);
    window->QuizSettingsButton()->Push();
    EXPECT_NE(window->QuizSettingsWindow(), nullptr);
    // Closing the document window closes its settings window.
    QPointer<QWidget> second = window->QuizSettingsWindow();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome will do: the settings window may be gone or just hidden, but it must not stay
    // on the screen.
    EXPECT_TRUE(second.isNull() || !second->isVisible());
}

} // namespace

namespace {

TEST_F(MainWindowTest, OpeningReplaysSettingsWithoutDirtOrNewDefaults)
{
    MainWindow* window = NewWindow();
    // The braces matter: with QString() in their place this line would declare a function and not
    // an object.
    QuizSettings saved(QString{});
    saved.Set(QStringLiteral("QuizTitle"), false, QStringLiteral("Botany"));
    saved.Set(QStringLiteral("ShowExplanationsInEditor"), false, true);
    const QString content = saved.ToString(false);
    // Replaying runs through the same settings as a user's change, yet it must neither mark the
    // window dirty nor pass the title on to the application's defaults.
    ASSERT_TRUE(window->HandleOpen(content, QString()));
    EXPECT_EQ(window->GetQuiz()->mQuizSettings->GetString(QStringLiteral("QuizTitle"), QString()), u"Botany");
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_TRUE(window->AreExplanationsShown());
    ASSERT_TRUE(App().mQuizSettings);
    EXPECT_NE(App().mQuizSettings->GetString(QStringLiteral("QuizTitle"), QString()), u"Botany");
    // After opening, a change is the user's again.
    window->GetQuiz()->mQuizSettings->Set(QStringLiteral("QuizTitle"), false, QStringLiteral("Zoology"));
    EXPECT_TRUE(window->GetDirtyFlag());
    // The same kind of change made after opening does reach the application's settings, so the
    // replay's exemption has to end with the open.
    EXPECT_EQ(App().mQuizSettings->GetString(QStringLiteral("QuizTitle"), QString()), u"Zoology");
}

TEST_F(MainWindowTest, ClosingDeletesThePreviewFolder)
{
    MainWindow* window = NewWindow();
    const QString preview = TempPath(QStringLiteral("preview"));
    // A file inside makes sure that the folder is removed with its contents, not only when empty.
    WriteFile(QStringLiteral("preview/index.html"), "<html></html>");
    window->SetPreviewFolder(preview);
    const qsizetype shown = mDialogs.mShownMessages.size();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFileInfo::exists(preview));
    // The window is clean and the removal succeeds, so closing has nothing to ask or report.
    EXPECT_EQ(mDialogs.mShownMessages.size(), shown);
}

} // namespace
