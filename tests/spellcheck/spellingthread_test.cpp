/*
 * Runs checks over essay quizzes with a scripted check that plays both the dictionary and the
 * user. Start creates the check and runs it; it goes from text to text until CheckSpellingCore
 * asks to wait at a misspelled word, and Resume then enters the same text again with the next
 * scripted answer. An ended check deletes itself a little later, so what it did is kept in the
 * fixture's Tally and signal spy, and tests hold it through a QPointer. The last test calls the
 * replacement step directly, on a check that never runs.
 */
#include "tests/spellcheck/spellcheckfixture.h"

#include "docwindow/mainwindow.h"
#include "model/question.h"
#include "model/quiz.h"
#include "spellcheck/spellingthread.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"

#include <QPointer>
#include <QQueue>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingFound = u"Veltrane was unable to find any misspelled words."_s;

// What a check did, kept outside it: a check deletes itself once it has ended.
struct Tally
{
    QStringList presented;
    int runEvents = 0;
    int windowClosedEvents = 0;
};

// A check whose engine knows a list of misspelled words and whose user answers from a script:
// Cancel, or a replacement word. Without a script entry (or a null replacement) a word is skipped.
class ScriptedCheck : public SpellingThread
{
public:
    ScriptedCheck(MainWindow& window, QStringList misspelled, Tally& tally)
        : SpellingThread(window)
        , mMisspelled(std::move(misspelled))
        , mTally(tally)
    {
    }

    struct Decision
    {
        bool cancel = false;
        // Null and empty differ: null skips the word, while an empty string that is not null would
        // replace it with nothing.
        QString replacement; // null: skip
    };
    QQueue<Decision> mScript;

    using SpellingThread::SynchronizeSpellCheckText;

protected:
    // Called once for a new text and again for the same text after each wait. mWaiting tells the
    // two apart, and mText, mWord and mPosition carry the scan across the wait.
    CoreResult CheckSpellingCore(TextItem& item) override
    {
        if (mWaiting) {
            mWaiting = false;
            const Decision decision = mScript.isEmpty() ? Decision{} : mScript.dequeue();
            if (decision.cancel)
                return CoreResult::StopCheck;
            // Changes the question and the working text together and moves mPosition, so the scan
            // continues behind the new word. After a skip mPosition already lies behind the old
            // one.
            if (!decision.replacement.isNull())
                SynchronizeSpellCheckText(item, mText, mWord, decision.replacement, mPosition);
        } else {
            mText = item.GetText();
            // Positions count from 1, not from 0.
            mPosition = 1;
        }
        for (;;) {
            const int start = mPosition;
            mWord = DictionaryCore::GetNextWord(mText, mPosition);
            if (mWord.isEmpty())
                return CoreResult::NextText;
            // Tested before the end of the text, so a misspelled last word is still presented.
            // When the check resumes after it, GetNextWord finds nothing more and the text is
            // done.
            if (mMisspelled.contains(mWord)) {
                ++mMisspelledWordCount;
                item.ShowWordContext(mWord, mPosition);
                mTally.presented.append(mWord);
                mWaiting = true;
                return CoreResult::Wait;
            }
            // The second condition ends the text when GetNextWord has not advanced, which would
            // otherwise loop forever.
            if (mPosition > mText.size() || mPosition == start)
                return CoreResult::NextText;
        }
    }
    void Event_Run() override { ++mTally.runEvents; }
    void WindowClosed() override { ++mTally.windowClosedEvents; }

private:
    QStringList mMisspelled;
    // Belongs to the fixture and has to outlive the check.
    Tally& mTally;
    bool mWaiting = false;
    QString mText;
    QString mWord;
    int mPosition = 1;
};

// A check without an engine of its own.
class BareCheck : public SpellingThread
{
public:
    // Does not override CheckSpellingCore, so the base class's own version answers.
    explicit BareCheck(MainWindow& window) : SpellingThread(window) {}
};

} // namespace

