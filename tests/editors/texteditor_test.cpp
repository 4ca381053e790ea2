// The essay and title-text pages: their two layouts, the grading pop-up without automatic
// grading, keys of the question text, and the misspellings marked as the user types.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "editors/editorpanecontrol.h"
#include "editors/texteditor.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "platform/systemspellchecker.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Tests the one editor class behind both the essay page and the title-text page, and the spelling
// marks in its question text. The marks sit in the layout of a text block and not in the
// document's own formats, which is why they can be checked apart from the text, the HTML and the
// undo history. MarkedWords reads them as they are now, and MarksBecome repeats that until they
// match or time runs out. They follow the shared SystemSpellChecker, so a test that changes its
// language has to set it back.
class TextEditorTest : public EditorsFixture
{
protected:
    static QStringList Rows(QComboBox* pop)
    {
        QStringList rows;
        for (int row = 0; row < pop->count(); ++row)
            rows.append(pop->itemText(row));
        return rows;
    }
    // The text of the block's ranges that carry the misspelling mark; the first block's by default.
    static QStringList MarkedWords(QTextEdit* field, QTextBlock block = {})
    {
        QStringList words;
        // A default-constructed QTextBlock is invalid, which is how a caller asks for the first
        // block.
        if (!block.isValid())
            block = field->document()->firstBlock();
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // Other ranges may lie in the same layout, so the underline style decides. For "Name a
            // mamal that swims" the marked range starts at 7 with length 5, which cuts out
            // "mamal".
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(block.text().mid(range.start, range.length));
        }
        return words;
    }
    // Waits for the marks: the shared checker's dictionary may still be loading, and a long
    // change is marked while the program is idle.
    static bool MarksBecome(QTextEdit* field, const QStringList& words, const QTextBlock& block = {})
    {
        // The whole list is compared, in text order, so a mark too many keeps it waiting just as a
        // missing one does. It returns at the first match; the minute is a limit for slow loading,
        // not a usual delay.
        return QTest::qWaitFor([&] { return MarkedWords(field, block) == words; }, 60000);
    }
};

TEST_F(TextEditorTest, EssayAndTitlePagesDifferInLabelPopupAndTextHeight)
{
    MainWindow* window = NewWindow();
    EditorPaneControl* pane = Pane(window);
    TextEditor* essay = pane->EssayEditorPane();
    TextEditor* title = pane->TextEditorPane();
    // Each page is brought to the front once before its geometry is read.
    pane->SwitchToPanel(AnswerType::Essay);
    pane->SwitchToPanel(AnswerType::TitleText);

    EXPECT_EQ(essay->TextEditorLabel()->text(), u"Question"_s);
    EXPECT_FALSE(essay->HowGradedPop()->isHidden());
    EXPECT_EQ(Rows(essay->HowGradedPop()), (QStringList{u"Graded By Hand"_s, u"Not Graded"_s}));
    // QRect::bottom() is top plus height minus 1, so 1 is added to get the true lower edge. The
    // essay text ends 14 pixels above the pop-up.
    EXPECT_EQ(essay->QuestionTextEdit()->geometry().bottom() + 1, essay->HowGradedPop()->y() - 14);

    EXPECT_EQ(title->TextEditorLabel()->text(), u"Text:"_s);
    EXPECT_TRUE(title->HowGradedPop()->isHidden());
    // With the pop-up hidden the text reaches down to 12 pixels above the page's lower edge.
    EXPECT_EQ(title->QuestionTextEdit()->geometry().bottom() + 1, title->height() - 12);

    // At the design size: 193 and 227 pixels.
    TextEditor page;
    // The pop-up costs the text 34 pixels, 227 less 193, and hiding it has to give them back.
    page.ShowHowGraded(true);
    EXPECT_EQ(page.QuestionTextEdit()->height(), 193);
    page.ShowHowGraded(false);
    EXPECT_EQ(page.QuestionTextEdit()->height(), 227);
}

TEST_F(TextEditorTest, AnAutoGradedEssayShowsGradedByHandAndKeepsItsMode)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Discuss"_s}, AnswerType::Essay);
    // This mode has no row in the essay pop-up. The page must show a substitute row, and filling
    // the pop-up during the refresh must not write that row into the question.
    window->GetCurrentQuestion()->SetHowGradedProperty(u"AutoGrade"_s);
    window->UpdateDataViews();
    HowGradedPopupMenu* pop = Pane(window)->EssayEditorPane()->HowGradedPop();
    EXPECT_EQ(pop->currentText(), u"Graded By Hand"_s);
    EXPECT_EQ(window->GetCurrentQuestion()->GetHowGradedProperty(), u"AutoGrade"_s);
}

