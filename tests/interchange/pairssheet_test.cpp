// File > Import > Question-Answer Pairs through the import sheet: the settings the file gives
// it, the live preview under each setting, and what Import makes of the previewed rows.
#include "tests/interchange/newquestionsfixture.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "controls/uberlistbox.h"
#include "docwindow/mainwindow.h"
#include "interchange/importengine.h"
#include "interchange/importqapairsdialog.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "undo/undostate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Drives the real menu command and the real sheet. A test hands Import a file and a script, the
// script works the sheet with keys and clicks, and the quiz in mFront shows the outcome.
class PairsSheetTest : public NewQuestionsFixture
{
protected:
    void SetUp() override
    {
        NewQuestionsFixture::SetUp();
        // The base class has closed the splash by now, so the top window is the document. The cast
        // also gives null for a window of another kind, and the ASSERT then ends the test before
        // the pointer is used.
        mFront = dynamic_cast<MainWindow*>(App().GetTopMainWindow());
        ASSERT_TRUE(mFront);
    }

    // Chooses the import with the file; the script drives the shown sheet and presses a button.
    void Import(const QString& name, const QByteArray& content, const std::function<void(ImportQAPairsDialog&)>& script)
    {
        // The path has to be queued before the command is chosen, because the file dialog takes it
        // from there.
        mDialogs.mPathAnswers.enqueue(WriteFile(name, content));
        // Counts the sheets of this import alone; it stays 0 when the file is refused before a
        // sheet appears.
        mSheetsShown = 0;
        mPairsScript = [this, script](ImportQAPairsDialog& sheet) {
            ++mSheetsShown;
            sheet.show();
            // The scripts send keys and check the focus, which needs a window that is really on
            // the screen.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            script(sheet);
            // The script has to close the sheet itself, by a button or a key. One that leaves it
            // open fails here.
            EXPECT_FALSE(sheet.isVisible());
        };
        EXPECT_TRUE(Choose("ImportPairs"));
        // The script may refer to locals of the test, so it must not stay behind for a later
        // sheet; without it a sheet is cancelled.
        mPairsScript = nullptr;
    }

