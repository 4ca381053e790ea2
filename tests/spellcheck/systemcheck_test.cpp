// The system check on real document windows with the real Enchant checker (hunspell-en-us),
// driven through its spelling panel's controls as a teacher would.
#include "tests/spellcheck/spellcheckfixture.h"

#include "app/app.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "platform/systemspellchecker.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/cocoaspellingthread.h"
#include "spellcheck/spellingpanel.h"
#include "spellcheck/spellingwindow.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingFound = u"Veltrane was unable to find any misspelled words."_s;
// Push hands these numbers to SpellingPanel::Button, so each must stay equal to the code under
// which the panel keeps that button.
enum Code { Change = 0, FindNext = 1, Ignore = 2, Learn = 3, Forget = 4 };

// Runs the system spelling check on document windows and plays the user. Start() makes a check and
// runs it; Run() comes back either with the check waiting at its first misspelled word or with the
// check ended. A test then reads the word through Word(), fills the panel with ChooseGuess() or
// TypeInPanel(), and Push() lets the check carry on to its next word. The panel, the word lists
// and the language checker are static and outlive a test, so SetUp and TearDown both reset them.
class SystemCheckTest : public SpellcheckFixture
{
protected:
    void SetUp() override
    {
        SpellcheckFixture::SetUp();
        // A word learned or ignored by an earlier test would be passed over here, and the test
        // would wait for a presentation that never comes.
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave the panel open, and Visible() would
        // then be true at the start of the next test.
        CocoaSpellingPanel::Close();
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        SpellcheckFixture::TearDown();
        // Shared() is one object for the whole process, so a test that chose zz_ZZ must not leave
        // that language to the tests of other fixtures.
        SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
    }

    // Gives back a QPointer because an ended check is deleted later, from the event loop. The
    // pointer then turns null, so callers test it before they ask IsRunning().
    QPointer<CocoaSpellingThread> Start(MainWindow* window)
    {
        auto* check = new CocoaSpellingThread(*window);
        EXPECT_TRUE(check->mInitSuccessful) << "hunspell-en-us is installed by the project's script";
        check->Run();
        return check;
    }
    static SpellingPanel* Panel() { return CocoaSpellingPanel::Window(); }
    static QString Word() { return Panel()->WordFieldText(); }
    static void Push(int code) { Panel()->Button(code)->click(); }
    // The assertion leaves only this helper, not the test that called it: after a missing guess
    // the test goes on with the panel as it was.
    static void ChooseGuess(const QString& guess)
    {
        // value(0) gives a null pointer when no row matches, where first() on an empty list would
        // not be allowed.
        QListWidgetItem* item = Panel()->Guesses()->findItems(guess, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item) << guess.toStdString();
        item->setSelected(true);
    }
    // setText emits textChanged but not textEdited, so the panel sees a new text but no typing.
    static void TypeInPanel(const QString& word) { Panel()->WordField()->setText(word); }
    // Chooses Check Spelling in the window, Shift held or not.
    void CheckSpelling(MainWindow* window, bool shift)
    {
        // The function stays in App() after this call returns, so it must hold its own copy of
        // shift and not a reference to the parameter.
        App().mReadKeyboardModifiers = [shift] { return shift ? Qt::ShiftModifier : Qt::NoModifier; };
        // The menu command goes to the front window, so with two documents open this decides which
        // one is checked.
        App().BringToFront(window);
        EXPECT_TRUE(Choose("EditCheckSpelling"));
    }
    // Gives null when no built-in spelling window is open. Hidden ones are passed over, since a
    // closed window can still be a child of the document window for a while.
    static SpellingWindow* BuiltInWindow(MainWindow* window)
    {
        for (SpellingWindow* spelling : window->findChildren<SpellingWindow*>()) {
            if (spelling->isVisible())
                return spelling;
        }
        return nullptr;
    }
    // The question text field the window shows.
    static QTextEdit* QuestionField(MainWindow* window)
    {
        // The cast gives null when the text is shown in something other than a QTextEdit, such as
        // the line edit of a choice list's cell.
        return qobject_cast<QTextEdit*>(TextItem(*window).GetAssociatedEditField());
    }
};

