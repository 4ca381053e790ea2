// The Reporting tab: the address placeholder, the on-screen question, and the checks of a new
// address and a new password, which ask once per value.
#include "tests/settings/settingsfixture.h"

#include "app/app.h"
#include "controls/uberpasswordfield.h"
#include "docwindow/mainwindow.h"
#include "settings/quizsettingswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The tests compare messages as whole strings, so these constants have to match the window's
// wording letter for letter, spacing included.
const QString kBlankAddress = u"The email address field is blank.  Are you sure you sure that is ok?"_s;
const QString kMalformedAddress =
    u"The text in the email address field does not appear to be well formed. Are you sure you sure that is ok?"_s;
const QString kNoPassword = u"You must specify an encryption password"_s;
const QString kNoResults =
    u"Warning: Results will not being given to the student or the teacher.  Are you sure that is what you want?"_s;

// The tests open the window on an empty store, or through OpenOnEmail with e-mail chosen and
// values already stored. A value changed afterwards is checked when its field is left or the
// window closes. Messages are recorded in mDialogs and password confirmations in mConfirmRequests;
// the answers come from queues that a test fills beforehand, and a message without a queued answer
// is accepted.
class ReportingTest : public SettingsFixture
{
protected:
    // A window on the Reporting tab with the given address and password stored and e-mail chosen.
    QuizSettingsWindow* OpenOnEmail(const QString& address, const QString& password)
    {
        // An empty argument leaves the key out altogether, as in a quiz where no address was
        // entered.
        if (!address.isEmpty())
            mStore.Set(u"EmailTo"_s, true, address);
        if (!password.isEmpty())
            mStore.Set(u"EmailPassword"_s, true, password);
        // The values go into the store before the window opens, because an address or password
        // present at that time counts as already checked. Style 1 is e-mail and tab 4 is the
        // Reporting tab.
        mStore.Set(u"ReportingStyle"_s, true, 1);
        mStore.Set(u"ActiveTabIndex"_s, true, 4);
        return OpenWindow();
    }
    QList<QWidget*> EmailControls() const
    {
        return {mWindow->InstructorEmailField(), mWindow->InstructorEmailPrompt(), mWindow->CipherPasswordField(),
                mWindow->CipherPasswordPrompt()};
    }
    QColor AddressColor() const
    {
        return mWindow->InstructorEmailField()->palette().color(QPalette::Active, QPalette::Text);
    }
};

TEST_F(ReportingTest, ChoosingEmailTurnsThePlaceholderIntoAnEmptyFieldToTypeIn)
{
    ASSERT_TRUE(OpenWindow());
    mWindow->SettingsPanel()->setCurrentIndex(4);
    EXPECT_EQ(AddressColor(), QuizSettingsWindow::PlaceholderColor());
    // Drops the write made by switching the tab, so that the list below holds what choosing e-mail
    // causes.
    mSpy.mWrites.clear();
    mWindow->ResultsReportingPop()->setCurrentIndex(1);
    EXPECT_TRUE(mWindow->InstructorEmailField()->text().isEmpty());
    EXPECT_NE(AddressColor(), QuizSettingsWindow::PlaceholderColor());
    for (QWidget* control : EmailControls())
        EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(mWindow->InstructorEmailField()->hasFocus());
    // Removing the placeholder changes the field's text, but that is no edit by the user: the
    // style is the one key written, and no address is stored.
    EXPECT_EQ(mSpy.Keys(), QStringList{u"ReportingStyle"_s});
    EXPECT_FALSE(mStore.HasKey(u"EmailTo"_s));

    // Back to the printer: an address typed stays; a field emptied shows the example once disabled.
    TypeInto(mWindow->InstructorEmailField(), u"a@b.c"_s);
    mWindow->ResultsReportingPop()->setCurrentIndex(0);
    for (QWidget* control : EmailControls())
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(mWindow->InstructorEmailField()->text(), u"a@b.c"_s);
    EXPECT_EQ(mStore.GetString(u"EmailTo"_s, {}), u"a@b.c"_s);
    mWindow->ResultsReportingPop()->setCurrentIndex(1);
    TypeInto(mWindow->InstructorEmailField(), QString());
    mWindow->ResultsReportingPop()->setCurrentIndex(0);
    EXPECT_EQ(mWindow->InstructorEmailField()->text(), QuizSettingsWindow::ExampleEmailAddress());
    // The fallback "-" tells a stored empty address from a missing key. The example now in the
    // field must not have replaced the empty text in the store.
    EXPECT_EQ(mStore.GetString(u"EmailTo"_s, u"-"_s), QString());
}