class SpellingThreadTest : public SpellcheckFixture
{
protected:
    // Runs a new check on the window; the check owns itself from then on.
    QPointer<ScriptedCheck> Start(MainWindow* window, const QStringList& misspelled,
                                  QList<ScriptedCheck::Decision> script = {})
    {
        mTally = Tally();
        auto* check = new ScriptedCheck(*window, misspelled, mTally);
        check->mScript.append(script);
        // The spy is connected before Run, because a check that finds nothing has ended by the
        // time Run returns.
        mEnded = std::make_unique<QSignalSpy>(check, &SpellingThread::Ended);
        check->Run();
        return check;
    }

    Tally mTally;
    std::unique_ptr<QSignalSpy> mEnded;
};

TEST_F(SpellingThreadTest, ACheckThatFindsNothingSaysSoOnceAndEnds)
{
    struct Case
    {
        const char* name;
        QStringList questions;
    };
    const Case cases[] = {
        {"empty quiz", {}},
        {"empty texts", {QString(), QString()}},
        {"nothing misspelled", {u"All is well"_s, u"Still fine"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = EssayWindow(c.questions);
        const QStringList before = Texts(*window->GetQuiz());
        // Messages are not cleared between the cases, so each case counts from what was there
        // before it.
        const int shownBefore = int(mDialogs.mShownMessages.size());
        QPointer<ScriptedCheck> check = Start(window, {u"teh"_s});
        // The check has ended but still exists, since its deletion is left to the event loop; the
        // wait at the end of the case lets that happen.
        ASSERT_TRUE(check);
        EXPECT_FALSE(check->IsRunning());
        EXPECT_EQ(mTally.runEvents, 1);
        EXPECT_EQ(mEnded->count(), 1);
        ASSERT_EQ(mDialogs.mShownMessages.size(), shownBefore + 1);
        EXPECT_EQ(mDialogs.mShownMessages.last().message, kNothingFound);
        EXPECT_EQ(Texts(*window->GetQuiz()), before);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
    }
}

TEST_F(SpellingThreadTest, RunAndResumeGoOnToTheNextMisspelledWordOrToTheEnd)
{
    MainWindow* window = EssayWindow({u"one teh two"_s, u"nothing here"_s, u"wrod and teh"_s});
    QPointer<ScriptedCheck> check = Start(window, {u"teh"_s, u"wrod"_s});
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->IsWaiting());
    EXPECT_EQ(mTally.presented, QStringList{u"teh"_s});
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 0);

    check->Resume();
    EXPECT_TRUE(check->IsRunning());
    EXPECT_EQ(mTally.presented, (QStringList{u"teh"_s, u"wrod"_s}));
    // The question at index 1 has no listed word and is passed without a stop.
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 2);

    // The first of these presents "teh" in the last question, the second finds nothing after it
    // and ends the check.
    check->Resume();
    check->Resume();
    EXPECT_FALSE(check->IsRunning());
    EXPECT_EQ(mTally.presented, (QStringList{u"teh"_s, u"wrod"_s, u"teh"_s}));
    EXPECT_EQ(mTally.runEvents, 1);
    EXPECT_EQ(mEnded->count(), 1);
    EXPECT_TRUE(MessagesShown().isEmpty());
    // A resume after the end changes nothing.
    check->Resume();
    EXPECT_EQ(mTally.runEvents, 1);
}

