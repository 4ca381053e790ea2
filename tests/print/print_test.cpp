// File > Print without Alt: straight to the print dialog and the pages, through a real document
// window, read back from the PDF.
#include "tests/print/printfixture.h"

#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Prints quizzes and answer keys from a document window through the menu commands and checks the
// result as words, positions and pictures read back from the PDF. A test builds its quiz first,
// then names the PDF with UsePdfPrinter, then chooses the command; the tests that print nothing
// check instead which dialogs, messages and files were left behind. Answers for the print dialog
// are queued in mDialogs before the command runs.
class PrintTest : public PrintFixture
{
protected:
    // A picture question first, then questions of several lines each, filling three pages.
    MainWindow* ThreePageQuizWithPicture()
    {
        MainWindow* window = NewWindow();
        if (!window)
            return nullptr;
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The picture travels by the clipboard, which has to be filled before the paste below.
        QGuiApplication::clipboard()->setImage(picture);
        EXPECT_TRUE(window->PasteMultiMedia());
        QStringList texts;
        // The number is joined to the first and last word of each text, as in "Question7" and
        // "ends7.", so that each stays one word in the PDF and can be looked up whole. The
        // repeated phrase between them makes the question several lines long.
        for (int n = 1; n <= kQuestions; ++n)
            texts.append(u"Question%1 begins here and "_s.arg(n) + u"runs on over several lines of words "_s.repeated(6)
                         + u"until it ends%1."_s.arg(n));
        AddQuestions(window, texts, Globals::AnswerType::Short);
        return window;
    }

    // Counts the text questions only; the picture question comes on top, making 15 in the quiz.
    static constexpr int kQuestions = 14;
};

// Letter with margins of 18: the printable area is 576 x 756 from (18, 18).
constexpr double kPrintableCentre = 18 + 576 / 2.0;
// Comes to 774, measured down from the top of the sheet like the yMin and yMax of the words read
// back; the centre above comes to 306.
constexpr double kPrintableBottom = 18 + 756;

TEST_F(PrintTest, PagesAreNumberedAtTheirFootWithWholeQuestionsAndThePicture)
{
    MainWindow* window = ThreePageQuizWithPicture();
    ASSERT_TRUE(window);
    const QString pdf = UsePdfPrinter(window);
    Print(false);

    EXPECT_EQ(mDialogs.mPrintDialogsShown, 1);
    EXPECT_FALSE(OpenPreview());
    EXPECT_FALSE(ProgressDialog().isVisible());
    const QList<PrintedPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        QList<PrintedWord> numbers;
        for (const PrintedWord& word : pages[i]) {
            // Words that start below 754 count as the page's foot. As just one is accepted there,
            // a question running down into the number's band fails the test too.
            if (word.yMin > kPrintableBottom - 20)
                numbers.append(word);
        }
        ASSERT_EQ(numbers.size(), 1);
        EXPECT_EQ(numbers[0].text, QString::number(i + 1));
        // Half the sum of the ends is the middle of the number: ends at 303 and 309 give 306,
        // right on the centre.
        EXPECT_NEAR((numbers[0].xMin + numbers[0].xMax) / 2, kPrintableCentre, 1.0);
        // The box reaches from above the baseline down by the font's descent.
        EXPECT_GE(numbers[0].yMax, kPrintableBottom - 2);
        EXPECT_LE(numbers[0].yMax, kPrintableBottom + 2);
    }
    // Each question begins and ends on the same page.
    for (int n = 1; n <= kQuestions; ++n) {
        // -1 stands for a word not found on any page. Without the check that begins is at least 0,
        // a question missing altogether would pass as -1 on both sides.
        int begins = -1, ends = -1;
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList words = Words(pages[i]);
            if (words.contains(u"Question%1"_s.arg(n)))
                begins = i;
            if (words.contains(u"ends%1."_s.arg(n)))
                ends = i;
        }
        EXPECT_GE(begins, 0) << n;
        EXPECT_EQ(begins, ends) << n;
    }
    EXPECT_EQ(PdfPictures(pdf).size(), 1);
    // Printing worked in one scratch folder and has removed it again.
    ASSERT_EQ(mScratchFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mScratchFolders[0]));
    // Printing set nothing of the document.
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), kQuestions + 1);
}