TEST_F(ReportingTest, ClosingAsksAboutTheBlankAddressThenRefusesTheEmptyPasswordOnce)
{
    ASSERT_TRUE(OpenOnEmail(QString(), QString()));
    // The window may be destroyed once it closes, and this pointer then turns null instead of
    // dangling.
    QPointer<QuizSettingsWindow> window = mWindow;
    // The blank address is accepted, as no answer is queued, so the checks go on to the password.
    // An empty one is refused outright, and the close fails.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(MessagesShown(), (QStringList{kBlankAddress, kNoPassword}));
    EXPECT_EQ(mDialogs.mShownMessages[0].cancelCaption, u"Cancel"_s);
    EXPECT_TRUE(window->isVisible());
    // A refused close must not be reported to the opener as a closed window.
    EXPECT_TRUE(mOpener.mClosed.isEmpty());
    // Both values have been seen: the next attempt closes.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(MessagesShown().size(), 2);
    EXPECT_EQ(mOpener.mClosed.size(), 1);
}

TEST_F(ReportingTest, EachCloseAttemptStopsAtTheFirstCheckThatFails)
{
    ASSERT_TRUE(OpenOnEmail(QString(), QString()));
    TypeInto(mWindow->InstructorEmailField(), u"nobody"_s);
    // Cancel ends the first attempt at the address, so the password message must not appear yet.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(mWindow->close());
    ASSERT_EQ(MessagesShown(), QStringList{kMalformedAddress});
    EXPECT_EQ(mDialogs.mShownMessages[0].explanation,
              u"Example of a well formed address: "_s + QuizSettingsWindow::ExampleEmailAddress() + u' ');
    // The address has been seen; now the password is looked at.
    EXPECT_FALSE(mWindow->close());
    EXPECT_EQ(MessagesShown(), (QStringList{kMalformedAddress, kNoPassword}));
    // The third attempt passes although neither value was changed, since each has been objected to
    // once.
    EXPECT_TRUE(mWindow->close());
    EXPECT_EQ(mStore.GetString(u"EmailTo"_s, {}), u"nobody"_s);
}

TEST_F(ReportingTest, AnAddressIsCheckedWhenLeftAndOnlyWhenChanged)
{
    ASSERT_TRUE(OpenOnEmail(u"teacher@school.org"_s, u"Secret"_s));
    struct Case { const char* name; QString typed; QStringList asked; };
    // The rows run in order on one field, and the fourth relies on the third having asked about
    // the same text. Addresses are compared without regard to letter case. A well-formed address
    // among other words is enough to pass, while ab@c is not one.
    const Case cases[] = {
        {"unchanged", u"teacher@school.org"_s, {}},
        {"letter case only", u"Teacher@School.org"_s, {}},
        {"malformed", u"ab@c"_s, {kMalformedAddress}},
        {"asked once per value", u"ab@c"_s, {}},
        {"words around an address", u"mail a@b.c now"_s, {}},
        {"blank", u""_s, {kBlankAddress}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
        TypeInto(mWindow->InstructorEmailField(), c.typed);
        TabOutOf(mWindow->InstructorEmailField());
        EXPECT_EQ(MessagesShown(), c.asked);
        // Whatever the answer, the address stays as typed.
        EXPECT_EQ(mStore.GetString(u"EmailTo"_s, {}), c.typed);
        // A row that asks nothing leaves its Cancel in the queue, where it would answer a later
        // question by mistake.
        mDialogs.mButtonAnswers.clear();
    }
}

TEST_F(ReportingTest, APasswordIsConfirmedOncePerNewValue)
{
    ASSERT_TRUE(OpenOnEmail(u"a@b.c"_s, u"Secret"_s));
    UberPasswordField* field = mWindow->CipherPasswordField();
    struct Case { const char* name; QString typed; bool confirm; QStringList requests; };
    // Passwords are compared with letter case, unlike addresses, so secret is new after Secret.
    // Cancelling still marks the value as seen, which is why the third row makes no request. The
    // store takes the typed text in each row, confirmed or not.
    const Case cases[] = {
        {"retyped the same", u"Secret"_s, true, {}},
        {"letter case differs", u"secret"_s, false, {u"secret"_s}},
        {"cancelled before", u"secret"_s, true, {}},
        {"new", u"Other1"_s, true, {u"Other1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mConfirmRequests.clear();
        // Rows without a request leave their answer behind, so the queue is emptied before the
        // next answer goes in.
        mConfirmAnswers.clear();
        mConfirmAnswers.enqueue(c.confirm);
        TypeInto(field, c.typed);
        TabOutOf(field);
        EXPECT_EQ(mConfirmRequests, c.requests);
        EXPECT_EQ(mStore.GetString(u"EmailPassword"_s, {}), c.typed);
    }
    // A cancelled confirmation refuses one close; the next passes.
    mConfirmAnswers.enqueue(false);
    TypeInto(field, u"Third3"_s);
    // The field is not left by Tab here, so the close itself has to find the unconfirmed password
    // and ask.
    EXPECT_FALSE(mWindow->close());
    EXPECT_TRUE(mWindow->close());
    EXPECT_EQ(mStore.GetString(u"EmailPassword"_s, {}), u"Third3"_s);
}

TEST_F(ReportingTest, TypingStopsAtTwentyCharactersButAStoredLongerPasswordStaysWhole)
{
    // These are 25 characters, five more than can be typed.
    const QString longPassword = u"abcdefghijklmnopqrstuvwxy"_s;
    ASSERT_TRUE(OpenOnEmail(u"a@b.c"_s, longPassword));
    UberPasswordField* field = mWindow->CipherPasswordField();
    EXPECT_EQ(field->text(), longPassword);
    // The stored password counts as seen, so its length raises no objection and it needs no
    // confirmation.
    EXPECT_TRUE(mWindow->PassesCloseChecks());
    EXPECT_TRUE(mConfirmRequests.isEmpty());
    TypeInto(field, longPassword);
    // The keys from u to y are refused, which leaves the 20 letters from a to t.
    EXPECT_EQ(field->text(), longPassword.left(20));
    // At full length the field must still accept editing keys: Backspace takes it down to 19.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), longPassword.left(19));
    // Pasting stops there too.
    QGuiApplication::clipboard()->setText(longPassword);
    field->selectAll();
    // The paste goes through the keyboard shortcut as a user's would. It replaces the selected
    // text, so the limit applies to the pasted text alone.
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), longPassword.left(20));
    EXPECT_EQ(mStore.GetString(u"EmailPassword"_s, {}), longPassword.left(20));
}

TEST_F(ReportingTest, AnAddressIsCheckedWhenTheTeacherGoesToAnotherWindowButNotUnderItsOwnQuestion)
{
    ASSERT_TRUE(OpenOnEmail(u"teacher@school.org"_s, u"Secret"_s));
    QLineEdit* field = mWindow->InstructorEmailField();
    // The address is new and malformed, so a real leaving of the field would ask about it.
    TypeInto(field, u"ab@c"_s);
    // A dialog of the application over the window is no leaving of the field.
    QDialog question(mWindow);
    // exec() blocks, so the timer dismisses the question from inside its event loop. Tying the
    // timer to the dialog drops the call if the dialog is gone.
    QTimer::singleShot(0, &question, [&question] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&question));
        question.reject();
    });
    question.exec();
    mWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow));
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
    // Events still waiting are handled before the messages are read, so that a check that was
    // merely late would be caught.
    QCoreApplication::processEvents();
    EXPECT_TRUE(MessagesShown().isEmpty());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The check may run some time after the other window becomes active, so the test waits up to
    // two seconds for the message.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !MessagesShown().isEmpty(); }, 2000));
    EXPECT_EQ(MessagesShown(), QStringList{kMalformedAddress});
    // The teacher stays in the window they went to.
    EXPECT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }, 2000));
}