    // The preview's rows, each "question|answer".
    static QStringList Preview(ImportQAPairsDialog& sheet)
    {
        QStringList rows;
        for (int i = 0; i < sheet.ImportPreview()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = sheet.ImportPreview()->topLevelItem(i);
            rows.append(item->text(0) + u'|' + item->text(1));
        }
        return rows;
    }
    // Selects the row of the pop-up with the keyboard.
    static void Pick(QComboBox* popup, int row)
    {
        // Home leads to the first row from anywhere, so the same number of Down presses reaches
        // the wanted row whatever was chosen before.
        QTest::keyClick(popup, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        // This ASSERT leaves just the helper and the test goes on, with the failure recorded.
        ASSERT_EQ(popup->currentIndex(), row);
    }
    static QStringList Items(QComboBox* popup)
    {
        QStringList items;
        for (int i = 0; i < popup->count(); ++i)
            items.append(popup->itemText(i));
        return items;
    }
    // Has the form of a script, so tests that change no setting pass it to Import as it is.
    static void PressImport(ImportQAPairsDialog& sheet) { QTest::mouseClick(sheet.ImportButton(), Qt::LeftButton); }

    // The question texts of the quiz, each "question|answer" with the answer of its kind.
    static QStringList Made(Quiz& quiz)
    {
        QStringList made;
        for (int i = 0; i < quiz.GetQuestionCount(); ++i) {
            const QuestionPtr question = quiz.GetQuestionAtIndex(i);
            // Stays for the other kinds, such as an essay, which have no answer text to compare.
            QString answer = u"?"_s;
            // The import puts the answer in the first option, so that one is enough.
            if (question->mAnswer->mType == AnswerType::Multiple)
                answer = question->mAnswer->GetMultipleChoiceData()->GetMCOption(0)->mText;
            else if (question->mAnswer->mType == AnswerType::Short)
                answer = question->mAnswer->GetShortAnswerData()->mText;
            made.append(question->GetHTMLText() + u'|' + answer);
        }
        return made;
    }

    // The document in front when the test began. It is not updated, so it still means the old
    // document after an import has made a new one.
    MainWindow* mFront = nullptr;
    int mSheetsShown = 0;
};

TEST_F(PairsSheetTest, TheFileNamePresetsDelimiterTrimmingAndFormats)
{
    const QStringList allFormats = {u"Delimited (Question, Answer)"_s, u"Delimited (Answer, Question)"_s,
                                    u"Answers Only (one per line)"_s, u"Questions Only (one per line)"_s,
                                    u"Each Line Fills Both Question & Answer Fields"_s};
    struct Case { const char* name; QString file; bool csv; };
    // The last extension decides, in either case: "PAIRS.CSV" is a comma file, "pairs.csv.txt" is
    // not.
    const Case cases[] = {
        {"csv", u"pairs.csv"_s, true},
        {"upper-case csv", u"PAIRS.CSV"_s, true},
        {"text", u"pairs.txt"_s, false},
        {"csv inside the name", u"pairs.csv.txt"_s, false},
        {"no dot", u"pairs"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line holds both a comma and a tab, so the preview tells which one was used. Split at
        // the comma and not trimmed it gives " a " and " b \t c"; split at the tab and trimmed it
        // gives "a , b" and "c".
        Import(c.file, " a , b \t c\n", [&](ImportQAPairsDialog& sheet) {
            // A csv file offers just the two delimited layouts, as the other three take whole
            // lines.
            EXPECT_EQ(Items(sheet.ImportFormatPopup()), c.csv ? allFormats.mid(0, 2) : allFormats);
            EXPECT_EQ(sheet.ImportFormatPopup()->currentIndex(), 0);
            EXPECT_EQ(sheet.DelimiterPopup()->currentText(), c.csv ? u"Comma"_s : u"Tab"_s);
            EXPECT_EQ(sheet.TrimWhiteSpaceBox()->isChecked(), !c.csv);
            EXPECT_TRUE(sheet.DelimiterGroup()->isEnabled());
            EXPECT_FALSE(sheet.OtherDelimiterField()->isEnabled());
            EXPECT_EQ(Preview(sheet), QStringList(c.csv ? u" a | b \t c"_s : u"a , b|c"_s));
            QTest::mouseClick(sheet.DontImportButton(), Qt::LeftButton);
        });
        EXPECT_EQ(mSheetsShown, 1);
    }
    // Every run above was cancelled, so the document must be as it was at the start.
    EXPECT_EQ(mFront->GetQuiz()->GetQuestionCount(), 0);
    EXPECT_FALSE(mFront->GetDirtyFlag());
    EXPECT_TRUE(mFront->GetUndoState()->UndoListEmpty());
}

TEST_F(PairsSheetTest, TheEncodingIsGuessedAndEveryChoiceRebuildsThePreview)
{
    // The UTF-16 cases state their length, because a plain literal would end at its first zero
    // byte.
    struct Case { const char* name; QByteArray bytes; QString guessed; QString preview; };
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9\tr\xC3\xA9ponse", u"Unicode (UTF-8)"_s, u"café|réponse"_s},
        {"utf-16 big-endian mark", QByteArray("\xFE\xFF\0q\0\t\0\xE9", 8), u"Unicode (UTF-16)"_s, u"q|é"_s},
        // Either byte order of the mark reads as UTF-16.
        {"utf-16 little-endian mark", QByteArray("\xFF\xFEq\0\t\0\xE9\0", 8), u"Unicode (UTF-16)"_s, u"q|é"_s},
        {"zero first byte", QByteArray("\0q\0\t\0a", 6), u"Unicode (UTF-16)"_s, u"q|a"_s},
        {"utf-8 without a mark", "caf\xC3\xA9\t\xE4\xB8\xAD \xF0\x9F\x98\x80", u"Unicode (UTF-8)"_s,
         u"café|中 😀"_s},
        {"no mark, not utf-8", "caf\x8E\ta", u"Mac Standard (Mac OS Roman)"_s, u"café|a"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Import(u"pairs.txt"_s, c.bytes, [&](ImportQAPairsDialog& sheet) {
            EXPECT_EQ(sheet.EncodingPopup()->currentText(), c.guessed);
            // A recognised mark is not part of the text, so the first question starts right after
            // it. In the last case the byte 8E cannot begin a UTF-8 character, and Mac OS Roman
            // reads it as é.
            EXPECT_EQ(Preview(sheet), QStringList(c.preview));
            QTest::mouseClick(sheet.DontImportButton(), Qt::LeftButton);
        });
    }

    // Read as Mac OS Roman, a UTF-8 mark is three characters of the first question; Windows
    // Latin 1 is never guessed but reads what it is chosen for; Import takes the preview.
    Import(u"pairs.txt"_s, "\xEF\xBB\xBF" "caf\xE9\t\x80 5\n", [&](ImportQAPairsDialog& sheet) {
        // The same bytes change with the encoding: E9 is È and 80 is Ä in Mac OS Roman, while
        // Windows Latin 1, in the next row, has é and €.
        Pick(sheet.EncodingPopup(), 0);
        EXPECT_EQ(Preview(sheet), QStringList(u"ÔªøcafÈ|Ä 5"_s));
        Pick(sheet.EncodingPopup(), 1);
        EXPECT_EQ(Preview(sheet), QStringList(u"ï»¿café|€ 5"_s));
        PressImport(sheet);
    });
    // The quiz gets the text of the encoding chosen last, not of the guess.
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList(u"ï»¿café|€ 5"_s));
}

TEST_F(PairsSheetTest, TheOtherDelimiterKeepsItsLastTypedText)
{
    Import(u"pairs.txt"_s, "a;b\tc\nd;e\n", [&](ImportQAPairsDialog& sheet) {
        QLineEdit* field = sheet.OtherDelimiterField();
        // Row 2 is "Other", which opens the field and moves the focus there, so the text can be
        // typed at once.
        Pick(sheet.DelimiterPopup(), 2);
        EXPECT_TRUE(field->isEnabled());
        EXPECT_TRUE(field->hasFocus());
        // Nothing typed yet: a tab.
        EXPECT_EQ(Preview(sheet), QStringList({u"a;b|c"_s, u"d;e|"_s}));
        QTest::keyClicks(field, u";"_s);
        // The first line is now cut at the semicolon, and the tab in "b\tc" is ordinary text.
        EXPECT_EQ(Preview(sheet), QStringList({u"a|b\tc"_s, u"d|e"_s}));
        // An emptied field keeps the semicolon in force.
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(Preview(sheet), QStringList({u"a|b\tc"_s, u"d|e"_s}));
        Pick(sheet.DelimiterPopup(), 0);
        EXPECT_FALSE(field->isEnabled());
        EXPECT_TRUE(field->text().isEmpty());
        // The delimiter is a tab again, and as "d;e" has none, the whole line is the question and
        // its answer is empty.
        EXPECT_EQ(Preview(sheet), QStringList({u"a;b|c"_s, u"d;e|"_s}));
        // Back to "Other": the kept text, selected, ready to be typed over.
        Pick(sheet.DelimiterPopup(), 2);
        EXPECT_EQ(field->text(), u";"_s);
        EXPECT_EQ(field->selectedText(), u";"_s);
        PressImport(sheet);
    });
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList({u"a|b\tc"_s, u"d|e"_s}));
}

