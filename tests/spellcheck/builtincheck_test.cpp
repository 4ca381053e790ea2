/*
 * Drives the built-in spelling check through real document and spelling windows, against a small
 * dictionary made here. The fixture holds Shift down and swaps the dictionary in; a test then
 * opens a window on its texts, starts the check from the menu, acts in the spelling window and
 * compares the quiz's texts, the messages and the word lists. The engine's word lists, suggestions
 * and loaded flag are static, so they outlive a test and have to be reset between tests, and
 * between the cases of a test that fills them.
 */
#include "tests/spellcheck/spellcheckfixture.h"

#include "app/app.h"
#include "app/resourcefiles.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "model/question.h"
#include "model/quiz.h"
#include "spellcheck/spellingwindow.h"
#include "spelling/dictionarycore.h"
#include "spelling/dictionaryspellphon.h"
#include "spelling/phoneticdictsource.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingFound = u"Veltrane was unable to find any misspelled words."_s;

// A small phonetic dictionary made of a word list by the engine's own keys, as the build makes
// the real one.
class SmallDictionary : public PhoneticDictSource
{
public:
    // Builds the dictionary text: one line for each primary key, in the form key/word word, with
    // lines separated by a carriage return. Words that share a key land on the same line in the
    // order of the list. The secondary key is not used.
    explicit SmallDictionary(const QStringList& words)
    {
        // A sorted map, so the lines come out in key order whatever the order of the word list.
        std::map<QString, QStringList> byKey;
        for (const QString& word : words) {
            QString primary;
            QString secondary;
            // The key is made from the lower-case form, but the word is stored as given, so
            // "France" and "Paris" keep their capitals.
            DictionaryCore::Metaphone(word.toLower(), primary, secondary);
            byKey[primary].append(word);
        }
        QStringList lines;
        for (const auto& [key, group] : byKey)
            lines.append(key + u'/' + group.join(u' '));
        mText = lines.join(u'\r');
    }
    QString PhoneticDict() override { return mText; }

private:
    QString mText;
};

} // namespace

class BuiltInCheckTest : public SpellcheckFixture
{
protected:
    void SetUp() override
    {
        SpellcheckFixture::SetUp();
        // Check Spelling runs the built-in engine while Shift is held.
        App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
        // The engine now refers to a member of this fixture, so TearDown has to register the
        // regular source again before the fixture is destroyed.
        SetPhoneticDictSource(&mDictionary);
        // With the flag down, the engine loads its dictionary afresh from the source just set and
        // does not go on with one loaded earlier.
        DictionarySpellPhon::sPhonDictionaryLoaded = false;
    }
    void TearDown() override
    {
        // Words learned or ignored here would otherwise be accepted in the tests that follow.
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        DictionarySpellPhon::mSuggestions.clear();
        // The small dictionary must not count as loaded once its source is gone.
        DictionarySpellPhon::sPhonDictionaryLoaded = false;
        RegisterPhoneticDictSource();
        SpellcheckFixture::TearDown();
    }