// A picture that cannot be read stops the print before the print dialog, and the teacher is told
// that printing failed, not saving.
TEST_F(PrintTest, APictureThatCannotBeReadIsToldAsAFailedPrint)
{
    namespace FX = FolderItemExtensions;
    MainWindow* window = ThreePageQuizWithPicture();
    ASSERT_TRUE(window);
    // The path of the file the quiz holds for the first question's picture; the hook below picks
    // out this one file by it.
    const QString copy = window->GetQuiz()->GetMediaFileForQuestion(window->GetQuiz()->GetQuestionAtIndex(0).get());
    ASSERT_FALSE(copy.isEmpty());
    const QString pdf = UsePdfPrinter(window);
    struct Case { const char* command; QString told; };
    // Both commands go through the same failure, and the message has to name the one that was
    // chosen.
    const Case kCases[] = {{"FilePrint", u"Couldn't print the quiz: "_s},
                           {"FilePrintAnswerKey", u"Couldn't print the answer key: "_s}};
    // Fails only the reading of that one picture, with an input/output error; 0 lets other
    // operations go ahead. The path is captured by value because the hook is kept and called after
    // this statement.
    FX::SetFileOperationHookForTesting([copy](FX::FileOperation operation, const QString& item) {
        return operation == FX::FileOperation::Read && item == copy ? EIO : 0;
    });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        // Cleared in each round, so that the single message expected below belongs to this
        // command.
        mDialogs.mShownMessages.clear();
        EXPECT_TRUE(Choose(c.command));
        const QStringList told = MessagesShown();
        ASSERT_EQ(told.size(), 1);
        // Only the beginning is compared: which command failed, the reason drawn from EIO, and
        // that a picture was being read.
        EXPECT_TRUE(told[0].startsWith(c.told + u"the disk could not be read or written (the picture "_s))
            << told[0].toStdString();
    }
    // The hook is shared by the whole program, so an empty one is put back before the test ends.
    FX::SetFileOperationHookForTesting({});
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 0);
    EXPECT_FALSE(ProgressDialog().isVisible());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PrintTest, CancelledPrintDialogLeavesNoWindowFolderOrFile)
{
    MainWindow* window = QuizWindow(3);
    ASSERT_TRUE(window);
    const QString pdf = UsePdfPrinter(window);
    // The queued false is the dialog's answer, a cancel, and has to be in place before Print runs.
    mDialogs.mPrintAnswers.enqueue(false);
    Print(false);

    EXPECT_EQ(mDialogs.mPrintDialogsShown, 1);
    EXPECT_FALSE(OpenPreview());
    EXPECT_FALSE(ProgressDialog().isVisible());
    // The scratch folder is made even for a print that is cancelled, so the test checks both that
    // it existed and that it was removed.
    ASSERT_EQ(mScratchFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mScratchFolders[0]));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Cancelling is a choice, not a failure, so nothing is reported.
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(PrintTest, FirstPrintMakesTheSetupsWithoutADialogOrTheDirtyMark)
{
    MainWindow* window = QuizWindow(2);
    ASSERT_TRUE(window);
    // Building the quiz may have marked the document as changed; cleared here, a mark found at the
    // end could only come from printing.
    window->ClearDirtyFlag();
    ASSERT_FALSE(window->GetPrinterSetup());
    // No PDF printer is set in this test, so the dialog is cancelled to keep pages from going to a
    // printer.
    mDialogs.mPrintAnswers.enqueue(false);
    Print(false);
    EXPECT_TRUE(window->GetPrinterSetup());
    EXPECT_TRUE(window->GetPageSetup());
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 0);
}

