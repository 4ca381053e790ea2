// The zoomable picture view at the media window's size: fitting, percentages, the given size,
// and scrolling by bars, wheel and dragging.
#include "media/imageviewer.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

class ImageViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mViewer.resize(426, 180);
        mViewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mViewer));
        ASSERT_EQ(mViewer.Pane()->size(), QSize(410, 164));
    }

    void ChooseZoom(int size)
    {
        const QStringList rows = {u"size to fit"_s, u"honor constraints"_s, u"5%"_s, u"10%"_s, u"25%"_s,
                                  u"33%"_s, u"50%"_s, u"75%"_s, u"100%"_s, u"125%"_s, u"200%"_s, u"400%"_s};
        const QList<QAction*> actions = mViewer.SizeButton()->menu()->actions();
        ASSERT_EQ(actions.size(), rows.size());
        for (qsizetype row = 0; row < actions.size(); ++row)
            ASSERT_EQ(actions[row]->text(), rows[row]);
        const qsizetype row = rows.indexOf(ImageViewer::GetSizeText(size));
        ASSERT_GE(row, 0);
        actions[row]->trigger();
        ASSERT_EQ(mViewer.SizeButton()->text(), rows[row]);
    }

    Qt::CursorShape PaneCursor() const { return mViewer.Pane()->cursor().shape(); }

    ImageViewer mViewer;
};

} // namespace

TEST_F(ImageViewerTest, ZoomsPlaceThePictureInThePane)
{
    struct Case {
        const char* name;
        int zoom;
        QSize picture;
        QSize constrained;
        QRect drawn;
        int hMax;
        int vMax;
        Qt::CursorShape cursor;
    };
    const Case kCases[] = {
        {"wide picture fitted", ImageViewer::kSizeToFit, {820, 200}, {}, {0, 32, 410, 100}, 0, 0, Qt::ArrowCursor},
        {"tall picture fitted", ImageViewer::kSizeToFit, {2000, 1000}, {}, {41, 0, 328, 164}, 0, 0, Qt::ArrowCursor},
        {"small picture not enlarged", ImageViewer::kSizeToFit, {100, 50}, {}, {155, 57, 100, 50}, 0, 0,
         Qt::ArrowCursor},
        {"half, fraction dropped", 50, {301, 301}, {}, {130, 7, 150, 150}, -260, -14, Qt::ArrowCursor},
        {"a third", 33, {100, 100}, {}, {188, 65, 33, 33}, -377, -131, Qt::ArrowCursor},
        {"given size whatever the proportions", ImageViewer::kHonorConstraints, {640, 480}, {320, 240},
         {45, 0, 320, 240}, -90, 76, Qt::OpenHandCursor},
        {"four times, centred across", 400, {100, 100}, {}, {5, 0, 400, 400}, -10, 236, Qt::OpenHandCursor},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChooseZoom(c.zoom);
        mViewer.SetImage(Picture(c.picture.width(), c.picture.height()), c.constrained.width(),
                         c.constrained.height());
        EXPECT_EQ(mViewer.DrawnRect(), c.drawn);
        EXPECT_EQ(mViewer.HorizontalMaximum(), c.hMax);
        EXPECT_EQ(mViewer.VerticalMaximum(), c.vMax);
        // The bars never get a negative range.
        EXPECT_EQ(mViewer.HScroller()->maximum(), std::max(0, c.hMax));
        EXPECT_EQ(mViewer.VScroller()->maximum(), std::max(0, c.vMax));
        EXPECT_EQ(PaneCursor(), c.cursor);
    }
}

TEST_F(ImageViewerTest, ANewPictureKeepsTheZoomAndTheScroll)
{
    ChooseZoom(100);
    mViewer.SetImage(Picture(1000, 1000), 0, 0);
    mViewer.VScroller()->setValue(300);
    EXPECT_EQ(mViewer.DrawnRect().top(), -300);

    mViewer.SetImage(Picture(600, 400), 0, 0);
    EXPECT_EQ(mViewer.Zoom(), 100);
    // Kept within the new range.
    EXPECT_EQ(mViewer.VScroller()->value(), 236);
    EXPECT_EQ(mViewer.DrawnRect(), QRect(-0, -236, 600, 400));

    // Fitting takes both ranges away.
    ChooseZoom(ImageViewer::kSizeToFit);
    EXPECT_EQ(mViewer.VScroller()->maximum(), 0);
    EXPECT_EQ(mViewer.VScroller()->value(), 0);
}