TEST_F(PairsSheetTest, TrimmingAndTheLayoutsShapeTheRows)
{
    // The text has one trap a row: spaces around the fields, a row of white space, quoted fields
    // holding a tab, doubled quotes and a line break, and a last row with neither delimiter nor
    // line end. Rows end in "\r\n" and in a lone "\r".
    Import(u"pairs.txt"_s, "  q1 \t a1  \r\n \t \r\n\"x\ty\"\t\"say \"\"hi\"\"\r\nnext\"\rq3", [&](ImportQAPairsDialog& sheet) {
        // Three rows remain, since the one of white space trims to nothing. Inside the quotes the
        // tab stays, a doubled quote becomes one, and "\r\n" becomes "\n".
        const QStringList trimmed = {u"q1|a1"_s, u"x\ty|say \"hi\"\nnext"_s, u"q3|"_s};
        EXPECT_EQ(Preview(sheet), trimmed);
        QTest::keyClick(sheet.TrimWhiteSpaceBox(), Qt::Key_Space);
        EXPECT_FALSE(sheet.TrimWhiteSpaceBox()->isChecked());
        // Without trimming the row of white space comes back as two fields of one space each,
        // while the other two rows have nothing to trim and stay the same.
        EXPECT_EQ(Preview(sheet), QStringList({u"  q1 | a1  "_s, u" | "_s, trimmed[1], trimmed[2]}));
        QTest::keyClick(sheet.TrimWhiteSpaceBox(), Qt::Key_Space);

        Pick(sheet.ImportFormatPopup(), 1);
        EXPECT_EQ(Preview(sheet).first(), u"a1|q1"_s);
        EXPECT_TRUE(sheet.DelimiterGroup()->isEnabled());
        // The line layouts ignore delimiters and quotes.
        Pick(sheet.ImportFormatPopup(), 4);
        EXPECT_FALSE(sheet.DelimiterGroup()->isEnabled());
        const QStringList both = Preview(sheet);
        EXPECT_EQ(both.first(), u"q1 \t a1|q1 \t a1"_s);
        // The line break inside the quotes now ends a line, so the quoted row becomes two. With
        // the first and the last that makes four, and the line of white space is dropped.
        EXPECT_EQ(both.size(), 4);
        // The teacher cannot reach the delimiter now; it would change nothing anyway.
        sheet.DelimiterPopup()->setCurrentIndex(1);
        EXPECT_EQ(Preview(sheet), both);
        Pick(sheet.ImportFormatPopup(), 2);
        EXPECT_EQ(Preview(sheet).first(), u"|q1 \t a1"_s);
        Pick(sheet.ImportFormatPopup(), 3);
        EXPECT_EQ(Preview(sheet).first(), u"q1 \t a1|"_s);

        // The answer type leaves the preview alone and decides the kind of the questions.
        Pick(sheet.ImportFormatPopup(), 0);
        EXPECT_TRUE(sheet.DelimiterGroup()->isEnabled());
        // The comma set above would take effect now that the layout uses delimiters again, so the
        // tab is chosen anew.
        Pick(sheet.DelimiterPopup(), 0);
        const QStringList before = Preview(sheet);
        Pick(sheet.AnswerTypePop(), 1);
        EXPECT_EQ(Preview(sheet), before);
        PressImport(sheet);
    });
    // A row without an answer still becomes a question, with an empty answer text.
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList({u"q1|a1"_s, u"x\ty|say \"hi\"\nnext"_s, u"q3|"_s}));
}

