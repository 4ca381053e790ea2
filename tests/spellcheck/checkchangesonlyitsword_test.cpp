// Whatever button of either check is pressed, from a question of any kind, with the pages of
// other kinds filled before and the as-you-type marks on or off, no question's text changes but
// the word the check changes.
#include "tests/spellcheck/spellcheckfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "platform/systemspellchecker.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/spellingpanel.h"
#include "spellcheck/spellingwindow.h"
#include "spelling/dictionarycore.h"
#include "spelling/dictionaryspellphon.h"
#include "undo/undostate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <span>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// The menu command reaches both checks: CheckSpelling picks BuiltIn by reporting Shift as held and
// System by reporting no modifier.
enum class Checker { System, BuiltIn };
// The system panel's action codes.
enum PanelCode { Change = 0, FindNext = 1, Ignore = 2, Learn = 3, Forget = 4 };

struct Kind
{
    AnswerType type;
    QString text; // every word correct for both checkers
};
// QuizWithOneMisspelling adds the questions in this order, so an index here is also the question's
// index in the quiz. Each type occurs once, which gives each quiz exactly one misspelled question.
const Kind kKinds[] = {
    {AnswerType::Multiple, u"Which sky is blue"_s},  {AnswerType::TrueFalse, u"Water is wet"_s},
    {AnswerType::Short, u"Name the capital"_s},      {AnswerType::FillIn, u"Fill in the blank"_s},
    {AnswerType::Cloze, u"Read the passage"_s},      {AnswerType::Essay, u"Discuss it freely"_s},
    {AnswerType::TitleText, u"Chapter one"_s},
};

struct Button
{
    const char* name;
    // A PanelCode in kPanelButtons, a SpellingWindow::Action in kWindowButtons; Press reads it
    // according to the checker it is given.
    int code;
    // Decides whether the test types a replacement first, and whether it then expects a new text
    // and an undo step.
    bool changesTheWord;
};
const Button kPanelButtons[] = {
    {"Change", Change, true}, {"Find Next", FindNext, false}, {"Ignore", Ignore, false},
    {"Learn", Learn, false},  {"Forget", Forget, false},
};
const Button kWindowButtons[] = {
    {"Replace", SpellingWindow::Replace, true}, {"Check", SpellingWindow::Check, false},
    {"Learn", SpellingWindow::Learn, false},    {"Ignore", SpellingWindow::Ignore, false},
    {"Skip", SpellingWindow::Skip, false},      {"Cancel", SpellingWindow::Cancel, false},
};

// Hides the difference between the two checks: tests start one with CheckSpelling, read it with
// PresentedWord and answer with TypeReplacement and Press, while AllTexts takes the snapshots that
// are compared.
class CheckChangesOnlyItsWordTest : public SpellcheckFixture
{
protected:
    void SetUp() override
    {
        SpellcheckFixture::SetUp();
        // The flag is static, so it would otherwise keep the value an earlier test of the same
        // process left in it.
        DictionarySpellPhon::sPhonDictionaryLoaded = false;
        ForgetWords();
    }
    // The panel, the word lists and the checker's language outlive a test. The first test below
    // ends with the language at zz_ZZ, so without the reset here a later test would start without
    // the English dictionary.
    void TearDown() override
    {
        CocoaSpellingPanel::Close();
        ForgetWords();
        SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
        SpellcheckFixture::TearDown();
    }
    // The test presses Learn and Ignore on "teh" again and again; an entry left in either list
    // could keep the word from being presented in the next case.
    static void ForgetWords()
    {
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
    }