    // The window's spelling window that is up, or null. Those of ended checks are hidden until
    // they go.
    static SpellingWindow* ShownSpellingWindow(MainWindow* window)
    {
        for (SpellingWindow* spelling : window->findChildren<SpellingWindow*>()) {
            if (spelling->isVisible())
                return spelling;
        }
        return nullptr;
    }
    // Chooses Check Spelling in the window; answers its spelling window when it came up.
    SpellingWindow* CheckSpelling(MainWindow* window)
    {
        // The menu command has to reach this window, and a test may have opened others.
        App().BringToFront(window);
        // A fatal assertion cannot be used in a function that returns a value. Callers test the
        // returned pointer with ASSERT_TRUE instead.
        EXPECT_TRUE(Choose("EditCheckSpelling"));
        return ShownSpellingWindow(window);
    }
    static QString Word(SpellingWindow* spelling) { return spelling->MisspelledWordField()->toPlainText(); }
    static QStringList Suggestions(SpellingWindow* spelling)
    {
        QStringList words;
        for (int row = 0; row < spelling->SuggestionsList()->count(); ++row)
            words.append(spelling->SuggestionsList()->item(row)->text());
        return words;
    }
    // The words of the word field that carry the as-you-type misspelling mark.
    static QStringList MarkedWords(SpellingWindow* spelling)
    {
        return MarkedWords(spelling->MisspelledWordField()->document());
    }
    // The words of the text's first line that carry the as-you-type misspelling mark.
    static QStringList MarkedWords(QTextDocument* text)
    {
        QStringList words;
        const QTextBlock block = text->firstBlock();
        // The marks are read from the layout's format ranges, which lie over the text and are not
        // part of the document's own formatting. In "teh cat" a marked range with start 0 and
        // length 3 yields "teh".
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(block.text().mid(range.start, range.length));
        }
        return words;
    }
    static void Press(SpellingWindow* spelling, SpellingWindow::Action action)
    {
        QTest::mouseClick(spelling->SpellButton(action), Qt::LeftButton);
    }
    static void Pick(SpellingWindow* spelling, const QString& suggestion)
    {
        const QList<QListWidgetItem*> found = spelling->SuggestionsList()->findItems(suggestion, Qt::MatchExactly);
        // A failure here leaves Pick but not the calling test, which goes on with the selection
        // unchanged.
        ASSERT_EQ(found.size(), 1);
        // Making the row current also copies the suggestion into the word field, from which
        // Replace takes its text.
        spelling->SuggestionsList()->setCurrentItem(found.first());
    }
    static bool CheckEnded(MainWindow* window) { return !ShownSpellingWindow(window); }

    // Words absent from this list are what the check stops at, so ordinary words of a test's texts
    // must be added here. "Capitol", "won" and "matt" are real words, yet they count as misspelled
    // because they are missing. One-letter words need no entry.
    SmallDictionary mDictionary{{u"the"_s, u"there"_s, u"cat"_s, u"sat"_s, u"on"_s, u"mat"_s, u"dog"_s,
                                 u"is"_s, u"sky"_s, u"blue"_s, u"yes"_s, u"no"_s, u"because"_s, u"of"_s,
                                 u"air"_s, u"water"_s, u"wet"_s, u"capital"_s, u"France"_s, u"Paris"_s,
                                 u"say"_s, u"saw"_s, u"fill"_s, u"blank"_s, u"passage"_s, u"discuss"_s,
                                 u"freely"_s, u"chapter"_s, u"one"_s, u"and"_s, u"word"_s}};
};