TEST_F(SystemCheckTest, EachChangeReplacesTheWordInItsFieldAsOneUndoStep)
{
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    // Setting up the question may leave undo steps. They are dropped here so that the list can be
    // expected to be empty after the four undos at the end.
    window->GetUndoState()->ClearAll();
    // Typing before the check is a step of its own.
    QTextEdit* field = QuestionField(window);
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, u" wil recieve"_s);
    Start(window);
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(Word(), u"teh"_s);
    EXPECT_EQ(SelectedText(field), u"teh"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    EXPECT_EQ(Word(), u"wil"_s);
    TypeInPanel(u"will"_s);
    Push(Change);
    // "recieve" stands one character further on than when it was typed, because "wil" became
    // "will". The check has to carry that shift to land on the word.
    ChooseGuess(u"receive"_s);
    Push(Change);
    EXPECT_EQ(PlainTexts(window), QStringList{u"A the cat will receive"_s});
    EXPECT_FALSE(CocoaSpellingPanel::Visible()) << "the check ended and closed its panel";
    EXPECT_TRUE(MessagesShown().isEmpty());
    // Four undos for four steps: "receive", "will" and "the" go back one by one, the last change
    // first, and the fourth takes away all of the typed " wil recieve" at once.
    for (const QString& before : {u"A the cat will recieve"_s, u"A the cat wil recieve"_s, u"A teh cat wil recieve"_s,
                                  u"A teh cat"_s}) {
        window->_EditUndo_Action();
        EXPECT_EQ(PlainTexts(window), QStringList{before});
    }
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(SystemCheckTest, CheckSpellingRunsTheSystemCheckUnlessShiftIsHeld)
{
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    CheckSpelling(window, false);
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(Word(), u"teh"_s);
    EXPECT_FALSE(BuiltInWindow(window));
    // "teh" is the only misspelled word, so passing it ends the system check before the built-in
    // one is started.
    Push(FindNext);

    CheckSpelling(window, true);
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    SpellingWindow* builtIn = BuiltInWindow(window);
    ASSERT_TRUE(builtIn);
    builtIn->SpellButton(SpellingWindow::Cancel)->click();
}

TEST_F(SystemCheckTest, ShiftWhileAnotherWindowWaitsLeavesThePanelWithThatWindowsCheck)
{
    MainWindow* waiting = EssayWindow({u"A teh cat"_s});
    CheckSpelling(waiting, false);
    ASSERT_EQ(Word(), u"teh"_s);
    // Kept to compare identity later: the panel must still belong to this very check, not to a new
    // one at the same word.
    PanelCheck* check = CocoaSpellingPanel::mSpellingThread;
    MainWindow* other = EssayWindow({u"Recieve it"_s});
    CheckSpelling(other, true);
    SpellingWindow* builtIn = BuiltInWindow(other);
    ASSERT_TRUE(builtIn);
    builtIn->SpellButton(SpellingWindow::Cancel)->click();
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, check);
    EXPECT_FALSE(other->mCocoaSpellingThread);
    EXPECT_TRUE(waiting->mCocoaSpellingThread);

    // The panel still drives the first window's check.
    CocoaSpellingPanel::Show();
    ChooseGuess(u"the"_s);
    Push(Change);
    EXPECT_EQ(PlainTexts(waiting), QStringList{u"A the cat"_s});
    EXPECT_EQ(PlainTexts(other), QStringList{u"Recieve it"_s});
}