TEST_F(ReportingTest, TheFieldsTakeTheEditMenusCommandsOverTheDocumentWindow)
{
    // A document window is brought to the front first, which gives the Edit menu another possible
    // target. The commands must still go to the field in the settings window.
    App().BringToFront(NewWindow());
    ASSERT_TRUE(OpenOnEmail(u"teacher@school.org"_s, u"Secret"_s));
    QLineEdit* field = mWindow->InstructorEmailField();
    field->setFocus();
    // Without a selection the first two commands have to be disabled. Select All then provides the
    // text that Copy needs.
    field->deselect();
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(Choose("EditSelectAll"));
    EXPECT_EQ(field->selectedText(), u"teacher@school.org"_s);
    EXPECT_TRUE(Choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"teacher@school.org"_s);
}

TEST_F(ReportingTest, NoReportAsksBeforeTheStudentLosesTheResultsToo)
{
    ASSERT_TRUE(OpenWindow());
    mWindow->SettingsPanel()->setCurrentIndex(4);
    // With the printer, turning the box off asks nothing.
    mWindow->OnScreenReportingBox()->click();
    // The box starts unticked, so the first click turns it on and this one turns it off again.
    mWindow->OnScreenReportingBox()->click();
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    mSpy.mWrites.clear();

    mWindow->ResultsReportingPop()->setCurrentIndex(2);
    EXPECT_TRUE(mWindow->OnScreenReportingBox()->isChecked());
    // The on-screen box is ticked and written before the style changes, so a listener does not see
    // both ways of reporting switched off in between.
    EXPECT_EQ(mSpy.Keys(), (QStringList{u"ShowResultsOnScreen"_s, u"ReportingStyle"_s}));

    // The click unticks the box, and Cancel has to put the tick back and leave the stored value
    // true.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    mWindow->OnScreenReportingBox()->click();
    EXPECT_EQ(MessagesShown(), QStringList{kNoResults});
    EXPECT_TRUE(mWindow->OnScreenReportingBox()->isChecked());
    EXPECT_TRUE(mStore.GetBool(u"ShowResultsOnScreen"_s, false));

    // With no answer queued the question is accepted, so this time the box stays off.
    mWindow->OnScreenReportingBox()->click();
    EXPECT_FALSE(mWindow->OnScreenReportingBox()->isChecked());
    // The fallback is the opposite of the expected value, so a missing key could not pass for a
    // stored false.
    EXPECT_FALSE(mStore.GetBool(u"ShowResultsOnScreen"_s, true));
    // Nothing is asked when the window closes with the e-mail controls disabled.
    mDialogs.mShownMessages.clear();
    EXPECT_TRUE(mWindow->close());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

} // namespace