    // A question of every kind; the one of the target kind ends in a misspelled word.
    MainWindow* QuizWithOneMisspelling(AnswerType target)
    {
        MainWindow* window = NewWindow();
        // For the target Essay the quiz holds "Discuss it freely teh" and the six other texts as
        // they stand, so the check has one word to stop at.
        for (const Kind& kind : kKinds)
            AddQuestions(window, {kind.type == target ? kind.text + u" teh"_s : kind.text}, kind.type);
        return window;
    }
    // Every text of each question: its HTML, then its options, explanations or answer as the
    // check's walk reads them.
    static QList<QStringList> AllTexts(MainWindow* window)
    {
        // The result has one list for each question, in quiz order, with the HTML at the front.
        // The test relies on that place when it exempts the HTML of the changed question.
        QList<QStringList> texts;
        Quiz& quiz = *window->GetQuiz();
        for (int i = 0; i < quiz.GetQuestionCount(); ++i) {
            const std::shared_ptr<Question> question = quiz.GetQuestionAtIndex(i);
            QStringList own{question->GetHTMLText()};
            // Minor index 0 is the question text itself, which is already in the list as HTML. The
            // walk therefore starts with the index after 0 and ends when no positive index
            // follows.
            for (int minor = question->TI_GetNextMinorIndex(0); minor > 0; minor = question->TI_GetNextMinorIndex(minor))
                own.append(question->TI_GetText(minor));
            texts.append(own);
        }
        return texts;
    }
    // Whether a check presents a word: the panel or the built-in window is up.
    static SpellingWindow* ShownSpellingWindow(MainWindow* window)
    {
        // Being a child of the window is not enough, as a hidden spelling window is found here
        // too; only a visible one counts as presenting a word.
        for (SpellingWindow* spelling : window->findChildren<SpellingWindow*>()) {
            if (spelling->isVisible())
                return spelling;
        }
        return nullptr;
    }
    // Returns an empty string when no word is up, which the tests take as the end of the check.
    // Visible() is asked before Window() is used, because Window() is null until the panel has
    // been set up.
    QString PresentedWord(MainWindow* window, Checker checker)
    {
        if (checker == Checker::System)
            return CocoaSpellingPanel::Visible() ? CocoaSpellingPanel::Window()->WordFieldText() : QString();
        SpellingWindow* spelling = ShownSpellingWindow(window);
        return spelling ? spelling->GetReplacementWord() : QString();
    }
    // The built-in branch does nothing when no spelling window is shown. The system branch needs
    // the panel to exist.
    void Press(MainWindow* window, Checker checker, int code)
    {
        if (checker == Checker::System) {
            CocoaSpellingPanel::Window()->Button(code)->click();
        } else if (SpellingWindow* spelling = ShownSpellingWindow(window)) {
            QTest::mouseClick(spelling->SpellButton(SpellingWindow::Action(code)), Qt::LeftButton);
        }
    }
    // Needs a presented word, since both branches use the panel or window without testing it; the
    // tests assert PresentedWord first. The text goes straight into the field, where the following
    // Press finds it.
    void TypeReplacement(MainWindow* window, Checker checker, const QString& word)
    {
        if (checker == Checker::System)
            CocoaSpellingPanel::Window()->WordField()->setText(word);
        else
            ShownSpellingWindow(window)->MisspelledWordField()->setPlainText(word);
    }
    void CheckSpelling(MainWindow* window, Checker checker)
    {
        const bool shift = checker == Checker::BuiltIn;
        // The function stays installed after this method returns, so it captures the flag by
        // value. Each call installs a new one, and the modifier of the previous check does not
        // carry over.
        App().mReadKeyboardModifiers = [shift] { return shift ? Qt::ShiftModifier : Qt::NoModifier; };
        // The menu command below is given no window, so the window to check is put in front first.
        App().BringToFront(window);
        EXPECT_TRUE(Choose("EditCheckSpelling"));
    }
};

TEST_F(CheckChangesOnlyItsWordTest, NoQuestionChangesButTheWordTheCheckChanges)
{
    // One pass over all buttons, kinds and page states with a given check and language.
    struct Run
    {
        Checker checker;
        bool marksAsYouType;
    };
    // The system check needs the dictionary that also marks as the user types.
    const Run kRuns[] = {{Checker::System, true}, {Checker::BuiltIn, true}, {Checker::BuiltIn, false}};
    // The system run makes 5 buttons x 7 kinds x 2 page states = 70 cases and each built-in run 6
    // x 7 x 2 = 84, so there are 238 quizzes in all, each in a window of its own.
    for (const Run& run : kRuns) {
        // The marks are switched through the language: zz_ZZ stands for one without a dictionary.
        // It is set before the window is made, so the whole case runs under it.
        SystemSpellChecker::Shared().SetLanguage(run.marksAsYouType ? u"en_US"_s : u"zz_ZZ"_s);
        // The arrays have 5 and 6 elements and so differ in type; as spans both branches of the
        // conditional have the same type.
        for (const Button& button : run.checker == Checker::System ? std::span<const Button>(kPanelButtons) : std::span<const Button>(kWindowButtons)) {
            for (const Kind& target : kKinds) {
                for (const bool otherPagesFilled : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << (run.checker == Checker::System ? "system" : "built-in") << ", marks "
                                 << (run.marksAsYouType ? "on" : "off") << ", " << button.name << ", "
                                 << target.text.toStdString() << (otherPagesFilled ? ", other pages filled" : ""));
                    ForgetWords();
                    MainWindow* window = QuizWithOneMisspelling(target.type);
                    if (otherPagesFilled) {
                        // Visits the questions from index 6 down to 0, so that each kind's page
                        // has shown a question before the check starts.
                        for (int i = int(std::size(kKinds)) - 1; i >= 0; --i)
                            window->RecordNavigatorPane()->MoveToAbsolute(i);
                    }
                    // Both page states start the check from the first question, so only the
                    // earlier visits tell them apart.
                    window->RecordNavigatorPane()->MoveToAbsolute(0);
                    // Building the quiz may leave undo steps. With the list emptied here, a step
                    // found at the end comes from the check.
                    window->GetUndoState()->ClearAll();
                    // Taken after the navigation, so a difference found later is due to the check
                    // and not to the filling of pages.
                    const QList<QStringList> before = AllTexts(window);

                    CheckSpelling(window, run.checker);
                    ASSERT_EQ(PresentedWord(window, run.checker), u"teh"_s);
                    // The check has moved to the question with the misspelled word, for example
                    // from index 0 to 6 for the title text. The index is kept because it is needed
                    // after the check has ended.
                    const int checked = window->GetCurrentQuestion()->GetIndex();
                    ASSERT_EQ(window->GetCurrentQuestion()->mAnswer->mType, target.type);
                    if (button.changesTheWord)
                        TypeReplacement(window, run.checker, u"the"_s);
                    Press(window, run.checker, button.code);
                    // Buttons that present the word again leave it to be passed over.
                    if (!PresentedWord(window, run.checker).isEmpty())
                        Press(window, run.checker, run.checker == Checker::System ? int(FindNext) : int(SpellingWindow::Skip));
                    EXPECT_TRUE(PresentedWord(window, run.checker).isEmpty()) << "the check ended";

                    QList<QStringList> after = AllTexts(window);
                    if (button.changesTheWord) {
                        // The changed question's HTML is its field's; its plain text is what counts.
                        EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(checked)->TI_GetText(0),
                                  target.text + u" the"_s);
                        // Only the HTML is exempted: the options, explanations or answer of the
                        // changed question are still compared, as is everything in the other
                        // questions.
                        after[checked].front() = before[checked].front();
                    }
                    EXPECT_EQ(after, before);
                    // Change and Replace must leave an undo step, while the other buttons, Learn
                    // and Ignore included, must leave none.
                    EXPECT_EQ(window->GetUndoState()->UndoListEmpty(), !button.changesTheWord);
                    window->ClearDirtyFlag();
                    window->close();
                    // The messages gather in the fixture, so they are dropped before the next case
                    // opens its window.
                    mDialogs.mShownMessages.clear();
                }
            }
        }
    }
}