TEST_F(SystemCheckTest, TheBuiltInCheckEndsTheWindowsWaitingSystemCheckAndActsAlone)
{
    MainWindow* window = EssayWindow({u"A bolld wrd"_s});
    CheckSpelling(window, false);
    ASSERT_EQ(Word(), u"bolld"_s);
    // The window keeps its check under a base type, hence the cast. The QPointer lets the test
    // look at the check after it may have been deleted.
    const QPointer<CocoaSpellingThread> system = dynamic_cast<CocoaSpellingThread*>(window->mCocoaSpellingThread);
    ASSERT_TRUE(system);
    CheckSpelling(window, true);
    // Holds both when the ended check is still waiting for its deletion and when it is already
    // gone.
    EXPECT_FALSE(system && system->IsRunning());
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_FALSE(window->mCocoaSpellingThread);
    SpellingWindow* builtIn = BuiltInWindow(window);
    ASSERT_TRUE(builtIn);
    // The built-in check starts at the word the system check was waiting on, so two live checks
    // would compete for the same place.
    ASSERT_EQ(builtIn->GetReplacementWord(), u"bolld"_s);
    builtIn->MisspelledWordField()->setPlainText(u"BOLD"_s);
    builtIn->SpellButton(SpellingWindow::Replace)->click();
    // After "bolld" the built-in check may present "wrd" as well. Cancel closes its window and
    // leaves that word alone, as the expected text shows.
    if (SpellingWindow* still = BuiltInWindow(window))
        still->SpellButton(SpellingWindow::Cancel)->click();
    EXPECT_EQ(PlainTexts(window), QStringList{u"A BOLD wrd"_s});
}

// Enchant judges the letters inside the scanner's words, which keep the quotes, dashes and
// spaces around them; a change keeps them too.
TEST_F(SystemCheckTest, OnlyTheLettersInsideQuotesDashesAndSpacesAreJudgedAndChanged)
{
    MainWindow* window = EssayWindow(
        {u"It was 'hard' and \u201Cfun\u201D, well\u2014known, Two\u00A0words, Fun\u2026 "
         "then \u201Cfunn\u201D, 'teh' and wrng\u2014knwn"_s});
    Start(window);
    QTextEdit* field = QuestionField(window);
    // Everything before it passes: 'hard', the curly-quoted word and the pairs joined by a dash or
    // a no-break space hold only correct words once the marks around the letters are left out.
    EXPECT_EQ(Word(), u"funn"_s);
    EXPECT_EQ(SelectedText(field), u"funn"_s);
    ChooseGuess(u"fun"_s);
    Push(Change);
    EXPECT_EQ(Word(), u"teh"_s);
    // "funn" became "fun", so this word now starts one character earlier than in the first text.
    // The selection shows that the check followed the shift.
    EXPECT_EQ(SelectedText(field), u"teh"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    // Two misspelled words in one of the scanner's words.
    EXPECT_EQ(Word(), u"wrng"_s);
    TypeInPanel(u"wrong"_s);
    Push(Change);
    EXPECT_EQ(Word(), u"knwn"_s);
    // The shift also counts inside a single scanner's word: "wrong" is one letter longer than
    // "wrng", which moves "knwn" one place to the right.
    EXPECT_EQ(SelectedText(field), u"knwn"_s);
    TypeInPanel(u"known"_s);
    Push(Change);
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(PlainTexts(window),
              QStringList{u"It was 'hard' and \u201Cfun\u201D, well\u2014known, Two\u00A0words, Fun\u2026 "
                          "then \u201Cfun\u201D, 'the' and wrong\u2014known"_s});
}

// Letters joined to digits are part of a word holding digits: ordinals are never presented,
// and a change never lands inside one.
TEST_F(SystemCheckTest, OrdinalsPassAndAChangeLandsOnTheWholeWordAfterThem)
{
    MainWindow* window = EssayWindow({u"1st 3rd 4th 19th 21st 2nd nd teh 2nd"_s});
    Start(window);
    EXPECT_EQ(Word(), u"nd"_s);
    // This compares only the selected letters, which the tail of "2nd" would match too. The final
    // text tells the two apart: a change at the wrong place would give "2and nd" instead of "2nd
    // and".
    EXPECT_EQ(SelectedText(QuestionField(window)), u"nd"_s);
    TypeInPanel(u"and"_s);
    Push(Change);
    EXPECT_EQ(Word(), u"teh"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(PlainTexts(window), QStringList{u"1st 3rd 4th 19th 21st 2nd and the 2nd"_s});
}

// Words outside ASCII are presented, learned and changed whole: a middle dot between letters is
// part of the word, the ideographic full stop is not. Words of scripts the English dictionary is
// not for (Hebrew, Armenian, Japanese) are passed over.
TEST_F(SystemCheckTest, WordsOutsideAsciiArePresentedLearnedAndChangedWhole)
{
    MainWindow* window = EssayWindow({u"A col·lecció。 צה״ל naïvee Երևան՚ի 漢字テスト paral·lela"_s});
    Start(window);
    QTextEdit* field = QuestionField(window);
    EXPECT_EQ(Word(), u"col·lecció"_s);
    EXPECT_EQ(SelectedText(field), u"col·lecció"_s);
    // Learn stores the word as presented, without the ideographic full stop that follows it. The
    // list is compared with exactly that form at the end.
    Push(Learn);
    EXPECT_EQ(Word(), u"naïvee"_s);
    Push(Ignore);
    // Coming straight here from "naïvee" shows that the Armenian and the Japanese words between
    // them were passed over.
    EXPECT_EQ(Word(), u"paral·lela"_s);
    TypeInPanel(u"parallel"_s);
    Push(Change);
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(DictionaryCore::mUserDictionary, QStringList{u"col·lecció"_s});
    EXPECT_EQ(DictionaryCore::mIgnoreWordList, QStringList{u"naïvee"_s});
    EXPECT_EQ(PlainTexts(window), QStringList{u"A col·lecció。 צה״ל naïvee Երևան՚ի 漢字テスト parallel"_s});
}

// The panel, not the document window, is the active window while a word waits (or the spelling
// window, with the built-in check): the word is drawn selected in its field all the same,
// whatever kind of field shows it.
TEST_F(SystemCheckTest, ThePresentedWordIsDrawnSelectedWhileThePanelIsActive)
{
    // The inactive colour group is the one that counts, because another window is active while the
    // field is drawn.
    const QRgb highlight = QApplication::palette().color(QPalette::Inactive, QPalette::Highlight).rgb();
    // Looks for one pixel of exactly the highlight colour. Smoothed letter edges blend with it,
    // but the background between the letters keeps the pure colour.
    auto drawsSelection = [highlight](QWidget* field) {
        const QImage image = field->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == highlight)
                    return true;
            }
        }
        return false;
    };
    MainWindow* window = EveryKindWindow();
    // The last two texts of EveryKindWindow, "Discus freely" and "Chapter won", are made of real
    // words and so are never presented. These two questions add a misspelled essay and a
    // misspelled title.
    AddQuestions(window, {u"Wrte freely"_s}, Globals::AnswerType::Essay);
    AddQuestions(window, {u"Chaptr one"_s}, Globals::AnswerType::TitleText);
    Start(window);
    // Stands for the panel, which the window manager activates when it is clicked.
    QWidget other;
    other.show();
    QStringList presented;
    QStringList undrawn;
    // Ten words are expected. The limit of 20 stops the loop if the check keeps presenting words
    // and never closes its panel.
    while (CocoaSpellingPanel::Visible() && presented.size() < 20) {
        presented.append(Word());
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        // The window's own focusWidget() still names its field while another window is active;
        // QApplication::focusWidget() would look in the active window instead.
        QWidget* field = window->focusWidget();
        if (!field || !drawsSelection(field))
            undrawn.append(Word());
        Push(FindNext);
    }
    EXPECT_EQ(presented, (QStringList{u"teh"_s, u"yess"_s, u"teh"_s, u"Becuase"_s, u"wett"_s, u"Parris"_s,
                                      u"teh"_s, u"clozee"_s, u"Wrte"_s, u"Chaptr"_s}));
    EXPECT_EQ(undrawn, QStringList());
}