TEST_F(SpellingThreadTest, ReplacementsLandInTheQuizAndTheScanGoesOnAfterTheNewWord)
{
    MainWindow* window = EssayWindow({u"teh cat and teh dog"_s});
    // The first replacement is itself on the list: it must not be presented again.
    QPointer<ScriptedCheck> check = Start(window, {u"teh"_s, u"thee"_s}, {{false, u"thee"_s}, {false, u"the"_s}});
    ASSERT_TRUE(check);
    // Turns the first "teh" into "thee", which moves the position from 4 to 5, behind the new
    // word, and stops at the second "teh". The next resume replaces that one and ends the check.
    check->Resume();
    check->Resume();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->IsRunning());
    EXPECT_EQ(mTally.presented, (QStringList{u"teh"_s, u"teh"_s}));
    EXPECT_EQ(PlainTexts(window), QStringList{u"thee cat and the dog"_s});
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(SpellingThreadTest, CancellingEndsTheCheckWithoutAMessage)
{
    MainWindow* window = EssayWindow({u"teh one"_s, u"teh two"_s});
    // The first word is presented without using the script; the cancel is taken when the check
    // resumes. The "teh" of the second question is therefore not reached.
    QPointer<ScriptedCheck> check = Start(window, {u"teh"_s}, {{true, {}}});
    ASSERT_TRUE(check);
    check->Resume();
    EXPECT_FALSE(check->IsRunning());
    EXPECT_EQ(mTally.presented, QStringList{u"teh"_s});
    EXPECT_EQ(mTally.runEvents, 1);
    EXPECT_TRUE(MessagesShown().isEmpty());
}

// The text does hold a misspelling, but with nothing to recognize it the check ends with the same
// message as for a correct quiz.
TEST_F(SpellingThreadTest, ACheckWithoutAnEngineStopsAtTheFirstTextAndFindsNothing)
{
    MainWindow* window = EssayWindow({u"teh"_s});
    QPointer<BareCheck> check = new BareCheck(*window);
    check->Run();
    EXPECT_EQ(MessagesShown(), QStringList{kNothingFound});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
}

TEST_F(SpellingThreadTest, AWindowClosedWhileTheCheckWaitsEndsItSilently)
{
    MainWindow* window = EssayWindow({u"teh"_s});
    QPointer<ScriptedCheck> check = Start(window, {u"teh"_s});
    ASSERT_TRUE(check && check->IsWaiting());
    // Becomes null when the window is deleted, which the plain pointer would not show.
    const QPointer<MainWindow> closing = window;
    window->ClearDirtyFlag();
    ASSERT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; }, 5000));
    EXPECT_EQ(mTally.windowClosedEvents, 1);
    // A closed window is reported through WindowClosed alone, unlike a cancel, which still counts
    // as a run event.
    EXPECT_EQ(mTally.runEvents, 0);
    EXPECT_EQ(mEnded->count(), 1);
    EXPECT_TRUE(MessagesShown().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
}

TEST_F(SpellingThreadTest, SynchronizingTheWorkingTextMovesThePositionByTheChangeInLength)
{
    struct Case
    {
        const char* name;
        QString text;
        QString oldWord;
        QString newWord;
        // The position just behind the old word, counted from 1: in "A teh cat" the word fills 3
        // to 5, so it is 6. "there" is two longer and gives 8, an empty word gives 3. The non-BMP
        // character takes two places, which puts "teh" at 4 to 6 and the end at 7.
        int end;
        QString expectedText;
        int expectedEnd;
    };
    const Case cases[] = {
        {"same length", u"A teh cat"_s, u"teh"_s, u"the"_s, 6, u"A the cat"_s, 6},
        {"longer", u"A teh cat"_s, u"teh"_s, u"there"_s, 6, u"A there cat"_s, 8},
        {"empty", u"A teh cat"_s, u"teh"_s, QString(), 6, u"A  cat"_s, 3},
        {"at the end", u"A cat teh"_s, u"teh"_s, u"then"_s, 10, u"A cat then"_s, 11},
        {"after a non-BMP character", u"\U0001D11E teh"_s, u"teh"_s, u"the"_s, 7, u"\U0001D11E the"_s, 7},
    };
    // A quiz without questions: the item has no question to change, so only the working text changes.
    MainWindow* window = NewWindow();
    // Can live on the stack because it is never run and so does not reach the end at which a check
    // deletes itself.
    ScriptedCheck check(*window, {}, mTally);
    TextItem item(*window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and position are changed in place, so each case works on copies of its constant
        // entries.
        QString text = c.text;
        int end = c.end;
        check.SynchronizeSpellCheckText(item, text, c.oldWord, c.newWord, end);
        EXPECT_EQ(text, c.expectedText);
        EXPECT_EQ(end, c.expectedEnd);
    }
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
}
