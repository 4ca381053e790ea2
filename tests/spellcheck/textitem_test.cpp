#include "tests/spellcheck/spellcheckfixture.h"

#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "model/question.h"
#include "model/quiz.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Visit
{
    int major;
    int minor;
    QString text;
    bool operator==(const Visit&) const = default;
};

void PrintTo(const Visit& visit, std::ostream* os)
{
    *os << visit.major << "." << visit.minor << " \"" << visit.text.toStdString() << "\"";
}

// Moves the item to the text (major, minor).
void PointAt(TextItem& item, int major, int minor)
{
    while (!item.IsPointingEOF() && (item.MajorIndex() != major || item.MinorIndex() != minor))
        item.PointNext();
}

// A word of a text of EveryKindWindow replaced as the spelling checks replace it.
struct Replacement
{
    const char* name;
    int major;
    int minor;
    QString oldWord;
    QString newWord;
    QString replaced; // the text afterwards
};
const Replacement kReplacements[] = {
    {"question text", 0, 0, u"teh"_s, u"the"_s, u"Is the &quot;sky&quot; blue?\nSay \U0001D11E yess"_s},
    {"after the non-BMP character", 0, 0, u"yess"_s, u"yes"_s, u"Is teh &quot;sky&quot; blue?\nSay \U0001D11E yes"_s},
    {"option text in its cell", 0, 1, u"teh"_s, u"the"_s, u"Yes the sky"_s},
    {"explanation in its cell", 0, 2, u"Becuase"_s, u"Because"_s, u"Because of air"_s},
    {"expected answer", 2, 1, u"Parris"_s, u"Paris"_s, u"Paris"_s},
    {"to nothing", 5, 0, u"Discus"_s, QString(), u" freely"_s},
};

} // namespace

class TextItemTest : public SpellcheckFixture
{
};

TEST_F(TextItemTest, WalkVisitsEveryTextOfEveryKindInOrder)
{
    MainWindow* window = EveryKindWindow();
    TextItem item(*window);
    QList<Visit> visits;
    for (; !item.IsPointingEOF(); item.PointNext()) {
        // The question's own text is checked against its field below.
        visits.append({item.MajorIndex(), item.MinorIndex(), item.MinorIndex() == 0 ? QString() : item.GetText()});
    }
    const QList<Visit> expected = {
        {0, 0, {}}, {0, 1, u"Yes teh sky"_s}, {0, 2, u"Becuase of air"_s}, {0, 3, u"No"_s}, {0, 4, u""_s},
        {1, 0, {}}, {2, 0, {}}, {2, 1, u"Parris"_s}, {3, 0, {}}, {4, 0, {}}, {5, 0, {}}, {6, 0, {}},
    };
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(item.MajorIndex(), -1);
    EXPECT_EQ(item.MinorIndex(), 0);
}

TEST_F(TextItemTest, AnEmptyQuizHasOneEmptyTextAndEndsAtTheFirstStep)
{
    MainWindow* window = NewWindow();
    TextItem item(*window);
    EXPECT_FALSE(item.IsPointingEOF());
    EXPECT_EQ(item.GetText(), u""_s);
    item.PointNext();
    EXPECT_TRUE(item.IsPointingEOF());
}

// The field shows a notice in place of a text too long to show: the walk finds no word there.
TEST_F(TextItemTest, ATextTooLongForItsFieldToShowHasNoWords)
{
    const QString tooLong = u"teh "_s.repeated(int(UberEditField::kLongestShownParagraph / 4) + 1);
    MainWindow* window = EssayWindow({tooLong, u"A teh cat"_s});
    TextItem item(*window);
    EXPECT_EQ(item.GetText(), QString());
    item.PointNext();
    EXPECT_EQ(item.GetText(), u"A teh cat"_s);
}

