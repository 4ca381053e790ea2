// The spelling panel's module with a fake check in place of the system check: what each of
// the panel's controls does to the registered check, and what the check reads back.
#include "controls/systembeep.h"
#include "platform/systemspellchecker.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/panelcheck.h"
#include "spellcheck/spellingpanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes each call down as a string in the order it arrives. Tests compare the whole list, so an
// extra, missing or reordered call fails them.
class FakeCheck : public PanelCheck
{
public:
    void SetAction(int code) override { mCalls.append(u"action %1"_s.arg(code)); }
    void DictionaryChanged() override { mCalls.append(u"dictionary"_s); }
    void DisconnectFromMainWindow() override { mCalls.append(u"disconnect"_s); }
    void Resume() override { mCalls.append(u"resume"_s); }
    bool IsRunning() const override { return mRunning; }

    QStringList mCalls;
    // Tests set this to false to play a check that has ended while the panel is still up.
    bool mRunning = true;
};

// Counts the times the watched window is brought to the front.
class RaiseCounter : public QObject
{
public:
    // Returning false lets the event go on to the watched window, so counting does not alter what
    // the panel does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++mCount;
        return false;
    }

    int mCount = 0;
};

// Uses no fixture, because SpellingPanelTest would set the panel up. The panel stays set up for
// the rest of the process, so this test can only run before the others and otherwise skips itself.
TEST(SpellingPanelBeforeSetUp, DoesNothingAndIsNotVisible)
{
    if (CocoaSpellingPanel::mInitSuccessful)
        GTEST_SKIP() << "an earlier test of this process set the panel up";
    CocoaSpellingPanel::Update(u"teh"_s);
    CocoaSpellingPanel::Show();
    CocoaSpellingPanel::Close();
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(CocoaSpellingPanel::Window(), nullptr);
    EXPECT_EQ(CocoaSpellingPanel::GetReplacementWord(u"teh"_s), u"teh"_s);
}

class SpellingPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The set-up is done once in a process; later tests find the flag set and share the same
        // panel.
        if (!CocoaSpellingPanel::mInitSuccessful)
            CocoaSpellingPanel::Initialize();
        ASSERT_TRUE(CocoaSpellingPanel::mInitSuccessful) << "hunspell-en-us is installed by the project's script";
        SetSystemBeepForTesting([this] { ++mBeeps; });
        // The static pointer refers to a member of this fixture, so TearDown has to unregister it
        // before the fixture is destroyed.
        CocoaSpellingPanel::mSpellingThread = &mCheck;
        mPanel = CocoaSpellingPanel::Window();
    }
    void TearDown() override
    {
        // Unregistered before closing, so the close has no check left to disconnect.
        CocoaSpellingPanel::Unregister(&mCheck);
        CocoaSpellingPanel::Close();
        SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
        // The installed function captures this fixture and must not outlive it.
        SetSystemBeepForTesting({});
    }

    FakeCheck mCheck;
    SpellingPanel* mPanel = nullptr;
    int mBeeps = 0;
};

