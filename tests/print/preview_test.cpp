// File > Print with Alt held, or Print Preview: the preview window, its source page and notice, scrolling, and
// what it holds off while its canvas fills.
#include "tests/print/printfixture.h"

#include "app/app.h"
#include "controls/actioncancelbuttons.h"
#include "docwindow/mainwindow.h"
#include "foundation/pagesetup.h"
#include "html/htmlcanvas.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "print/printpreviewwindow.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Opens the print preview from a document window, works it with mouse, key and wheel events, and
// reads the outcome back from the window's widgets, the written PDF and the fixture's records of
// dialogs, notices and scratch folders. ShowPreview is the usual start: it builds the quiz, points
// printing at a PDF and prints with Alt, leaving the window and the PDF's path in the two members
// for the test to read. Tests that need printed pages then click the preview's own Print button.
class PreviewTest : public PrintFixture
{
protected:
    // A preview of a quiz of the given size, shown and laid out once.
    PrintPreviewWindow* ShowPreview(int questions)
    {
        // A second call replaces mWindow and mPdf, so a test that opens several previews reads the
        // latest ones. The result is null when the window or the preview did not come up, so
        // callers assert on it before use.
        mWindow = QuizWindow(questions);
        if (!mWindow)
            return nullptr;
        // Must come before Print, so that whatever the preview prints lands in a file that can be
        // read back.
        mPdf = UsePdfPrinter(mWindow);
        Print(true);
        PrintPreviewWindow* preview = OpenPreview();
        EXPECT_TRUE(preview);
        if (preview) {
            EXPECT_TRUE(preview->isVisible());
            // Grabbing paints the canvas at once, without waiting for the event loop. The page
            // count of the last layout can be read after it.
            preview->PrintPreviewCanvas()->grab();
        }
        return preview;
    }

    // The delta is in Qt's eighths of a degree, so 120 is one notch of a common wheel. The pixel
    // delta stays empty, which leaves the angle as the only measure of the turn. sendEvent
    // delivers before it returns, so the scroll bar can be checked on the next line.
    void Wheel(QWidget* target, QPoint angleDelta)
    {
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }

    MainWindow* mWindow = nullptr;
    QString mPdf;
};

TEST_F(PreviewTest, PreviewShowsThePagesThatPrintPrints)
{
    // Enough questions for two pages or more, so that the page counts compared below cannot agree
    // merely by both being 1.
    PrintPreviewWindow* preview = ShowPreview(60);
    ASSERT_TRUE(preview);
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 0);
    EXPECT_TRUE(preview->isModal());
    EXPECT_TRUE(preview->PrintCancelButtons()->ActionButton()->isDefault());
    EXPECT_EQ(preview->PrintCancelButtons()->ActionButton()->text(), u"Print"_s);
    // Read before the click on Print, because printing closes the preview.
    const int shownPages = preview->PrintPreviewCanvas()->PageCountOfLastLayout();
    EXPECT_GE(shownPages, 2);

    QTest::mouseClick(preview->PrintCancelButtons()->ActionButton(), Qt::LeftButton);
    EXPECT_EQ(ReadPdf(mPdf).size(), shownPages);
    EXPECT_FALSE(OpenPreview());
    // The preview and its print share a single scratch folder, and it is gone once the window has
    // closed.
    ASSERT_EQ(mScratchFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(mScratchFolders[0]));
}

TEST_F(PreviewTest, TheShownPageCarriesItsNumberCentredAtItsFoot)
{
    PrintPreviewWindow* preview = ShowPreview(1);
    ASSERT_TRUE(preview);
    // The foot of the page may lie below the visible part, so the canvas is scrolled to its end
    // before it is grabbed.
    preview->VScroller()->setValue(preview->VScroller()->maximum());
    const QImage shown = preview->PrintPreviewCanvas()->grab().toImage();
    // The dark pixels of the band at the page's foot, where nothing but the number is drawn.
    const double unitsPerPixel = preview->PrintPreviewCanvas()->UnitsPerPixel();
    // Turns page units into a row of the grabbed image. With a height of 756, half a unit per
    // pixel and the scroller at 900, it is int(755.5 / 0.5) - 900 = 611.
    const int pageBottom = int((mWindow->GetPageSetup()->mHeight - 0.5) / unitsPerPixel) - preview->VScroller()->value();
    // Start values outside the image: the first dark pixel replaces both, and a right still at -1
    // means that none was found.
    int left = shown.width(), right = -1;
    // The band is 14 units high, 28 rows at half a unit per pixel. The second limit keeps y inside
    // the image when the page ends below it.
    for (int y = pageBottom - int(14 / unitsPerPixel); y < pageBottom && y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "no page number";
    // The middle of the outermost dark pixels may be three pixels off the page's centre: 570 and
    // 580 give 575, which passes for a centre of 576.
    EXPECT_NEAR((left + right) / 2.0, mWindow->GetPageSetup()->mWidth / unitsPerPixel / 2, 3);
}

TEST_F(PreviewTest, CancelAndEscapeCloseWithoutPrinting)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        PrintPreviewWindow* preview = ShowPreview(2);
        ASSERT_TRUE(preview);
        if (escape)
            QTest::keyClick(preview, Qt::Key_Escape);
        else
            QTest::mouseClick(preview->PrintCancelButtons()->CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(OpenPreview());
        // Each round adds a folder of its own to the list, so the last entry belongs to the
        // preview just closed.
        EXPECT_FALSE(QFileInfo::exists(mScratchFolders.last()));
        EXPECT_FALSE(QFileInfo::exists(mPdf));
    }
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 0);
}