TEST_F(PairsSheetTest, ImportIntoTheFrontQuizIsOneUndoStep)
{
    AddQuestions(mFront, {u"first"_s}, AnswerType::Essay);
    // Adding the question marked the document as changed; with the flag cleared, the checks below
    // see what the import and the undo do to it.
    mFront->ClearDirtyFlag();
    Import(u"pairs.csv"_s, "Capital of France?,Paris\n2 + 2,4\n", PressImport);
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList({u"first|?"_s, u"Capital of France?|Paris"_s, u"2 + 2|4"_s}));
    const QuestionPtr imported = mFront->GetQuiz()->GetQuestionAtIndex(1);
    // With no answer type chosen the questions are multiple choice, and the answer from the file
    // is the correct first option.
    EXPECT_EQ(imported->mAnswer->mType, AnswerType::Multiple);
    EXPECT_TRUE(imported->mAnswer->GetMultipleChoiceData()->IsAnswerCorrect(0));
    EXPECT_TRUE(mFront->GetDirtyFlag());
    EXPECT_EQ(mFront->GetUndoState()->GetNextUndoText(), u"&Undo Import"_s);
    EXPECT_TRUE(Choose("EditUndo"));
    // One undo takes away both imported questions and leaves the earlier one.
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList(u"first|?"_s));
    // The document is back at the state in which its flag was cleared, so it no longer counts as
    // changed.
    EXPECT_FALSE(mFront->GetDirtyFlag());
}

TEST_F(PairsSheetTest, ImportNewMakesAChangedDocumentWithNothingToUndo)
{
    AddQuestions(mFront, {u"kept"_s}, AnswerType::Essay);
    // The File menu looks at the keys as it opens. With Shift held, its import command makes a new
    // document instead of adding to the one in front.
    App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    emit MainMenuBar().Menu(u"FileMenu"_s)->aboutToShow();
    // The menu has read the keys by now, so Shift can be let go before the command is chosen.
    App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    Import(u"pairs.txt"_s, "q\ta\n", PressImport);

    auto* made = dynamic_cast<MainWindow*>(App().GetTopMainWindow());
    ASSERT_TRUE(made);
    // Without this check an import into the old document would be examined as if it were the new
    // one.
    ASSERT_NE(made, mFront);
    EXPECT_EQ(Made(*made->GetQuiz()), QStringList(u"q|a"_s));
    EXPECT_EQ(Made(*mFront->GetQuiz()), QStringList(u"kept|?"_s));
    EXPECT_TRUE(made->GetDirtyFlag());
    // The questions came with the document, so there is no earlier state to return to, yet it is
    // unsaved and counts as changed.
    EXPECT_TRUE(made->GetUndoState()->UndoListEmpty());
}