TEST_F(PrintTest, QuizAndAnswerKeyListTheRandomisedOptionsInTheSameOrder)
{
    // Accented and Cyrillic names take part as well, so their letters have to survive the way into
    // the PDF and back.
    const QStringList heroes = {u"Zeus"_s, u"Héraclès"_s, u"Персей"_s, u"Ulysse"_s, u"Athéna"_s};
    MainWindow* window = QuizWindow(3);
    ASSERT_TRUE(window);
    for (int q = 0; q < 3; ++q) {
        const MultipleChoiceDataPtr data = window->GetQuiz()->GetQuestionAtIndex(q)->mAnswer->GetMultipleChoiceData();
        ASSERT_TRUE(data);
        // The choices behind a removed one move up, so removing index 0 until none is left empties
        // the list.
        while (data->GetChoiceCount() > 0)
            data->RemoveChoice(0);
        // Each name gets its question's number, as in "Zeus2" for the second question, so a
        // printed word tells where it belongs. The correct choice also moves along, one further
        // for each question.
        for (int i = 0; i < heroes.size(); ++i)
            data->AddChoice(i, heroes[i] + QString::number(q + 1), i == q);
        data->Set1Answer(q);
        data->SetRandomizeProperty(true);
    }
    // The options of each question as printed, question by question.
    const auto printedOrders = [&](const char* command, const QString& name) {
        // A file name for each print keeps the three results apart.
        const QString pdf = UsePdfPrinter(window, name);
        EXPECT_TRUE(Choose(command));
        QList<QStringList> orders(3);
        for (const PrintedPage& page : ReadPdf(pdf)) {
            for (const QString& word : Words(page)) {
                // "Zeus2" gives q = 1 and the name "Zeus". A word that does not end in a digit
                // converts to 0, gives -1 and is passed over; the check against the names drops
                // other words that end in a number.
                const int q = word.right(1).toInt() - 1;
                if (q >= 0 && q < 3 && heroes.contains(word.chopped(1)))
                    orders[q].append(word.chopped(1));
            }
        }
        return orders;
    };
    const QList<QStringList> quiz = printedOrders("FilePrint", u"quiz.pdf"_s);
    const QList<QStringList> key = printedOrders("FilePrintAnswerKey", u"key.pdf"_s);
    const QList<QStringList> quizAgain = printedOrders("FilePrint", u"again.pdf"_s);
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q + 1);
        // Without this count, two empty lists would pass as the same order.
        EXPECT_EQ(quiz[q].size(), heroes.size());
        EXPECT_EQ(key[q], quiz[q]);
        // Printing the quiz again after the key must not shuffle the options anew.
        EXPECT_EQ(quizAgain[q], quiz[q]);
    }
}

TEST_F(PrintTest, EachChoiceStandsInItsListInTheQuizAndItsAnswerKey)
{
    // Arabic choices read right to left and stand at the right; with their letters kept they
    // begin with a Latin letter and stand at the left. The marked choice of the key stands
    // with the others.
    const QStringList planets = {u"زحل"_s, u"المشتري"_s, u"المريخ"_s, u"الزهرة"_s, u"عطارد"_s};
    // Pairs the order setting with the side where the choices are expected: random order at the
    // right, kept order at the left.
    struct Case {
        bool randomize;
        bool atRight;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.randomize ? "random order" : "order kept");
        MainWindow* window = QuizWindow(1);
        ASSERT_TRUE(window);
        const QuestionPtr question = window->GetQuiz()->GetQuestionAtIndex(0);
        question->SetHTMLText(u"أي كوكب هو الأكبر؟"_s);
        const MultipleChoiceDataPtr data = question->mAnswer->GetMultipleChoiceData();
        ASSERT_TRUE(data);
        while (data->GetChoiceCount() > 0)
            data->RemoveChoice(0);
        // The second planet is the correct one, in agreement with Set1Answer(1) below.
        for (int i = 0; i < planets.size(); ++i)
            data->AddChoice(i, planets[i], i == 1);
        data->Set1Answer(1);
        data->SetRandomizeProperty(c.randomize);
        for (const char* command : {"FilePrint", "FilePrintAnswerKey"}) {
            SCOPED_TRACE(command);
            const QString pdf = UsePdfPrinter(window, QString::fromLatin1(command) + u".pdf"_s);
            ASSERT_TRUE(Choose(command));
            const QList<PrintedPage> pages = ReadPdf(pdf);
            ASSERT_EQ(pages.size(), 1);
            // The left and right ends of each choice's line, the lines that hold a box (pdftotext
            // boxes Arabic glyph by glyph).
            QMap<int, std::pair<double, double>> lines;
            // The first pass finds the lines that hold a box and keys them by their top, rounded
            // to a whole point so that small differences within a line fall together. The start
            // values 1e9 and 0 give way to the first word measured.
            for (const PrintedWord& word : pages[0]) {
                if (word.text.contains(u'[') || word.text.contains(u']'))
                    lines.insert(qRound(word.yMin), {1e9, 0.0});
            }
            // A second pass is needed because the words of a line may come before its box. Each
            // word widens the span of its line, and words on other lines are skipped.
            for (const PrintedWord& word : pages[0]) {
                const auto line = lines.find(qRound(word.yMin));
                if (line != lines.end())
                    *line = {std::min(line->first, word.xMin), std::max(line->second, word.xMax)};
            }
            QList<double> lefts, rights;
            for (const auto& [left, right] : lines) {
                lefts.append(left);
                rights.append(right);
            }
            // Five lines for five choices: each choice has its box and stays on a single line.
            ASSERT_EQ(lefts.size(), planets.size());
            // Only the edge where the text starts can line up; the other one moves with the length
            // of each name.
            const QList<double>& aligned = c.atRight ? rights : lefts;
            const auto [low, high] = std::minmax_element(aligned.begin(), aligned.end());
            // Used only for the failure messages, to show the span of each line.
            const auto ends = [&] {
                std::string text;
                for (qsizetype i = 0; i < lefts.size(); ++i)
                    text += " " + std::to_string(lefts[i]) + "-" + std::to_string(rights[i]);
                return text;
            };
            EXPECT_LT(*high - *low, 1.0) << ends();
            // 612 is the width of a Letter sheet in points, so the limit is 306. A smallest right
            // end of 560 lies beyond it, as atRight demands; a smallest left end of 60 does not.
            EXPECT_EQ(*low > 612 / 2.0, c.atRight) << ends();
        }
    }
}