TEST_F(SystemCheckTest, WithoutADictionaryCheckSpellingBeepsAndRunsTheBuiltInCheck)
{
    // The flag is static and stays set once a check has found a dictionary, so the failing set-up
    // can only be seen while no earlier test in the process has succeeded.
    if (CocoaSpellingPanel::mInitSuccessful)
        GTEST_SKIP() << "an earlier test of this process set the panel up";
    // Must come before the check is chosen, because SetUp has already set en_US.
    SystemSpellChecker::Shared().SetLanguage(u"zz_ZZ"_s);
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    CheckSpelling(window, false);
    EXPECT_EQ(mBeeps, 1);
    EXPECT_FALSE(CocoaSpellingPanel::mInitSuccessful);
    EXPECT_FALSE(window->mCocoaSpellingThread);
    SpellingWindow* builtIn = BuiltInWindow(window);
    ASSERT_TRUE(builtIn);
    builtIn->SpellButton(SpellingWindow::Cancel)->click();
}

TEST_F(SystemCheckTest, AQuizWithoutMisspellingsSaysSoOnceAndNeverShowsThePanel)
{
    // The empty question in the middle must not stop the walk, and the apostrophe must not split
    // "don't" into parts that would be judged alone.
    MainWindow* window = EssayWindow({u"The cat sat"_s, QString(), u"don't worry"_s});
    QPointer<CocoaSpellingThread> check = Start(window);
    EXPECT_EQ(MessagesShown(), QStringList{kNothingFound});
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
    // The check has ended inside Start(), but its deletion needs the event loop, which qWaitFor
    // runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
}