TEST_F(SpellingPanelTest, IsAFloatingWindowNamedSpellingWithFiveButtonsInCodeOrder)
{
    EXPECT_EQ(mPanel->windowTitle(), u"Spelling"_s);
    EXPECT_TRUE(mPanel->windowFlags().testFlag(Qt::Tool));
    const QStringList captions{u"Change"_s, u"Find Next"_s, u"Ignore"_s, u"Learn"_s, u"Forget"_s};
    // The loop index is the button's code: for code 3 the caption is "Learn" and the calls are
    // "action 3", then "resume". The action has to come first, so that the check already knows it
    // when it goes on.
    for (int code = 0; code < captions.size(); ++code) {
        mCheck.mCalls.clear();
        ASSERT_TRUE(mPanel->Button(code));
        EXPECT_EQ(mPanel->Button(code)->text(), captions[code]);
        QTest::mouseClick(mPanel->Button(code), Qt::LeftButton);
        EXPECT_EQ(mCheck.mCalls, (QStringList{u"action %1"_s.arg(code), u"resume"_s}));
    }
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(SpellingPanelTest, UpdateShowsTheWordAndItsGuessesAndBringsThePanelUp)
{
    // Without this the visibility expected below would prove nothing, as the panel is shared with
    // earlier tests.
    ASSERT_FALSE(CocoaSpellingPanel::Visible());
    CocoaSpellingPanel::Update(u"teh"_s);
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(mPanel->WordFieldText(), u"teh"_s);
    EXPECT_FALSE(mPanel->Guesses()->findItems(u"the"_s, Qt::MatchExactly).isEmpty());
    // A guess selected from the start would be taken as the replacement although the user had
    // chosen none.
    EXPECT_TRUE(mPanel->Guesses()->selectedItems().isEmpty());

    CocoaSpellingPanel::Update(u"recieve"_s);
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(mPanel->WordFieldText(), u"recieve"_s);
    EXPECT_FALSE(mPanel->Guesses()->findItems(u"receive"_s, Qt::MatchExactly).isEmpty());
}

// A click into the document window while a word waits must not bury the panel for good.
TEST_F(SpellingPanelTest, UpdateFloatsThePanelAboveTheDocumentWindowAndRaisesItAtEveryWord)
{
    QWidget document;
    // Showing the widget creates its native window; before that its windowHandle() would be null
    // and could not serve as the parent compared below.
    document.show();
    CocoaSpellingPanel::Update(u"teh"_s, &document);
    ASSERT_TRUE(mPanel->windowHandle());
    EXPECT_EQ(mPanel->windowHandle()->transientParent(), document.windowHandle());

    RaiseCounter raises;
    // Installed after the first update, so only the raise for the second word is counted.
    mPanel->installEventFilter(&raises);
    CocoaSpellingPanel::Update(u"recieve"_s, &document);
    EXPECT_EQ(raises.mCount, 1) << "a panel already shown is brought to the front again";
    mPanel->removeEventFilter(&raises);
}

TEST_F(SpellingPanelTest, ReplacementIsTheChangedFieldElseTheSelectedGuessElseTheWord)
{
    // An empty guess means that none is selected. The field counts as changed when it differs from
    // "teh" in any way, even in letter case alone.
    struct Case { const char* name; QString field; QString guess; QString replacement; };
    const Case cases[] = {
        {"nothing changed", u"teh"_s, QString(), u"teh"_s},
        {"guess selected", u"teh"_s, u"the"_s, u"the"_s},
        {"field typed over", u"then"_s, QString(), u"then"_s},
        {"field wins over the guess", u"then"_s, u"the"_s, u"then"_s},
        {"letter case counts", u"Teh"_s, QString(), u"Teh"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh update, which drops the text and the selection of the case
        // before.
        CocoaSpellingPanel::Update(u"teh"_s);
        if (!c.guess.isEmpty())
            mPanel->Guesses()->findItems(c.guess, Qt::MatchExactly).value(0)->setSelected(true);
        mPanel->WordField()->setText(c.field);
        EXPECT_EQ(CocoaSpellingPanel::GetReplacementWord(u"teh"_s), c.replacement);
    }
}

TEST_F(SpellingPanelTest, ControlsWithoutACheckDoNothing)
{
    // With no check registered, neither the click nor the close has anyone to tell, and the
    // missing check is no reason to beep.
    CocoaSpellingPanel::Unregister(&mCheck);
    CocoaSpellingPanel::Show();
    QTest::mouseClick(mPanel->Button(1), Qt::LeftButton);
    CocoaSpellingPanel::Close();
    EXPECT_TRUE(mCheck.mCalls.isEmpty());
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(SpellingPanelTest, ActionAfterTheCheckEndedAlertsLogsAndClosesThePanel)
{
    CocoaSpellingPanel::Update(u"teh"_s);
    mCheck.mRunning = false;
    // Has to be announced before the click, because the warning is logged while the click is
    // handled.
    QTest::ignoreMessage(QtWarningMsg, "Thread didn't resume");
    QTest::mouseClick(mPanel->Button(1), Qt::LeftButton);
    EXPECT_EQ(mBeeps, 1);
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    // The action is handed over before the panel notices that the check has ended. "disconnect"
    // comes from closing the panel, and "resume" is missing because nothing is left to resume.
    EXPECT_EQ(mCheck.mCalls, (QStringList{u"action 1"_s, u"disconnect"_s}));
}

TEST_F(SpellingPanelTest, ClosingDisconnectsTheCheckButShowingAgainDrivesTheSameCheck)
{
    CocoaSpellingPanel::Update(u"teh"_s);
    mPanel->close();
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(mCheck.mCalls, QStringList{u"disconnect"_s});
    // Closing told the check to disconnect but left it registered, so the button pressed after
    // this reaches it again.
    CocoaSpellingPanel::Show();
    QTest::mouseClick(mPanel->Button(2), Qt::LeftButton);
    EXPECT_EQ(mCheck.mCalls, (QStringList{u"disconnect"_s, u"action 2"_s, u"resume"_s}));
}

TEST_F(SpellingPanelTest, ChoosingALanguageSetsTheSharedCheckerAndTellsTheCheck)
{
    SystemSpellChecker& checker = SystemSpellChecker::Shared();
    // A change made on the checker moves the pop-up without calling the check; only a choice in
    // the pop-up does that. Starting from zz_ZZ also makes en_US a real change of the pop-up,
    // which a repeated choice would not be.
    checker.SetLanguage(u"zz_ZZ"_s);
    EXPECT_EQ(mPanel->LanguagePopup()->currentText(), u"zz_ZZ"_s) << "the pop-up follows the checker";
    EXPECT_TRUE(mCheck.mCalls.isEmpty());

    mPanel->LanguagePopup()->setCurrentText(u"en_US"_s);
    EXPECT_EQ(checker.Language(), u"en_US"_s);
    EXPECT_EQ(mCheck.mCalls, (QStringList{u"dictionary"_s, u"resume"_s}));
}

TEST_F(SpellingPanelTest, UnregisteringClearsTheWordOnlyForTheRegisteredCheck)
{
    CocoaSpellingPanel::Update(u"teh"_s);
    FakeCheck other;
    // A check that is not the registered one must not take the word away from the one that is.
    CocoaSpellingPanel::Unregister(&other);
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, &mCheck);
    EXPECT_EQ(mPanel->WordFieldText(), u"teh"_s);
    CocoaSpellingPanel::Unregister(&mCheck);
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, nullptr);
    EXPECT_TRUE(mPanel->WordFieldText().isEmpty());
    EXPECT_EQ(mPanel->Guesses()->count(), 0);
}

} // namespace