TEST_F(TextEditorTest, TypingAtTheNewQuestionPositionMakesAQuestionOfThePagesKind)
{
    for (AnswerType type : {AnswerType::Essay, AnswerType::TitleText}) {
        SCOPED_TRACE(int(type));
        MainWindow* window = NewWindow();
        EditorPaneControl* pane = Pane(window);
        // Entries 5 and 7 of the switcher stand for the essay and the title text, as the type
        // check below confirms.
        pane->EditorSwitcher()->setCurrentIndex(type == AnswerType::Essay ? 5 : 7);
        TextEditor* page = type == AnswerType::Essay ? pane->EssayEditorPane() : pane->TextEditorPane();
        EXPECT_TRUE(page->QuestionTextEdit()->toPlainText().isEmpty());
        QTest::keyClicks(page->QuestionTextEdit(), u"Hi"_s);
        ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
        EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, type);
        // Neither kind has an answer to type, so no short-answer data may be created with the
        // question.
        EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->GetShortAnswerData(), nullptr);
    }
}

TEST_F(TextEditorTest, KeysOfTheQuestionText)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"one"_s, u"two"_s}, AnswerType::TitleText);
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->RecordNavigatorPane()->FirstButton()->Push();
    EditorPaneControl* pane = Pane(window);
    TextEditor* page = pane->TextEditorPane();
    QuestionTextEditField* field = page->QuestionTextEdit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));

    // Tab types nothing; Return breaks the line.
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->toPlainText(), u"one"_s);
    // Tab may have moved the focus even though it typed nothing, so the field takes it again
    // before Return.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->toPlainText(), u"one\n"_s);

    // Ctrl+Tab moves on, to the new-question position at last, and stays there.
    const QStringList expected{u"two"_s, QString(), QString()};
    // From the first question the presses lead to "two", then to the position after the last
    // question, and the third press stays there.
    for (const QString& text : expected) {
        QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        // The pointer is null at the new-question position, which the next line turns into an
        // empty string for the comparison.
        const std::shared_ptr<Question> current = window->GetCurrentQuestion();
        EXPECT_EQ(current ? current->GetHTMLText() : QString(), text);
        EXPECT_EQ(pane->EditorPanel()->currentWidget(), page);
        EXPECT_EQ(field->toPlainText(), text);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    // Reaching the new-question position twice has not appended anything.
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 2);
}

