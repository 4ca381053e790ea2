// The settings windows that the shell makes: a document window's stays with it while its
// checks fail and goes without them when its quiz goes; the defaults' window; each takes the keys
// when it opens or comes to the front.
#include "tests/settings/settingsfixture.h"

#include "app/app.h"
#include "controls/uberpasswordfield.h"
#include "docwindow/mainwindow.h"
#include "model/quiz.h"
#include "settings/quizsettingswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using CloseCheckTest = SettingsFixture;

// The cast gives null both when the document has no settings window and when the object is of
// another class, so the tests check the result before they use it.
QuizSettingsWindow* SettingsOf(MainWindow* window)
{
    return qobject_cast<QuizSettingsWindow*>(window->QuizSettingsWindow());
}

TEST_F(CloseCheckTest, DocumentStaysOpenWhileItsSettingsCheckFails)
{
    MainWindow* window = NewWindow();
    ASSERT_TRUE(Choose("FileQuizSettings"));
    // A QPointer turns null when its window is destroyed, which lets the last check tell a deleted
    // window from one that is merely hidden.
    QPointer<QuizSettingsWindow> settings = SettingsOf(window);
    ASSERT_TRUE(settings);
    settings->ResultsReportingPop()->setCurrentIndex(1);
    TypeInto(settings->InstructorEmailField(), u"a@b.c"_s);
    // Typing marked the document as changed. With the flag cleared, the close is decided by the
    // settings checks and not by unsaved edits.
    window->ClearDirtyFlag();

    EXPECT_FALSE(window->close());
    EXPECT_EQ(MessagesShown(), QStringList{u"You must specify an encryption password"_s});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(settings && settings->isVisible());

    TypeInto(settings->CipherPasswordField(), u"Secret"_s);
    // The queued false cancels the confirmation of the new password. The value counts as seen
    // after that, so the last close goes through with the same password.
    mConfirmAnswers.enqueue(false);
    window->ClearDirtyFlag();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(mConfirmRequests, QStringList{u"Secret"_s});
    EXPECT_TRUE(window->close());
    // The settings window is deleted through a posted event that waits for an event loop. Sending
    // those events by hand makes the deletion happen before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(settings);
}

TEST_F(CloseCheckTest, OpeningADocumentClosesTheSettingsWindowWithoutItsChecks)
{
    MainWindow* window = NewWindow();
    window->HandleShowQuizSettings();
    QPointer<QuizSettingsWindow> settings = SettingsOf(window);
    ASSERT_TRUE(settings);
    // E-mail without an address or a password would raise a message if the close checks ran, so
    // the empty message list below shows that they were skipped.
    settings->ResultsReportingPop()->setCurrentIndex(1);
    QuizSettings saved{QString()};
    // Style 0 differs from the 1 chosen above. The index read at the end therefore tells the
    // opened quiz's settings from those of the old one.
    saved.Set(u"ReportingStyle"_s, true, 0);
    ASSERT_TRUE(window->HandleOpen(saved.ToString(false), QString()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(settings);
    EXPECT_EQ(window->QuizSettingsWindow(), nullptr);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    // A new request opens on the new quiz's settings.
    window->HandleShowQuizSettings();
    ASSERT_TRUE(SettingsOf(window));
    EXPECT_EQ(SettingsOf(window)->ResultsReportingPop()->currentIndex(), 0);
}

TEST_F(CloseCheckTest, OpenedOrBroughtForwardTheWindowTakesTheKeys)
{
    MainWindow* window = NewWindow();
    // Each opener returns the window it brought up, or null if that failed: first the document's
    // settings through the menu command, then the defaults' window through the application.
    const std::function<QWidget*()> openers[] = {
        [this, window] { return Choose("FileQuizSettings") ? SettingsOf(window) : nullptr; },
        [] {
            App().ShowAppQuizSettings();
            return App().mQuizSettingsWindow.data();
        },
    };
    for (const auto& open : openers) {
        // Nothing closes the settings window between the two rounds, so the second call meets an
        // existing window and has to raise it.
        for (const char* time : {"opened", "brought forward"}) {
            SCOPED_TRACE(time);
            // The document window becomes active first. Otherwise the settings window could still
            // be active from the round before, and the check would pass without any change.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QWidget* settings = open();
            ASSERT_TRUE(settings);
            EXPECT_TRUE(QTest::qWaitForWindowActive(settings, 1000));
        }
    }
}

TEST_F(CloseCheckTest, EditsMarkTheDocumentChangedButSwitchingTabsDoesNot)
{
    MainWindow* window = NewWindow();
    window->HandleShowQuizSettings();
    QuizSettingsWindow* settings = SettingsOf(window);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->windowTitle(), u"\""_s + window->mCoreWindowName + u"\" Quiz Settings"_s);
    EXPECT_FALSE(window->GetDirtyFlag());
    // Changing the tab does write ActiveTabIndex to the settings, yet it must not count as an edit
    // of the document.
    settings->SettingsPanel()->setCurrentIndex(2);
    EXPECT_FALSE(window->GetDirtyFlag());
    TypeInto(settings->ScoringField(0), u"3"_s);
    EXPECT_TRUE(window->GetDirtyFlag());
    // The edit reaches the quiz's own settings as it is typed, with the window still open.
    EXPECT_EQ(window->GetQuiz()->mQuizSettings->GetString(u"ScoringMultipleChoice"_s, {}), u"3"_s);
}

// Runs with the settings windows exactly as the composition root makes them.
class RootPartsTest : public CloseCheckTest
{
protected:
    // The qualified call goes straight to DocWindowFixture, past anything SettingsFixture puts in
    // place of the real windows.
    AppParts RunParts() override { return DocWindowFixture::RunParts(); }
};

TEST_F(RootPartsTest, RootsWindowEditsTheDefaultsOfNewQuizzes)
{
    App().ShowAppQuizSettings();
    QPointer<QuizSettingsWindow> settings = qobject_cast<QuizSettingsWindow*>(App().mQuizSettingsWindow.data());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->windowTitle(), u"Newly created quizzes start with these settings"_s);
    EXPECT_TRUE(settings->windowFlags().testFlag(Qt::Tool));
    // AskName starts as true, so one click turns it off. The fallback true in the next check keeps
    // a missing key from passing as a stored false.
    settings->GetStudentNameBox()->click();
    EXPECT_FALSE(App().mQuizSettings->GetBool(u"AskName"_s, true));
    EXPECT_TRUE(settings->close());
    // No posted events are sent here: the application's pointer has to be empty as soon as close()
    // returns.
    EXPECT_FALSE(App().mQuizSettingsWindow);
}

} // namespace