// What the user does in the panel, step by step, and what the quiz holds afterwards.
struct Sequence
{
    const char* name;
    QStringList texts;
    // Called while the check waits at the first misspelled word. The steps must bring the check to
    // its end, because the loop below expects it to have ended and the panel to be closed.
    std::function<void(SystemCheckTest& test, MainWindow* window)> steps;
    QStringList expectedTexts;
    QStringList learned;
    QStringList ignored;
    // How many beeps the steps add, not the total, since the counter runs on from one sequence to
    // the next.
    int beeps = 0;
};

TEST_F(SystemCheckTest, PanelSequences)
{
    using T = SystemCheckTest;
    const Sequence sequences[] = {
        {"find next, then ignore, which holds for the rest of the run", {u"teh cat teh"_s, u"teh"_s},
         [](SystemCheckTest&, MainWindow*) {
             EXPECT_EQ(T::Word(), u"teh"_s);
             // Find Next passes only this one "teh", so the second is presented. Ignore there
             // covers the third, in the other question, and the check ends.
             T::Push(FindNext);
             EXPECT_EQ(T::Word(), u"teh"_s);
             T::Push(Ignore);
         },
         {u"teh cat teh"_s, u"teh"_s}, {}, {u"teh"_s}},
        {"learn with the field unchanged learns the word and goes on", {u"Teh teh"_s},
         [](SystemCheckTest&, MainWindow*) { T::Push(Learn); },
         {u"Teh teh"_s}, {u"Teh"_s}, {}},
        {"learn with a changed field learns that word and presents the word again", {u"teh"_s},
         [](SystemCheckTest&, MainWindow*) {
             // "tehx" is learned, but the waiting word "teh" is still unknown. It is therefore
             // presented again, and one Find Next is needed to end the check.
             T::TypeInPanel(u"tehx"_s);
             T::Push(Learn);
             EXPECT_EQ(T::Word(), u"teh"_s);
             T::Push(FindNext);
         },
         {u"teh"_s}, {u"tehx"_s}, {}},
        {"learn with only the letter case changed learns that form and goes on", {u"teh teh"_s},
         [](SystemCheckTest&, MainWindow*) {
             // The learned "Teh" also covers both lower-case words, so neither is presented again
             // and no further push is needed.
             T::TypeInPanel(u"Teh"_s);
             T::Push(Learn);
         },
         {u"teh teh"_s}, {u"Teh"_s}, {}},
        {"forget of an unknown word beeps and presents the word again", {u"teh"_s},
         [](SystemCheckTest&, MainWindow*) {
             T::Push(Forget);
             EXPECT_EQ(T::Word(), u"teh"_s);
             T::Push(FindNext);
         },
         {u"teh"_s}, {}, {}, 1},
        {"a word learned twice needs two forgets", {u"teh"_s},
         [](SystemCheckTest&, MainWindow*) {
             DictionaryCore::mUserDictionary = {u"tehx"_s, u"tehx"_s};
             for (int i = 0; i < 3; ++i) {
                 // Each Forget presents "teh" again, so the field must be filled anew. The first
                 // two turns take one entry each from the list, and the third finds none and
                 // beeps.
                 T::TypeInPanel(u"tehx"_s);
                 T::Push(Forget);
             }
             T::Push(FindNext);
         },
         {u"teh"_s}, {}, {}, 1},
        {"change with the field unchanged and no guess replaces the word by itself", {u"A teh cat"_s},
         [](SystemCheckTest&, MainWindow*) { T::Push(Change); },
         {u"A teh cat"_s}, {}, {}},
        {"text edited before the word while waiting: the change is dropped and the word found again",
         {u"A teh cat"_s},
         [](SystemCheckTest&, MainWindow* window) {
             QTextEdit* field = T::QuestionField(window);
             field->moveCursor(QTextCursor::Start);
             // Four characters in front move "teh" from offset 2 to offset 6, so a change made at
             // the remembered place would overwrite other letters.
             QTest::keyClicks(field, u"Big "_s);
             T::ChooseGuess(u"the"_s);
             T::Push(Change);
             EXPECT_EQ(PlainTexts(window), QStringList{u"Big A teh cat"_s});
             EXPECT_EQ(T::Word(), u"teh"_s);
             EXPECT_EQ(SelectedText(field), u"teh"_s);
             // The guess has to be chosen again, because the word was presented anew and the first
             // choice went with the dropped change.
             T::ChooseGuess(u"the"_s);
             T::Push(Change);
         },
         {u"Big A the cat"_s}, {}, {}},
        {"text edited after the word while waiting: the change is made", {u"A teh cat"_s},
         [](SystemCheckTest&, MainWindow* window) {
             QTextEdit* field = T::QuestionField(window);
             field->moveCursor(QTextCursor::End);
             // Text added behind the word leaves its offset at 2, so the remembered place still
             // holds "teh" and the change goes through at the first push.
             QTest::keyClicks(field, u" now"_s);
             T::ChooseGuess(u"the"_s);
             T::Push(Change);
         },
         {u"A the cat now"_s}, {}, {}},
        {"another question shown while waiting: the change lands in the word's own question",
         {u"A teh cat"_s, u"No typo"_s},
         [](SystemCheckTest&, MainWindow* window) {
             // Positions count from 0, so this shows the second question while the waiting word is
             // in the first.
             window->RecordNavigatorPane()->MoveToAbsolute(1);
             T::ChooseGuess(u"the"_s);
             T::Push(Change);
         },
         {u"A the cat"_s, u"No typo"_s}, {}, {}},
        {"the word deleted while waiting: nothing lands anywhere", {u"A teh cat"_s, u"No typo"_s},
         [](SystemCheckTest&, MainWindow* window) {
             // The quiz is changed directly, not through the field, and UpdateDataViews then
             // brings the field into line. No "teh" is left to replace or to find again, so the
             // check ends.
             window->GetQuiz()->GetQuestionAtIndex(0)->SetHTMLText(u"A cat"_s);
             window->UpdateDataViews();
             T::TypeInPanel(u"the"_s);
             T::Push(Change);
         },
         {u"A cat"_s, u"No typo"_s}, {}, {}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        // mBeeps is not reset between sequences, so each one is measured from its own start.
        const int beepsBefore = mBeeps;
        MainWindow* window = EssayWindow(s.texts);
        QPointer<CocoaSpellingThread> check = Start(window);
        s.steps(*this, window);
        EXPECT_FALSE(check && check->IsRunning()) << "the check has ended";
        EXPECT_EQ(PlainTexts(window), s.expectedTexts);
        EXPECT_EQ(DictionaryCore::mUserDictionary, s.learned);
        EXPECT_EQ(DictionaryCore::mIgnoreWordList, s.ignored);
        EXPECT_EQ(mBeeps - beepsBefore, s.beeps);
        EXPECT_FALSE(CocoaSpellingPanel::Visible());
        // The nothing-found message belongs to runs that present no word. Each sequence starts
        // with a misspelled one, so it ends silently.
        EXPECT_TRUE(MessagesShown().isEmpty());
    }
}

TEST_F(SystemCheckTest, ALanguageChosenWhileWaitingChecksTheWordAgainAndStaysWithTheWindow)
{
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    Start(window);
    ASSERT_EQ(Word(), u"teh"_s);
    // A language without a dictionary knows every word.
    Panel()->LanguagePopup()->addItem(u"zz_ZZ"_s);
    // For a list that can't be edited, setCurrentText does nothing unless the entry exists, so the
    // language has to be added first.
    Panel()->LanguagePopup()->setCurrentText(u"zz_ZZ"_s);
    EXPECT_EQ(PlainTexts(window), QStringList{u"A teh cat"_s}) << "no action is carried out";
    EXPECT_FALSE(CocoaSpellingPanel::Visible()) << "the word passed and the check ended";
    EXPECT_EQ(window->mSpellCheckerLanguage, u"zz_ZZ"_s);
    EXPECT_FALSE(window->mCocoaSpellingThread);

    // The window's next check starts in its language, whatever another window set meanwhile.
    SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
    Start(window);
    EXPECT_EQ(SystemSpellChecker::Shared().Language(), u"zz_ZZ"_s);
    // This run presents no word at all, since "teh" passes in zz_ZZ, and so it gives the message.
    // The first run had presented "teh" and ended without one.
    EXPECT_EQ(MessagesShown(), QStringList{kNothingFound});
}

TEST_F(SystemCheckTest, AnActionAfterTheCheckEndedAlertsAndClosesThePanel)
{
    MainWindow* window = EssayWindow({u"teh"_s});
    QPointer<CocoaSpellingThread> check = Start(window);
    Push(FindNext);
    ASSERT_FALSE(CocoaSpellingPanel::Visible());
    // The order matters: the ended check still exists on the first turn, and once deleted it can't
    // be brought back for a later one.
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "after the check is deleted" : "before the check is deleted");
        if (deleted)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
        const int beeps = mBeeps;
        // The ended check closed the panel, so it is opened by hand to have a button to push with
        // no check behind it.
        CocoaSpellingPanel::Show();
        // Has to be set before the click, because the click itself logs the warning.
        QTest::ignoreMessage(QtWarningMsg, "Thread didn't resume");
        Push(FindNext);
        EXPECT_EQ(mBeeps, beeps + 1);
        EXPECT_FALSE(CocoaSpellingPanel::Visible());
    }
}