TEST_F(ImageViewerTest, WheelScrollsTenPixelsANotch)
{
    ChooseZoom(100);
    mViewer.SetImage(Picture(1000, 1000), 0, 0);
    mViewer.HScroller()->setValue(100);

    mViewer.HandleMouseWheel(-2, 1);
    EXPECT_EQ(mViewer.VScroller()->value(), 10);
    EXPECT_EQ(mViewer.HScroller()->value(), 80);

    // A real wheel turn towards the user, over the pane and over a bar, scrolls down by our step.
    const QPoint centre = mViewer.Pane()->rect().center();
    QWheelEvent towardsUser(centre, mViewer.mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(mViewer.Pane(), &towardsUser);
    EXPECT_EQ(mViewer.VScroller()->value(), 20);
    QCoreApplication::sendEvent(mViewer.VScroller(), &towardsUser);
    EXPECT_EQ(mViewer.VScroller()->value(), 30);
}

TEST_F(ImageViewerTest, PartsOfANotchAddUpAsTheyCome)
{
    ChooseZoom(100);
    mViewer.SetImage(Picture(1000, 1000), 0, 0);
    const QPoint centre = mViewer.Pane()->rect().center();
    struct Case { const char* name; QPoint step; int count; QPoint scrolled; };
    const Case cases[] = {
        {"a high-resolution wheel's eighths of a notch towards the user", {0, -15}, 8, {0, 10}},
        {"a touchpad's small strokes to the left", {5, 0}, 36, {-15, 0}},
        {"one notch's worth in two halves", {0, 60}, 2, {0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mViewer.HScroller()->setValue(100);
        mViewer.VScroller()->setValue(100);
        for (int i = 0; i < c.count; ++i) {
            QWheelEvent turn(centre, mViewer.mapToGlobal(centre), {}, c.step, Qt::NoButton, Qt::NoModifier,
                             Qt::ScrollUpdate, false);
            QCoreApplication::sendEvent(mViewer.Pane(), &turn);
        }
        EXPECT_EQ(QPoint(mViewer.HScroller()->value(), mViewer.VScroller()->value()), QPoint(100, 100) + c.scrolled);
    }
}

TEST_F(ImageViewerTest, DraggingMovesThePictureWithTheMouse)
{
    ChooseZoom(100);
    mViewer.SetImage(Picture(1000, 1000), 0, 0);
    mViewer.HScroller()->setValue(50);
    mViewer.VScroller()->setValue(50);
    QWidget* pane = mViewer.Pane();
    EXPECT_EQ(PaneCursor(), Qt::OpenHandCursor);

    QTest::mousePress(pane, Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(PaneCursor(), Qt::ClosedHandCursor);
    QTest::mouseMove(pane, {130, 90});
    EXPECT_EQ(mViewer.HScroller()->value(), 20);
    EXPECT_EQ(mViewer.VScroller()->value(), 60);
    EXPECT_EQ(mViewer.DrawnRect().topLeft(), QPoint(-20, -60));
    // Stops at the edge.
    QTest::mouseMove(pane, {200, 90});
    EXPECT_EQ(mViewer.HScroller()->value(), 0);
    QTest::mouseRelease(pane, Qt::LeftButton, {}, {200, 90});
    EXPECT_EQ(PaneCursor(), Qt::OpenHandCursor);
}

TEST_F(ImageViewerTest, APictureThatFitsIsNotDragged)
{
    mViewer.SetImage(Picture(100, 50), 0, 0);
    QWidget* pane = mViewer.Pane();
    QTest::mousePress(pane, Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(PaneCursor(), Qt::ArrowCursor);
    QTest::mouseMove(pane, {50, 50});
    QTest::mouseRelease(pane, Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(mViewer.DrawnRect(), QRect(155, 57, 100, 50));
}

TEST_F(ImageViewerTest, PaintsGreyAroundThePictureAndOnlyGreyWithout)
{
    const QColor grey(128, 128, 128);
    QImage shown = mViewer.Pane()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), grey);

    mViewer.SetImage(Picture(100, 50), 0, 0);
    shown = mViewer.Pane()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 80), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(154, 80), grey);
    EXPECT_EQ(shown.pixelColor(255, 80), grey);

    // A scaled picture is drawn at its drawn size, scrolled part included.
    ChooseZoom(400);
    mViewer.VScroller()->setValue(36);
    shown = mViewer.Pane()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 100), grey);
    EXPECT_EQ(shown.pixelColor(5, 100), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(404, 163), QColor(Qt::red));

    mViewer.SetImage(QImage(), 0, 0);
    EXPECT_TRUE(mViewer.GetImage().isNull());
    shown = mViewer.Pane()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 80), grey);
}