// Each word of each text, shown by its end position, is what the shown field selects: the text
// and the field agree character for character through entities, line breaks, characters outside
// the Basic Multilingual Plane and the choice list's cells.
TEST_F(TextItemTest, EveryWordIsSelectedInTheFieldThatShowsItsText)
{
    MainWindow* window = EveryKindWindow();
    TextItem item(*window);
    int wordsShown = 0;
    for (; !item.IsPointingEOF(); item.PointNext()) {
        const QString text = item.GetText();
        int position = 1;
        for (QString word = DictionaryCore::GetNextWord(text, position); !word.isEmpty();
             word = DictionaryCore::GetNextWord(text, position)) {
            SCOPED_TRACE((u"%1.%2 %3"_s.arg(item.MajorIndex()).arg(item.MinorIndex()).arg(word)).toStdString());
            item.ShowWordContext(word, position);
            EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), item.MajorIndex());
            QWidget* field = QApplication::focusWidget();
            ASSERT_TRUE(field);
            EXPECT_EQ(FieldText(field), text);
            EXPECT_EQ(SelectedText(field), word);
            ++wordsShown;
        }
    }
    EXPECT_GT(wordsShown, 20);
}

TEST_F(TextItemTest, ShowingAWordInAHiddenExplanationShowsTheExplanations)
{
    MainWindow* window = EveryKindWindow();
    window->ShowHideExplanations(false);
    TextItem item(*window);
    PointAt(item, 0, 2);
    item.ShowWordContext(u"Becuase"_s, 8);
    EXPECT_TRUE(window->AreExplanationsShown());
    QWidget* field = QApplication::focusWidget();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(field));
    EXPECT_EQ(SelectedText(field), u"Becuase");
}

TEST_F(TextItemTest, TheLineOfTheWordIsScrolledToTheTop)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines.append(u"line %1"_s.arg(i));
    lines[45] = u"line teh"_s;
    MainWindow* window = EssayWindow({lines.join(u"<br>"_s)});
    TextItem item(*window);
    const QString text = item.GetText();
    const int end = int(text.indexOf(u"teh"_s)) + 4;
    item.ShowWordContext(u"teh"_s, end);
    auto* field = qobject_cast<UberEditField*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    EXPECT_GT(field->verticalScrollBar()->value(), 0);
    QTextCursor start = field->textCursor();
    start.setPosition(start.selectionStart());
    EXPECT_LT(std::abs(field->cursorRect(start).top()), field->fontMetrics().height());
}

// Each replacement lands in the text's own field, as one edit that one Undo takes back.
TEST_F(TextItemTest, AReplacementIsOneUndoableEditOfTheTextsField)
{
    MainWindow* window = EveryKindWindow();
    for (const Replacement& c : kReplacements) {
        SCOPED_TRACE(c.name);
        TextItem item(*window);
        PointAt(item, c.major, c.minor);
        const QString before = item.GetText();
        const int end = int(before.indexOf(c.oldWord)) + int(c.oldWord.size()) + 1;
        item.ShowWordContext(c.oldWord, end);
        QWidget* field = QApplication::focusWidget();
        item.ReplaceWordInText(c.oldWord, c.newWord, end);
        EXPECT_EQ(item.GetText(), c.replaced);
        EXPECT_EQ(FieldText(field), c.replaced);
        if (auto* edit = qobject_cast<UberEditField*>(field)) {
            EXPECT_EQ(edit->SelStart(), end - c.oldWord.size() - 1 + c.newWord.size());
        }
        ASSERT_TRUE(window->_EditUndo_Action());
        EXPECT_EQ(item.GetText(), before);
    }
}