// A change to the word itself changes nothing: no undo step, and the window stays unchanged.
TEST_F(CheckChangesOnlyItsWordTest, AChangeToTheWordItselfLeavesTheWindowUnchanged)
{
    for (const Checker checker : {Checker::System, Checker::BuiltIn}) {
        SCOPED_TRACE(checker == Checker::System ? "system" : "built-in");
        MainWindow* window = QuizWithOneMisspelling(AnswerType::Essay);
        // Adding the questions is itself a change. Undo list and dirty flag are both reset, or the
        // expectations at the end would see the setup instead of the check.
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        const QList<QStringList> before = AllTexts(window);

        CheckSpelling(window, checker);
        ASSERT_EQ(PresentedWord(window, checker), u"teh"_s);
        TypeReplacement(window, checker, u"teh"_s);
        // The two checks number their buttons separately, so the code has to be chosen together
        // with the checker.
        Press(window, checker, checker == Checker::System ? int(Change) : int(SpellingWindow::Replace));
        EXPECT_TRUE(PresentedWord(window, checker).isEmpty()) << "the check ended";

        EXPECT_EQ(AllTexts(window), before);
        EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
        EXPECT_FALSE(window->isWindowModified());
        window->close();
        mDialogs.mShownMessages.clear();
    }
}

// French typography puts a narrow no-break space before "!" and inside guillemets: the word before
// it is presented and changed without it, and the space stays. Words of scripts that no dictionary
// of the check is for are passed over.
TEST_F(CheckChangesOnlyItsWordTest, SpacesStayOutOfChangedWordsAndWordsWithoutADictionaryPass)
{
    // The escapes make the narrow no-break spaces visible in the source. "Bonjourr" touches one on
    // its right and "teh" one on each side, so both edges of a word are covered.
    const QString text = u"Bonjourr\u202F! «\u202Fteh\u202F» 漢字テスト ひらがな Ελληνικά"_s;
    for (const Checker checker : {Checker::System, Checker::BuiltIn}) {
        SCOPED_TRACE(checker == Checker::System ? "system" : "built-in");
        MainWindow* window = NewWindow();
        AddQuestions(window, {text}, AnswerType::Essay);
        window->UpdateDataViews();

        CheckSpelling(window, checker);
        // The first replacement is one character shorter (8 to 7), which moves all later text by
        // one. Finding "teh" whole in the second pass shows that the check's position moved along.
        for (const auto& [word, replacement] : {std::pair{u"Bonjourr"_s, u"Bonjour"_s}, std::pair{u"teh"_s, u"the"_s}}) {
            ASSERT_EQ(PresentedWord(window, checker), word);
            TypeReplacement(window, checker, replacement);
            Press(window, checker, checker == Checker::System ? int(Change) : int(SpellingWindow::Replace));
        }
        // No word is up after "teh", so the Chinese, Japanese and Greek words were passed over
        // without being presented.
        EXPECT_TRUE(PresentedWord(window, checker).isEmpty()) << "the check ended";
        EXPECT_EQ(PlainTexts(window), QStringList{u"Bonjour\u202F! «\u202Fthe\u202F» 漢字テスト ひらがな Ελληνικά"_s});
        window->ClearDirtyFlag();
        window->close();
        mDialogs.mShownMessages.clear();
    }
}

} // namespace