TEST_F(PreviewTest, ThePreviewItemsShowThePagesWithoutAlt)
{
    mWindow = QuizWindow(2);
    ASSERT_TRUE(mWindow);
    UsePdfPrinter(mWindow);
    App().BringToFront(mWindow);
    // If both texts were equal, the comparison in the loop could not tell the quiz from its answer
    // key.
    EXPECT_NE(mWindow->GetQuiz()->ToHTML(true), mWindow->GetQuiz()->ToHTML(false));
    struct Case { const char* item; bool answerKey; };
    const Case cases[] = {{"FilePrintPreview", false}, {"FilePrintAnswerKeyPreview", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(Choose(c.item));
        PrintPreviewWindow* preview = OpenPreview();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->isVisible());
        // The field holds the HTML source as plain text, so it can be compared with the quiz's own
        // output character by character.
        EXPECT_EQ(preview->QuizField()->toPlainText(), mWindow->GetQuiz()->ToHTML(c.answerKey));
        // The preview is modal, so it is closed before the next round chooses another item.
        QTest::mouseClick(preview->PrintCancelButtons()->CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(OpenPreview());
    }
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 0);
}

TEST_F(PreviewTest, EditedSourceIsPrintedWhileTheQuizStaysUnchanged)
{
    PrintPreviewWindow* preview = ShowPreview(3);
    ASSERT_TRUE(preview);
    const QString original = mWindow->GetQuiz()->GetQuestionAtIndex(0)->GetHTMLText();
    // The first click goes from the pages (index 0) to the source (index 1), and the button then
    // names the page that the next click brings back.
    QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
    EXPECT_EQ(preview->PreviewSwitcher()->currentIndex(), 1);
    EXPECT_EQ(preview->EditPreview()->text(), u"Preview"_s);

    QTextEdit* field = preview->QuizField();
    field->setPlainText(field->toPlainText().replace(u"Question 1 asks"_s, u"Edited wording"_s));
    // The Format commands change how the field shows its text, not the text.
    field->selectAll();
    // fontPointSize gives 0 when the text carries no size of its own; the size then comes from the
    // field's font.
    const double size = field->fontPointSize() > 0 ? field->fontPointSize() : field->font().pointSizeF();
    ASSERT_TRUE(Choose("FormatBigger"));
    ASSERT_TRUE(Choose("FormatBold"));
    EXPECT_EQ(field->fontPointSize(), size + 1);
    EXPECT_EQ(field->fontWeight(), QFont::Bold);

    // Print is clicked with the source page still showing, so the edit has to reach the PDF
    // without a return to the preview first.
    QTest::mouseClick(preview->PrintCancelButtons()->ActionButton(), Qt::LeftButton);
    const QList<PrintedPage> pages = ReadPdf(mPdf);
    ASSERT_FALSE(pages.isEmpty());
    const QStringList words = Words(pages[0]);
    EXPECT_TRUE(words.contains(u"Edited"_s));
    EXPECT_EQ(mWindow->GetQuiz()->GetQuestionAtIndex(0)->GetHTMLText(), original);
}