TEST_F(TextItemTest, UndoOfAReplacementPressedInAnotherQuestionGivesTheKeysToTheShownQuestionsText)
{
    // A replaced word is no typing: letters typed after its undo never go over the word put back.
    // They go into the text of the question the undo shows, and nowhere else.
    constexpr int kTitle = 6;
    for (const Replacement& c : kReplacements) {
        SCOPED_TRACE(c.name);
        MainWindow* window = EveryKindWindow();
        TextItem item(*window);
        PointAt(item, c.major, c.minor);
        const QString before = item.GetText();
        const int end = int(before.indexOf(c.oldWord)) + int(c.oldWord.size()) + 1;
        item.ShowWordContext(c.oldWord, end);
        item.ReplaceWordInText(c.oldWord, c.newWord, end);

        window->NavigatorMoveToAbsolute(kTitle);
        UberEditField* title = window->EditorPane()->GetFieldWithMinorIndex(0);
        ASSERT_TRUE(title);
        title->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([title] { return QApplication::focusWidget() == title; }, 2000));
        title->moveCursor(QTextCursor::End);
        QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&item, &before] { return item.GetText() == before; }, 2000));
        const std::shared_ptr<Question> shown = window->GetCurrentQuestion();
        ASSERT_TRUE(shown);
        const QString shownText = shown->GetPlainText();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), u"XY"_s);

        const QString typed = shown->GetPlainText();
        EXPECT_EQ(typed.size(), shownText.size() + 2) << typed.toStdString();
        EXPECT_EQ(QString(typed).remove(u"XY"_s), shownText);
        if (c.minor != 0)
            EXPECT_EQ(item.GetText(), before);
        EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(kTitle)->GetPlainText(), u"Chapter won"_s);
    }
}

// After the undo or redo of a replacement, typing goes on where the teacher's caret was in the
// words: before the replaced word it stays, after it it moves by the change in length.
TEST_F(TextItemTest, TheCaretKeepsItsPlaceInTheWordsAcrossTheUndoAndRedoOfAReplacement)
{
    enum class Caret { Home, AfterTheWord, End };
    // The caret's place in a text whose word starts at wordStart and is wordLength long.
    const auto place = [](Caret caret, const QString& text, int wordStart, int wordLength) {
        switch (caret) {
        case Caret::Home:
            return 0;
        case Caret::AfterTheWord:
            return wordStart + wordLength;
        case Caret::End:
            return int(text.size());
        }
        return 0;
    };
    const auto focusedFieldShows = [](const QString& text) {
        return QTest::qWaitFor([&text] { return FieldText(QApplication::focusWidget()) == text; }, 2000);
    };
    const auto putCaret = [](int position) {
        QWidget* keys = QApplication::focusWidget();
        if (auto* edit = qobject_cast<UberEditField*>(keys))
            edit->SetSelStart(position);
        else if (auto* cell = qobject_cast<QLineEdit*>(keys))
            cell->setCursorPosition(position);
    };
    for (const Replacement& c : kReplacements) {
        for (const bool redo : {false, true}) {
            for (const Caret caret : {Caret::Home, Caret::AfterTheWord, Caret::End}) {
                SCOPED_TRACE(testing::Message() << c.name << (redo ? ", redo" : ", undo") << ", caret " << int(caret));
                MainWindow* window = EveryKindWindow();
                TextItem item(*window);
                PointAt(item, c.major, c.minor);
                const QString before = item.GetText();
                const int wordStart = int(before.indexOf(c.oldWord));
                // A caret at the very place of a word put back stands after it: no case for Home.
                if (caret == Caret::Home && wordStart == 0)
                    continue;
                const int end = wordStart + int(c.oldWord.size()) + 1;
                item.ShowWordContext(c.oldWord, end);
                item.ReplaceWordInText(c.oldWord, c.newWord, end);
                ASSERT_TRUE(focusedFieldShows(c.replaced));
                if (redo) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
                    ASSERT_TRUE(focusedFieldShows(before));
                }
                const QString from = redo ? before : c.replaced;
                const QString to = redo ? c.replaced : before;
                const int fromLength = int((redo ? c.oldWord : c.newWord).size());
                const int toLength = int((redo ? c.newWord : c.oldWord).size());

                putCaret(place(caret, from, wordStart, fromLength));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                                redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                ASSERT_TRUE(focusedFieldShows(to));
                QTest::keyClicks(QApplication::focusWidget(), u"XY"_s);

                QString expected = to;
                expected.insert(place(caret, to, wordStart, toLength), u"XY"_s);
                EXPECT_EQ(item.GetText(), expected);
            }
        }
    }
}