TEST_F(PrintTest, StyledWordsAndNeighbouringClozeBlanksPrintApart)
{
    MainWindow* window = NewWindow();
    ASSERT_TRUE(window);
    // Added in two calls because a call takes one answer type for all its texts. The essay stands
    // first, so its text opens the stretch of words examined below.
    AddQuestions(window, {u"Plain <b>bold</b> <i>italic</i> tail."_s}, Globals::AnswerType::Essay);
    AddQuestions(window, {u"Flag: <u>red</u> <u>white</u> and blue."_s}, Globals::AnswerType::Cloze);
    // The printed words run on from the question text to the end of the cloze's line.
    const auto printed = [&](const char* command, const QString& name) {
        const QString pdf = UsePdfPrinter(window, name);
        EXPECT_TRUE(Choose(command));
        QStringList words;
        for (const PrintedPage& page : ReadPdf(pdf))
            words += Words(page);
        // The first word of the essay and the last of the cloze mark out the stretch to compare,
        // which leaves out whatever is printed before and after them.
        const qsizetype from = words.indexOf(u"Plain"_s);
        const qsizetype to = words.indexOf(u"blue."_s);
        // If either end is missing or they come in the wrong order, all the words are returned, so
        // the failure message shows what was printed.
        return from >= 0 && to > from ? words.mid(from, to - from + 1).join(u' ') : words.join(u' ');
    };
    // Each blank of the cloze is a word of its own on the student's sheet.
    const QString quiz = printed("FilePrint", u"quiz.pdf"_s);
    // The space between the two runs of underscores is the point: blanks run together into one
    // would not match. The loose part in the middle takes in whatever stands between the essay's
    // text and the blanks.
    EXPECT_TRUE(QRegularExpression(u"^Plain bold italic tail\\. .* _+ _+ and blue\\.$"_s).match(quiz).hasMatch())
        << quiz.toStdString();
    const QString key = printed("FilePrintAnswerKey", u"key.pdf"_s);
    EXPECT_TRUE(key.startsWith(u"Plain bold italic tail. "_s)) << key.toStdString();
    // The key shows the underlined words in place of the blanks, and they too must keep the space
    // between them.
    EXPECT_TRUE(key.endsWith(u"Flag: red white and blue."_s)) << key.toStdString();
}

} // namespace
