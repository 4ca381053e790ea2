// File > Print without Alt: straight to the print dialog and the pages, through a real document
// window, read back from the PDF.
#include "tests/print/printfixture.h"

#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "model/modeltypes.h"
#include "model/quiz.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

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
        QGuiApplication::clipboard()->setImage(picture);
        EXPECT_TRUE(window->PasteMultiMedia());
        QStringList texts;
        for (int n = 1; n <= kQuestions; ++n)
            texts.append(u"Question%1 begins here and "_s.arg(n) + u"runs on over several lines of words "_s.repeated(6)
                         + u"until it ends%1."_s.arg(n));
        AddQuestions(window, texts, Globals::AnswerType::Short);
        return window;
    }

    static constexpr int kQuestions = 14;
};

// Letter with margins of 18: the printable area is 576 x 756 from (18, 18).
constexpr double kPrintableCentre = 18 + 576 / 2.0;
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
            if (word.yMin > kPrintableBottom - 20)
                numbers.append(word);
        }
        ASSERT_EQ(numbers.size(), 1);
        EXPECT_EQ(numbers[0].text, QString::number(i + 1));
        EXPECT_NEAR((numbers[0].xMin + numbers[0].xMax) / 2, kPrintableCentre, 1.0);
        // The box reaches from above the baseline down by the font's descent.
        EXPECT_GE(numbers[0].yMax, kPrintableBottom - 2);
        EXPECT_LE(numbers[0].yMax, kPrintableBottom + 2);
    }
    // Each question begins and ends on the same page.
    for (int n = 1; n <= kQuestions; ++n) {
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
    ASSERT_EQ(mScratchFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mScratchFolders[0]));
    // Printing set nothing of the document.
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), kQuestions + 1);
}

TEST_F(PrintTest, CancelledPrintDialogLeavesNoWindowFolderOrFile)
{
    MainWindow* window = QuizWindow(3);
    ASSERT_TRUE(window);
    const QString pdf = UsePdfPrinter(window);
    mDialogs.mPrintAnswers.enqueue(false);
    Print(false);

    EXPECT_EQ(mDialogs.mPrintDialogsShown, 1);
    EXPECT_FALSE(OpenPreview());
    EXPECT_FALSE(ProgressDialog().isVisible());
    ASSERT_EQ(mScratchFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mScratchFolders[0]));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(PrintTest, FirstPrintMakesTheSetupsWithoutADialogOrTheDirtyMark)
{
    MainWindow* window = QuizWindow(2);
    ASSERT_TRUE(window);
    window->ClearDirtyFlag();
    ASSERT_FALSE(window->GetPrinterSetup());
    mDialogs.mPrintAnswers.enqueue(false);
    Print(false);
    EXPECT_TRUE(window->GetPrinterSetup());
    EXPECT_TRUE(window->GetPageSetup());
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 0);
}

} // namespace