TEST_F(PairsSheetTest, ImportingNoRowsOfAFileAddsNoUndoStep)
{
    // Fields that are there but empty: the file is not blank, yet gives no row.
    Import(u"blank.txt"_s, "\"\"\t\"\"\n \t \n", [](ImportQAPairsDialog& sheet) {
        // The sheet does open, as the file holds more than white space, but both lines come to
        // nothing once quotes and spaces are gone.
        EXPECT_TRUE(Preview(sheet).isEmpty());
        PressImport(sheet);
    });
    EXPECT_EQ(mFront->GetQuiz()->GetQuestionCount(), 0);
    // Import with no rows must not leave an empty step that the user could undo to no effect.
    EXPECT_TRUE(mFront->GetUndoState()->UndoListEmpty());
    EXPECT_FALSE(mFront->GetDirtyFlag());
}

TEST_F(PairsSheetTest, CancelChangesNothing)
{
    // Escape has to close the sheet as its cancel button does; Import itself checks that the sheet
    // is gone.
    Import(u"pairs.txt"_s, "q\ta\n", [](ImportQAPairsDialog& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); });
    EXPECT_EQ(mFront->GetQuiz()->GetQuestionCount(), 0);
    EXPECT_FALSE(mFront->GetDirtyFlag());
    EXPECT_TRUE(mFront->GetUndoState()->UndoListEmpty());
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(PairsSheetTest, AFileTooLargeEmptyOrUnreadableGetsOneMessageAndNoSheet)
{
    // One byte over the limit. The empty script closes nothing, so a sheet that opened after all
    // would fail the visibility check in Import.
    Import(u"huge.txt"_s, QByteArray(IXPort::kMaxImportFileSize + 1, 'q'), [](ImportQAPairsDialog&) {});
    EXPECT_EQ(MessagesShown(), QStringList{u"The file \"huge.txt\" is too large to import."_s});

    // Nothing but byte-order marks, white space and line ends is empty too, as in the other
    // imports, whatever the name would preset.
    struct Empty { const char* name; QString file; QByteArray bytes; };
    const Empty empties[] = {
        {"no bytes", u"empty.txt"_s, QByteArray()},
        {"utf-8 mark", u"empty.txt"_s, "\xEF\xBB\xBF"},
        {"utf-16 mark", u"empty.txt"_s, "\xFE\xFF"},
        {"utf-8 mark and lf", u"empty.txt"_s, "\xEF\xBB\xBF\n"},
        {"utf-8 mark and crlf", u"empty.csv"_s, "\xEF\xBB\xBF\r\n"},
        {"utf-16 big-endian mark and crlf", u"empty.txt"_s, QByteArray("\xFE\xFF\0\r\0\n", 6)},
        {"utf-16 little-endian mark and cr", u"empty.txt"_s, QByteArray("\xFF\xFE\r\0", 4)},
        {"blank lines", u"empty.txt"_s, "\n\r\n\r"},
        {"marks of joined files", u"empty.txt"_s, "\xEF\xBB\xBF\n\xEF\xBB\xBF\n"},
        // Trimming is off for these, but nothing would be left to see in a row.
        {"white space", u"empty.csv"_s, " \t \n\t\r\n  "},
    };
    for (const Empty& empty : empties) {
        SCOPED_TRACE(empty.name);
        // Messages add up over the test, so each case starts with an empty list and must produce
        // exactly one.
        mDialogs.mShownMessages.clear();
        Import(empty.file, empty.bytes, [](ImportQAPairsDialog&) {});
        // An ASSERT, because the next line reads the first message and there has to be one.
        ASSERT_EQ(MessagesShown(), QStringList{u"The file \"%1\" cannot be imported."_s.arg(empty.file)});
        EXPECT_EQ(mDialogs.mShownMessages[0].explanation, u"It is empty."_s);
        EXPECT_EQ(mSheetsShown, 0);
    }

    mDialogs.mShownMessages.clear();
    // The folder exists and just the file is missing, so the failure comes from reading the file.
    const QString gone = WriteFile(u"gone.txt"_s, "q\ta\n") + u".missing"_s;
    // Queued by hand, since Import would write the file first.
    mDialogs.mPathAnswers.enqueue(gone);
    EXPECT_TRUE(Choose("ImportPairs"));
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_EQ(MessagesShown()[0], u"The file \"gone.txt.missing\" cannot be imported."_s);
    EXPECT_EQ(mDialogs.mShownMessages[0].explanation,
              u"It could not be read: the file \""_s + gone + u"\" does not exist."_s);
    EXPECT_EQ(mSheetsShown, 0);
    EXPECT_EQ(mFront->GetQuiz()->GetQuestionCount(), 0);
}

} // namespace