TEST_F(TextEditorTest, EveryMinorIndexNamesTheQuestionText)
{
    TextEditor page;
    // Negative and large numbers count too: this page has one field and gives it for whatever
    // index is asked, where the short-answer page reports an unknown one.
    for (int minor : {0, 1, 2, -1, 99})
        EXPECT_EQ(page.GetFieldWithMinorIndex(minor), page.QuestionTextEdit()) << minor;
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(TextEditorTest, SystemSpellCheckerKnowsEnglishAndFailsSoft)
{
    SystemSpellChecker& english = SystemSpellChecker::Shared();
    // Fatal, because without the English dictionary the check of "teachr" below would fail for a
    // reason that has nothing to do with the checker.
    ASSERT_TRUE(english.HasDictionary()) << "hunspell-en-us is installed by the project's script";
    EXPECT_TRUE(english.IsWordCorrect(u"teacher"_s));
    EXPECT_FALSE(english.IsWordCorrect(u"teachr"_s));
    EXPECT_TRUE(english.IsWordCorrect(QString()));
    // A separate checker, so the shared one keeps its language.
    SystemSpellChecker none(u"zz_ZZ"_s);
    EXPECT_FALSE(none.HasDictionary());
    // The word that English refuses passes here: without a dictionary nothing counts as
    // misspelled, so a missing one leaves texts unmarked.
    EXPECT_TRUE(none.IsWordCorrect(u"teachr"_s));
}

TEST_F(TextEditorTest, MisspellingsAreMarkedOutsideTheTextAndTheUndoHistory)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Name a"_s}, AnswerType::Essay);
    window->GetUndoState()->ClearAll();
    QuestionTextEditField* field = Pane(window)->EssayEditorPane()->QuestionTextEdit();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, u" mamal that swims"_s);
    EXPECT_TRUE(MarksBecome(field, {u"mamal"_s}));
    // The mark is drawn as an underline, so the HTML is searched for underlining that might have
    // been saved as formatting.
    const QString html = field->GetText(true, true);
    EXPECT_FALSE(html.contains(u"<u>"_s, Qt::CaseInsensitive));

    // Marking the whole text again changes neither the text nor the history.
    QSignalSpy changes(field, &UberEditField::NotifyStateChanged);
    const QString undoText = window->GetUndoState()->GetNextUndoText();
    auto* highlighter = field->document()->findChild<QSyntaxHighlighter*>();
    ASSERT_TRUE(highlighter);
    // Marking again makes the document report a change of its contents, and the field must not
    // pass that on as an edit. The signal count, the HTML and the name of the next undo step all
    // have to stay as they were.
    highlighter->rehighlight();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(field->GetText(true, true), html);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), undoText);
    // One undo takes back the typed run and leaves "Name a"; a step made by the marks would still
    // be in the list.
    window->_EditUndo_Action();
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), u"Name a"_s);

    // A text set by a refresh is marked too, without an action.
    AddQuestions(window, {u"Recieve it"_s}, AnswerType::Essay);
    window->GetUndoState()->ClearAll();
    window->UpdateDataViews();
    // Read without waiting: the dictionary was in use a moment ago, and a short text is expected
    // to be marked by the time the refresh returns.
    EXPECT_EQ(MarkedWords(field), QStringList{u"Recieve"_s});
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(TextEditorTest, LongPasteIsMarkedAfterwardsAndItsUndoRestoresTheQuestion)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Name <b>a</b> planet"_s}, AnswerType::Essay);
    window->GetUndoState()->ClearAll();
    const QString before = window->GetCurrentQuestion()->GetHTMLText();
    QuestionTextEditField* field = Pane(window)->EssayEditorPane()->QuestionTextEdit();
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    const QString line = u"which planet is teh nearest\n"_s;
    // The line has 28 characters with its break, so the paste is 560,000 characters long, far too
    // much to count as a short change.
    QApplication::clipboard()->setText(line.repeated(20000));
    field->_EditPaste_Action();
    // The 20000 breaks split the text into 20001 blocks. The first continues the old question, and
    // the last is empty because the paste ends in a break.
    EXPECT_EQ(field->document()->blockCount(), 20001);
    // The last block holds no text, so the one before it is the last pasted line. Together with a
    // block from the middle it shows that the later marking gets through the text.
    EXPECT_TRUE(MarksBecome(field, {u"teh"_s}, field->document()->lastBlock().previous()));
    EXPECT_TRUE(MarksBecome(field, {u"teh"_s}, field->document()->findBlockByNumber(10000)));
    // The marks made no step of their own.
    window->_EditUndo_Action();
    // The stored HTML is compared, so the bold letter has to come back as well as the words.
    EXPECT_EQ(window->GetCurrentQuestion()->GetHTMLText(), before);
    EXPECT_EQ(field->toPlainText(), u"Name a planet"_s);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(TextEditorTest, OrdinalsAreNotMarked)
{
    MainWindow* window = NewWindow();
    // The misspelling at the end is a control: once "teh" is marked the marking has run, so the
    // ordinals were looked at and passed.
    AddQuestions(window, {u"1st 3rd 4th 19th 21st 2nd teh"_s}, AnswerType::Essay);
    window->UpdateDataViews();
    QuestionTextEditField* field = Pane(window)->EssayEditorPane()->QuestionTextEdit();
    EXPECT_TRUE(MarksBecome(field, {u"teh"_s}));
}

// Words outside ASCII are marked whole: a middle dot between letters is part of the word, the
// Arabic comma, the ideographic full stop and a space of any kind are not. Words of scripts the
// English dictionary is not for are not marked.
TEST_F(TextEditorTest, WordsOutsideAsciiAreMarkedWholeAndOnlyByADictionaryForTheirScript)
{
    MainWindow* window = NewWindow();
    // The narrow no-break space U+202F and the no-break space U+00A0 end a word as a plain space
    // does, so "Bonjourr" and "wrld" are expected without them. The Hebrew, Armenian and Japanese
    // words are absent from the expected list.
    AddQuestions(window, {u"col·lecció، צה״ל。 Երևան՚ի 漢字テスト Bonjourr\u202F! «\u00A0wrld\u00A0» teh"_s},
                 AnswerType::Essay);
    window->UpdateDataViews();
    QuestionTextEditField* field = Pane(window)->EssayEditorPane()->QuestionTextEdit();
    EXPECT_TRUE(MarksBecome(field, {u"col·lecció"_s, u"Bonjourr"_s, u"wrld"_s, u"teh"_s}));
}

TEST_F(TextEditorTest, MisspellingMarksFollowTheSharedCheckersLanguage)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"A teh cat"_s}, AnswerType::Essay);
    window->UpdateDataViews();
    QuestionTextEditField* field = Pane(window)->EssayEditorPane()->QuestionTextEdit();
    SystemSpellChecker& checker = SystemSpellChecker::Shared();
    const QString language = checker.Language();
    // Waits here for the dictionary, so the later checks can read the marks at once.
    EXPECT_TRUE(MarksBecome(field, {u"teh"_s}));
    checker.SetLanguage(u"zz_ZZ"_s);
    // SetLanguage has to mark the open texts again before it returns, since nothing waits between
    // the call and this check.
    EXPECT_TRUE(MarkedWords(field).isEmpty());
    // Also restores the checker for the tests that follow, as it is shared by the process.
    checker.SetLanguage(language);
    EXPECT_EQ(MarkedWords(field), QStringList{u"teh"_s});
}

} // namespace