TEST_F(SystemCheckTest, AWindowClosedWhileTheCheckWaitsLeavesThePanelEmptyAndDrivingNothing)
{
    // Stays open so that the other window is not the last document window; closing the last one
    // would close the panel as well.
    MainWindow* keep = EssayWindow({u"Fine"_s});
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    QPointer<CocoaSpellingThread> check = Start(window);
    ASSERT_EQ(Word(), u"teh"_s);
    const QPointer<MainWindow> closing = window;
    // Unsaved changes must not hold up the close.
    window->ClearDirtyFlag();
    ASSERT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check; }, 5000));
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, nullptr);
    EXPECT_TRUE(Word().isEmpty());
    EXPECT_EQ(Panel()->Guesses()->count(), 0);
    // Does nothing and gives no beep, unlike an action after a check that ended by itself, which
    // beeps and closes the panel.
    Push(Change);
    EXPECT_EQ(mBeeps, 0);
    EXPECT_TRUE(MessagesShown().isEmpty());
    EXPECT_EQ(PlainTexts(keep), QStringList{u"Fine"_s});

    // The last document window takes the panel with it.
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    // topLevelWidgets() returns a list of its own, so closing windows doesn't disturb the loop.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* other = qobject_cast<MainWindow*>(top)) {
            other->ClearDirtyFlag();
            other->close();
        }
    }
    EXPECT_FALSE(CocoaSpellingPanel::Visible());
}