TEST_F(BuiltInCheckTest, ChosenSuggestionReplacesTheWordAsOneUndoStep)
{
    MainWindow* window = EssayWindow({u"The cat sat on the matt"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    EXPECT_EQ(spelling->windowTitle(), u"Check Spelling"_s);
    EXPECT_EQ(Word(spelling), u"matt"_s);
    EXPECT_TRUE(Suggestions(spelling).contains(u"mat"_s));
    EXPECT_FALSE(spelling->WordCorrectLabel()->isVisible());
    Pick(spelling, u"mat"_s);
    EXPECT_EQ(Word(spelling), u"mat"_s);
    Press(spelling, SpellingWindow::Replace);
    // "matt" was the last word, so the check ends with the replacement, and without the message
    // that nothing was found.
    EXPECT_TRUE(CheckEnded(window));
    EXPECT_EQ(PlainTexts(window), QStringList{u"The cat sat on the mat"_s});
    EXPECT_TRUE(MessagesShown().isEmpty());
    ASSERT_TRUE(window->_EditUndo_Action());
    EXPECT_EQ(PlainTexts(window), QStringList{u"The cat sat on the matt"_s});
}

// Typing before the check and each replacement in the same field are undone one at a time.
TEST_F(BuiltInCheckTest, EachReplacementIsItsOwnUndoStep)
{
    MainWindow* window = EssayWindow({u"teh"_s});
    auto* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(field);
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    // These four keystrokes count as one undo step, the last one taken back below.
    QTest::keyClicks(field, u" dgo"_s);
    ASSERT_EQ(PlainTexts(window), QStringList{u"teh dgo"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    spelling->MisspelledWordField()->setPlainText(u"the"_s);
    Press(spelling, SpellingWindow::Replace);
    spelling->MisspelledWordField()->setPlainText(u"dog"_s);
    Press(spelling, SpellingWindow::Replace);
    EXPECT_TRUE(CheckEnded(window));
    // Indexed by the number of undos: 0 is the text after both replacements, 1 takes back "dog", 2
    // takes back "the", and 3 takes back the typing, leaving the text the window opened with.
    const QStringList steps[] = {{u"the dog"_s}, {u"the dgo"_s}, {u"teh dgo"_s}, {u"teh"_s}};
    EXPECT_EQ(PlainTexts(window), steps[0]);
    for (int undone = 1; undone < 4; ++undone) {
        SCOPED_TRACE(undone);
        ASSERT_TRUE(window->_EditUndo_Action());
        EXPECT_EQ(PlainTexts(window), steps[undone]);
    }
}

TEST_F(BuiltInCheckTest, ReturnAndDoubleClickReplace)
{
    MainWindow* window = EssayWindow({u"teh cat"_s, u"one dgo"_s, u"the cta"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    spelling->MisspelledWordField()->setPlainText(u"the"_s);
    // Return is not entered as a line break in the word field: it replaces the word, and the check
    // moves on to the next question's text.
    QTest::keyClick(spelling->MisspelledWordField(), Qt::Key_Return);
    EXPECT_EQ(Word(spelling), u"dgo"_s);

    // Return after Check, the focus still on the Check button, is Replace as well.
    QPushButton* check = spelling->SpellButton(SpellingWindow::Check);
    // Focus is set before the word is changed, so that the later Return reaches the button and not
    // the word field.
    check->setFocus();
    spelling->MisspelledWordField()->setPlainText(u"dog"_s);
    Press(spelling, SpellingWindow::Check);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(Word(spelling), u"cta"_s);

    const QList<QListWidgetItem*> cat = spelling->SuggestionsList()->findItems(u"cat"_s, Qt::MatchExactly);
    ASSERT_EQ(cat.size(), 1);
    QListWidget* list = spelling->SuggestionsList();
    // visualItemRect is in viewport coordinates, so the clicks below go to the viewport and not to
    // the list itself.
    const QPoint centre = list->visualItemRect(cat.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    // The double click replaces "cta" with the suggestion under the pointer, without the Replace
    // button. As this was the last misspelled word, the check ends.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(CheckEnded(window));
    EXPECT_EQ(PlainTexts(window), (QStringList{u"the cat"_s, u"one dog"_s, u"the cat"_s}));
}

TEST_F(BuiltInCheckTest, AReplacementLandsOnlyWhereTheFieldStillHoldsTheWord)
{
    MainWindow* window = EssayWindow({u"A bolld wrd"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    ASSERT_EQ(Word(spelling), u"bolld"_s);
    // Another hand corrects the word while the check waits.
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(field);
    // Start 2 and length 5 cover "bolld" in "A bolld wrd".
    field->SetSelection(2, 5);
    field->SetSelText(u"bold"_s);
    // Capitals tell this replacement apart from the "bold" already put in by hand. Were it to land
    // regardless, the text would read "A BOLD wrd".
    spelling->MisspelledWordField()->setPlainText(u"BOLD"_s);
    Press(spelling, SpellingWindow::Replace);
    EXPECT_EQ(PlainTexts(window), QStringList{u"A bold wrd"_s});
    // The check takes the text up again at the word's start.
    EXPECT_EQ(Word(spelling), u"bold"_s);
    Press(spelling, SpellingWindow::Cancel);
}

TEST_F(BuiltInCheckTest, CheckJudgesTheWordFieldAndKeepsTheSameWordPending)
{
    MainWindow* window = EssayWindow({u"teh cat"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    // The word field marks as the editors' fields do, with the system's spelling service, once
    // its dictionary has loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarkedWords(spelling) == QStringList{u"teh"_s}; }));
    spelling->MisspelledWordField()->setPlainText(u"dgo"_s);
    // Check looks up what the word field holds and renews the suggestions and the label. The
    // document's text and the place of the pending word stay as they are.
    Press(spelling, SpellingWindow::Check);
    EXPECT_EQ(Word(spelling), u"dgo"_s);
    EXPECT_TRUE(Suggestions(spelling).contains(u"dog"_s));
    EXPECT_FALSE(spelling->WordCorrectLabel()->isVisible());

    spelling->MisspelledWordField()->setPlainText(u"the"_s);
    Press(spelling, SpellingWindow::Check);
    // A correct word empties the suggestions and brings up the label, but it is not yet written to
    // the quiz.
    EXPECT_TRUE(Suggestions(spelling).isEmpty());
    EXPECT_TRUE(spelling->WordCorrectLabel()->isVisible());
    EXPECT_EQ(PlainTexts(window), QStringList{u"teh cat"_s});

    // The pending word is still the "teh" the check stopped at, so "the" replaces that one.
    Press(spelling, SpellingWindow::Replace);
    EXPECT_TRUE(CheckEnded(window));
    EXPECT_EQ(PlainTexts(window), QStringList{u"the cat"_s});
}

// Skip passes one occurrence; Ignore and Learn accept the word for the rest of the run, in this
// check and the next, in the form found in the text.
TEST_F(BuiltInCheckTest, SkipIgnoreAndLearnDecideHowOftenAWordComesBack)
{
    struct Case
    {
        const char* name;
        SpellingWindow::Action action;
        // The two texts hold "teh" three times. Skip meets all three, while Ignore and Learn
        // settle the matter at the first.
        int stopsAtTeh; // in a check of "teh cat teh" and "teh"
        QStringList ignored;
        QStringList learned;
    };
    const Case cases[] = {
        {"skip", SpellingWindow::Skip, 3, {}, {}},
        {"ignore", SpellingWindow::Ignore, 1, {u"teh"_s}, {}},
        {"learn", SpellingWindow::Learn, 1, {}, {u"teh"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The word accepted in the previous case would keep this one from stopping at all.
        DictionaryCore::mIgnoreWordList.clear();
        DictionaryCore::mUserDictionary.clear();
        MainWindow* window = EssayWindow({u"teh cat teh"_s, u"teh"_s});
        SpellingWindow* spelling = CheckSpelling(window);
        ASSERT_TRUE(spelling);
        int stops = 0;
        // The limit of 5 lies above the expected 3 and keeps a check that fails to move on from
        // looping forever.
        for (; !CheckEnded(window) && stops < 5; ++stops) {
            EXPECT_EQ(Word(spelling), u"teh"_s);
            // The word field's text is not what is ignored or learned.
            spelling->MisspelledWordField()->setPlainText(u"other"_s);
            // The action under test is used at the first stop. Later stops, which occur in the
            // Skip case, are passed with Skip to reach the end.
            Press(spelling, stops == 0 ? c.action : SpellingWindow::Skip);
        }
        EXPECT_EQ(stops, c.stopsAtTeh);
        EXPECT_EQ(DictionaryCore::mIgnoreWordList, c.ignored);
        EXPECT_EQ(DictionaryCore::mUserDictionary, c.learned);
        EXPECT_EQ(PlainTexts(window), (QStringList{u"teh cat teh"_s, u"teh"_s}));
        // A second check stops again after Skip, which leaves nothing behind, but finds nothing
        // after Ignore or Learn.
        EXPECT_EQ(CheckSpelling(window) == nullptr, c.action != SpellingWindow::Skip);
        if (SpellingWindow* again = ShownSpellingWindow(window))
            Press(again, SpellingWindow::Cancel);
        // A second check that finds nothing reports so in a message, which must not carry over
        // into the next case.
        mDialogs.mShownMessages.clear();
    }
}

// A word learned in a check loses its as-you-type mark at once in every open field; forgotten
// again, it gets the mark back.
TEST_F(BuiltInCheckTest, ALearnedWordLosesItsMarkAtOnceInEveryOpenField)
{
    MainWindow* first = EssayWindow({u"teh cat"_s});
    UberEditField* firstField = first->EditorPane()->GetFieldWithMinorIndex(0);
    MainWindow* second = EssayWindow({u"dog teh"_s});
    UberEditField* secondField = second->EditorPane()->GetFieldWithMinorIndex(0);
    ASSERT_TRUE(firstField && secondField);
    // The shared checker's dictionary may still be loading.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return MarkedWords(firstField->document()) == QStringList{u"teh"_s}
            && MarkedWords(secondField->document()) == QStringList{u"teh"_s};
    }, 60000));

    SpellingWindow* spelling = CheckSpelling(first);
    ASSERT_TRUE(spelling);
    EXPECT_EQ(Word(spelling), u"teh"_s);
    Press(spelling, SpellingWindow::Learn);
    EXPECT_TRUE(CheckEnded(first));
    // There is no waiting here or after ForgetWord: the marks have to be renewed before the call
    // or click returns, in the second window too, where no check ran.
    EXPECT_EQ(MarkedWords(firstField->document()), QStringList());
    EXPECT_EQ(MarkedWords(secondField->document()), QStringList());

    // The word was learned as "teh", so forgetting it disregards case. The last call returns false
    // because the word is no longer in the list.
    EXPECT_TRUE(DictionaryCore::ForgetWord(u"TEH"_s));
    EXPECT_EQ(MarkedWords(firstField->document()), QStringList{u"teh"_s});
    EXPECT_EQ(MarkedWords(secondField->document()), QStringList{u"teh"_s});
    EXPECT_FALSE(DictionaryCore::ForgetWord(u"teh"_s));
}

// Words outside ASCII are shown, learned and replaced whole: the Arabic question mark and comma
// end a word as "?" "," do, a middle dot between letters is part of it. Words of scripts the
// English dictionary is not for (Hebrew, Japanese) are passed over.
TEST_F(BuiltInCheckTest, WordsOutsideAsciiAreShownLearnedAndReplacedWhole)
{
    MainWindow* window = EssayWindow({u"The cat sat on the mat، teh؟ col·lecció צה״ל 漢字テスト naïvee paral·lela"_s});
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    // The Arabic question mark that follows is not part of the word, and "mat" before the Arabic
    // comma was accepted.
    EXPECT_EQ(Word(spelling), u"teh"_s);
    Press(spelling, SpellingWindow::Skip);
    EXPECT_EQ(Word(spelling), u"col·lecció"_s);
    Press(spelling, SpellingWindow::Learn);
    // The stop after "col·lecció" is "naïvee", so the Hebrew and Japanese words in between were
    // passed over.
    EXPECT_EQ(Word(spelling), u"naïvee"_s);
    Press(spelling, SpellingWindow::Ignore);
    EXPECT_EQ(Word(spelling), u"paral·lela"_s);
    spelling->MisspelledWordField()->setPlainText(u"parallel"_s);
    Press(spelling, SpellingWindow::Replace);
    // "parallel" is not in the small dictionary, yet the check ends: a replacement that lands is
    // not checked again itself.
    EXPECT_TRUE(CheckEnded(window));
    EXPECT_EQ(DictionaryCore::mUserDictionary, QStringList{u"col·lecció"_s});
    EXPECT_EQ(DictionaryCore::mIgnoreWordList, QStringList{u"naïvee"_s});
    EXPECT_EQ(PlainTexts(window), QStringList{u"The cat sat on the mat، teh؟ col·lecció צה״ל 漢字テスト naïvee parallel"_s});
}

TEST_F(BuiltInCheckTest, CancelAndEscapeEndTheCheckWithoutAMessage)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "cancel");
        // The second text has a misspelling too, which shows that both ways end the whole check
        // and do not merely move on to the next question.
        MainWindow* window = EssayWindow({u"teh cat"_s, u"dgo"_s});
        SpellingWindow* spelling = CheckSpelling(window);
        ASSERT_TRUE(spelling);
        if (escape)
            QTest::keyClick(spelling->MisspelledWordField(), Qt::Key_Escape);
        else
            Press(spelling, SpellingWindow::Cancel);
        EXPECT_TRUE(CheckEnded(window));
        EXPECT_TRUE(MessagesShown().isEmpty());
        EXPECT_EQ(PlainTexts(window), (QStringList{u"teh cat"_s, u"dgo"_s}));
    }
}

TEST_F(BuiltInCheckTest, AQuizWithNothingMisspelledGetsOneMessageAndNoWindow)
{
    // One-letter words are never checked; "xq" has two letters and is.
    MainWindow* window = EssayWindow({u"The cat is blue"_s, u"I saw a q"_s, QString()});
    EXPECT_FALSE(CheckSpelling(window));
    EXPECT_EQ(MessagesShown(), QStringList{kNothingFound});
    // The unshown spelling window may outlast the check for a moment, so its removal is waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<SpellingWindow*>(); }, 5000));

    MainWindow* twoLetters = EssayWindow({u"I saw xq"_s});
    SpellingWindow* spelling = CheckSpelling(twoLetters);
    ASSERT_TRUE(spelling);
    EXPECT_EQ(Word(spelling), u"xq"_s);
    Press(spelling, SpellingWindow::Cancel);
}

TEST_F(BuiltInCheckTest, EveryTextOfTheQuizIsCheckedAndOptionsAreReplacedInTheirCells)
{
    MainWindow* window = EveryKindWindow();
    SpellingWindow* spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    QStringList stops;
    // The end is tested before the next word is read, and the limit of 30, well above the 13
    // expected stops, bounds the loop.
    while (!CheckEnded(window) && stops.size() < 30) {
        stops.append(Word(spelling));
        Press(spelling, SpellingWindow::Skip);
    }
    // These are the stops in the order of the check. A repeated word such as "teh" comes back
    // because Skip passes a single occurrence.
    EXPECT_EQ(stops, (QStringList{u"teh"_s, u"quot"_s, u"quot"_s, u"yess"_s, u"teh"_s, u"Becuase"_s,
                                  u"wett"_s, u"Capitol"_s, u"Parris"_s, u"teh"_s, u"clozee"_s,
                                  u"Discus"_s, u"won"_s}));

    // The option's text, replaced through the choice list's cell, is one undo step.
    spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    while (Word(spelling) != u"Becuase" && !CheckEnded(window))
        Press(spelling, SpellingWindow::Skip);
    // The dictionary holds "because" in lower case. The suggestion takes over the capital of the
    // misspelled word.
    Pick(spelling, u"Because"_s);
    Press(spelling, SpellingWindow::Replace);
    const std::shared_ptr<Question> first = window->GetQuiz()->GetQuestionAtIndex(0);
    EXPECT_EQ(first->TI_GetText(2), u"Because of air"_s);
    // Later words are still misspelled, so the check is waiting and has to be ended before the
    // undo.
    Press(spelling, SpellingWindow::Cancel);
    ASSERT_TRUE(window->_EditUndo_Action());
    EXPECT_EQ(first->TI_GetText(2), u"Becuase of air"_s);
}

TEST_F(BuiltInCheckTest, ClosingTheDocumentWindowEndsAWaitingCheck)
{
    MainWindow* window = EssayWindow({u"teh cat"_s});
    // Guarded pointers turn null when their windows are destroyed, which is how the test sees that
    // both are gone.
    const QPointer<SpellingWindow> spelling = CheckSpelling(window);
    ASSERT_TRUE(spelling);
    const QPointer<MainWindow> closing = window;
    // With the dirty flag cleared, closing is not held up by a question about unsaved changes.
    window->ClearDirtyFlag();
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing && !spelling; }, 5000));
    EXPECT_TRUE(MessagesShown().isEmpty());
}