TEST_F(PreviewTest, TheNoticeShowsOncePerRunUnlessHidden)
{
    struct Case { const char* name; bool hidden; int expected; };
    const Case cases[] = {{"shown once", false, 1}, {"hidden by the preference", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notice's once-per-run state outlives a window and a test, so each case has to start
        // it afresh.
        PrintPreviewWindow::ResetEditNoticeForTesting();
        mNoticesShown = 0;
        Prefs::Set(u"HideEditPrintPreviewMessage"_s, false, c.hidden);
        for (int window = 0; window < 2; ++window) {
            PrintPreviewWindow* preview = ShowPreview(1);
            ASSERT_TRUE(preview);
            // Three clicks go to the source, back and to the source again, so the two windows open
            // it four times in all while the notice may show once at most.
            for (int click = 0; click < 3; ++click)
                QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
            EXPECT_EQ(preview->PreviewSwitcher()->currentIndex(), 1);
            preview->close();
        }
        EXPECT_EQ(mNoticesShown, c.expected);
        // The one notice of the run is used up also when the preference kept it hidden.
        Prefs::Set(u"HideEditPrintPreviewMessage"_s, false, false);
        PrintPreviewWindow* preview = ShowPreview(1);
        ASSERT_TRUE(preview);
        QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
        EXPECT_EQ(mNoticesShown, c.expected);
        preview->close();
    }
}

TEST_F(PreviewTest, TickingTheNoticesBoxStoresThePreferenceAtOnce)
{
    // Set before the click that brings up the notice, as the box is ticked while the notice is
    // showing.
    mCheckHideNotice = true;
    PrintPreviewWindow* preview = ShowPreview(1);
    ASSERT_TRUE(preview);
    // The preference has to start out false, or the true read at the end would prove nothing.
    ASSERT_FALSE(Prefs::GetBool(u"HideEditPrintPreviewMessage"_s, false));
    QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
    EXPECT_EQ(mNoticesShown, 1);
    EXPECT_TRUE(Prefs::GetBool(u"HideEditPrintPreviewMessage"_s, false));
}

TEST_F(PreviewTest, WheelNotchScrollsTenPixelsWithinTheScrollRange)
{
    PrintPreviewWindow* preview = ShowPreview(60);
    ASSERT_TRUE(preview);
    QScrollBar* scroller = preview->VScroller();
    const int maximum = scroller->maximum();
    // With a shorter range the first notch would be cut off at the maximum instead of showing its
    // full ten pixels.
    ASSERT_GT(maximum, 10);
    EXPECT_EQ(scroller->pageStep(), preview->PrintPreviewCanvas()->height());

    Wheel(preview->PrintPreviewCanvas(), QPoint(0, -120));
    EXPECT_EQ(scroller->value(), 10);
    // Two notches over the scroll bar itself add 20 to the 10, the same rate as over the canvas.
    Wheel(scroller, QPoint(0, -240));
    EXPECT_EQ(scroller->value(), 30);
    // A purely sideways turn leaves the vertical position alone.
    Wheel(preview->PrintPreviewCanvas(), QPoint(-120, 0));
    EXPECT_EQ(scroller->value(), 30);
    // Ten notches up ask for 100 pixels from a position of 30, and the scroller stops at 0.
    Wheel(preview->PrintPreviewCanvas(), QPoint(0, 120 * 10));
    EXPECT_EQ(scroller->value(), 0);
    // Here a positive second argument moves down, the opposite sense of the wheel's angle. From 0,
    // a delta as large as the range ends at its maximum.
    preview->HandleMouseWheel(0, maximum);
    EXPECT_EQ(scroller->value(), maximum);
    preview->close();

    // One page scrolls only as far as the canvas, cut to the screen, needs to show all of it.
    preview = ShowPreview(1);
    ASSERT_TRUE(preview);
    // Rounded up so that a last, partly filled row of pixels can be reached too: 1374.5 becomes
    // 1375, and a canvas 900 high then scrolls by 475. A canvas taller than the page scrolls by 0.
    const int pagePixels = int(std::ceil(mWindow->GetPageSetup()->mHeight / preview->PrintPreviewCanvas()->UnitsPerPixel()));
    EXPECT_EQ(preview->VScroller()->maximum(), std::max(0, pagePixels - preview->PrintPreviewCanvas()->height()));
}

TEST_F(PreviewTest, WhileTheCanvasFillsItsCommandsAndClosingAreHeldOff)
{
    // A QPointer turns null if the window is deleted, which is how the end of the test notices a
    // close that got through.
    QPointer<PrintPreviewWindow> preview = ShowPreview(3);
    ASSERT_TRUE(preview);
    // Goes to the source page first, so that the later click on the same button returns to the
    // pages and fills the canvas with the handler already connected.
    QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
    // Lets the attempts run at the first progress signal only, and keeps signals raised during
    // those attempts from starting them again.
    bool tried = false;
    int lastPosition = 0;
    // Counts how often the reported position falls back: 100, 200, 50 would be one restart, the
    // sign of a second fill.
    int restarts = 0;
    QMetaObject::Connection connection = QObject::connect(
        preview->PrintPreviewCanvas(), &HTMLCanvas::HTMLParsingProgressChanged, preview, [&](int position, int) {
            if (position < lastPosition)
                ++restarts;
            lastPosition = position;
            if (tried)
                return;
            tried = true;
            EXPECT_TRUE(preview->IsBusy());
            EXPECT_FALSE(preview->EditPreview()->isEnabled());
            EXPECT_FALSE(preview->PrintCancelButtons()->isEnabled());
            QTest::keyClick(preview, Qt::Key_Escape);
            preview->close();
            QTest::mouseClick(preview->PrintCancelButtons()->ActionButton(), Qt::LeftButton);
            EXPECT_FALSE(Choose("FormatBold"));
            // A second fill started here would pull the document from under the first.
            preview->SynchronizePrintPreviewCanvas();
        });
    // The fill runs inside this click, so the handler has come and gone by the time it returns,
    // and the locals it captured by reference are still alive.
    QTest::mouseClick(preview->EditPreview(), Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_TRUE(tried);
    EXPECT_EQ(restarts, 0);
    // A window closed with delete-on-close dies only when its deferred delete is delivered.
    // Delivering it now makes sure the pointer checked next is not just awaiting deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->IsBusy());
    EXPECT_EQ(preview->PreviewSwitcher()->currentIndex(), 0);
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 0);
    EXPECT_TRUE(preview->EditPreview()->isEnabled());
}

} // namespace