TEST_F(SystemCheckTest, ASecondCheckOfTheWindowEndsTheWaitingOneSilentlyAndStartsOver)
{
    MainWindow* window = EssayWindow({u"teh"_s, u"recieve"_s});
    QPointer<CocoaSpellingThread> first = Start(window);
    // Moves the first check on to the second question, so that "teh" below can only come from a
    // check that started again at the beginning.
    Push(FindNext);
    ASSERT_EQ(Word(), u"recieve"_s);
    QPointer<CocoaSpellingThread> second = Start(window);
    EXPECT_FALSE(first && first->IsRunning());
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(Word(), u"teh"_s);
    // The ending of the first check must not clear the panel's or the window's pointer once the
    // second has taken them over.
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, second.data());
    EXPECT_EQ(window->mCocoaSpellingThread, second.data());
    Push(FindNext);
    Push(FindNext);
    EXPECT_FALSE(second && second->IsRunning());
    EXPECT_TRUE(MessagesShown().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first && !second; }, 5000));
    EXPECT_FALSE(window->mCocoaSpellingThread);
}

TEST_F(SystemCheckTest, AnOptionTextIsCorrectedThroughTheChoiceListsCellAsOneUndoStep)
{
    MainWindow* window = EveryKindWindow();
    window->GetUndoState()->ClearAll();
    Start(window);
    // The question text's words first; a musical symbol holds no letter to judge.
    for (const QString& word : {u"teh"_s, u"yess"_s}) {
        EXPECT_EQ(Word(), word);
        Push(FindNext);
    }
    EXPECT_EQ(Word(), u"teh"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    // Reads the first choice's text from the quiz and not from its cell, so the test sees what is
    // stored and not only what is shown.
    auto option = [window] {
        return window->GetQuiz()->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->GetAnswerChoiceText(
            0, Globals::MCOptionComponent::Text);
    };
    EXPECT_EQ(option(), u"Yes the sky"_s);
    EXPECT_EQ(Word(), u"Becuase"_s) << "the option's explanation comes next";
    // The check has already moved on to the explanation, but the last step on the undo list is
    // still the change of the option.
    window->_EditUndo_Action();
    EXPECT_EQ(option(), u"Yes teh sky"_s);
}

TEST_F(SystemCheckTest, AChangeIsRetakenWhenTheCellNoLongerHoldsTheWordAtItsPlace)
{
    MainWindow* window = EveryKindWindow();
    Start(window);
    // Passes "teh" and "yess" in the question's own text, to reach the "teh" of the first option.
    for (int skip = 0; skip < 2; ++skip)
        Push(FindNext);
    ASSERT_EQ(Word(), u"teh"_s);
    // The cell tells the quiz of every key but not the check.
    QLineEdit* cell = window->EditorPane()->GetCellEditorWithMinorIndex(1);
    ASSERT_TRUE(cell);
    cell->setCursorPosition(0);
    // Three characters in front move "teh" from offset 4 to offset 7, while the check still
    // remembers 4.
    cell->insert(u"Oh "_s);
    auto option = [window] {
        return window->GetQuiz()->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->GetAnswerChoiceText(
            0, Globals::MCOptionComponent::Text);
    };
    ASSERT_EQ(option(), u"Oh Yes teh sky"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    EXPECT_EQ(option(), u"Oh Yes teh sky"_s) << "nothing lands at the old place";
    // The dropped change makes the check look again and present the word at its new place, where
    // the second attempt succeeds.
    EXPECT_EQ(Word(), u"teh"_s);
    ChooseGuess(u"the"_s);
    Push(Change);
    EXPECT_EQ(option(), u"Oh Yes the sky"_s);
}

TEST_F(SystemCheckTest, APanelHandedOverAndTakenBackPresentsItsWordAgain)
{
    MainWindow* window = EssayWindow({u"A teh cat"_s});
    QPointer<CocoaSpellingThread> check = Start(window);
    check->ResignAsPanelBoss();
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, nullptr);
    // With no check attached to the panel, the push must not reach the one that gave it up, which
    // still waits at "teh".
    Push(FindNext);
    EXPECT_TRUE(check->IsWaiting()) << "the panel drives no check";

    // Closed first, so that the panel can only be visible again because ReCommandeerPanel showed
    // it.
    CocoaSpellingPanel::Close();
    check->ReCommandeerPanel();
    EXPECT_EQ(SystemSpellChecker::Shared().Language(), u"en_US"_s);
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_EQ(Word(), u"teh"_s);
    EXPECT_EQ(CocoaSpellingPanel::mSpellingThread, check.data());

    // Reloading the dictionary checks the word again: without a dictionary it passes.
    SystemSpellChecker::Shared().SetLanguage(u"zz_ZZ"_s);
    check->PanelReloadDictionary(0);
    // In zz_ZZ the waiting "teh" passes. No other word is left, so the check ends without changing
    // the text.
    EXPECT_FALSE(check && check->IsRunning());
    EXPECT_EQ(PlainTexts(window), QStringList{u"A teh cat"_s});
    EXPECT_TRUE(MessagesShown().isEmpty());
}

} // namespace
