// The HTML view: links under the mouse, page reports and heights.
#include "fakegraphics.h"

#include "html/htmlcanvas.h"
#include "html/htmllinktarget.h"
#include "html/pageitemcustom.h"
#include "html/pageitemtext.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The widget pixel at the middle of the first rectangle item drew.
QPointF PixelOf(const HTMLCanvas& canvas, const QString& text)
{
    for (int y = 0; y < 2000; ++y) {
        for (int x = 0; x < 600; x += 2) {
            HTMLItem* item = canvas.FindPageItem(x, y);
            if (item && item->Text() == text)
                return QPointF((x + 3) / canvas.UnitsPerPixel(), (y + 3) / canvas.UnitsPerPixel());
        }
    }
    return QPointF(-1, -1);
}

bool Mouse(HTMLCanvas& canvas, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&canvas, &event);
    return event.isAccepted();
}

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCanvas.resize(400, 300);
        mCanvas.SetHTML(u"plain text <a href=\"go\">linked words</a><br>far below"_s);
        mCanvas.grab(); // one paint: a layout pass that records the rectangles
        mLink = PixelOf(mCanvas, u"linked words"_s);
        mPlain = PixelOf(mCanvas, u"plain text "_s);
        ASSERT_GE(mLink.x(), 0);
        ASSERT_GE(mPlain.x(), 0);
    }

    HTMLCanvas mCanvas;
    QPointF mLink;
    QPointF mPlain;
};

} // namespace

TEST_F(CanvasTest, ClickOnALinkReportsItOnce)
{
    std::vector<HTMLLinkTarget*> clicked;
    QObject::connect(&mCanvas, &HTMLCanvas::LinkClicked, [&](HTMLLinkTarget* t) { clicked.push_back(t); });
    EXPECT_TRUE(Mouse(mCanvas, QEvent::MouseButtonPress, mLink));
    Mouse(mCanvas, QEvent::MouseButtonRelease, mLink);
    ASSERT_EQ(clicked.size(), 1u);
    HTMLLinkTarget* target = clicked[0];
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->URL, u"go"_s);
}

TEST_F(CanvasTest, ReleaseOffTheLinkReportsNothingUntilTheMouseComesBack)
{
    int clicked = 0;
    QObject::connect(&mCanvas, &HTMLCanvas::LinkClicked, [&](HTMLLinkTarget*) { ++clicked; });
    Mouse(mCanvas, QEvent::MouseButtonPress, mLink);
    Mouse(mCanvas, QEvent::MouseMove, mPlain);
    Mouse(mCanvas, QEvent::MouseButtonRelease, mPlain);
    EXPECT_EQ(clicked, 0);

    Mouse(mCanvas, QEvent::MouseButtonPress, mLink);
    Mouse(mCanvas, QEvent::MouseMove, mPlain);
    Mouse(mCanvas, QEvent::MouseMove, mLink);
    Mouse(mCanvas, QEvent::MouseButtonRelease, mLink);
    EXPECT_EQ(clicked, 1);
}

TEST_F(CanvasTest, PressWithoutALinkIsNotHandled)
{
    EXPECT_FALSE(Mouse(mCanvas, QEvent::MouseButtonPress, mPlain));
    EXPECT_FALSE(Mouse(mCanvas, QEvent::MouseButtonPress, QPointF(399, 299)));
}

TEST_F(CanvasTest, SetHTMLDropsThePreviousDocument)
{
    mCanvas.SetHTML(u"new"_s);
    ASSERT_EQ(mCanvas.PageItems().size(), 1u);
    EXPECT_EQ(mCanvas.PageItems()[0]->Text(), u"new"_s);
    EXPECT_EQ(mCanvas.GetPageCount(3, 4), 0);
}

TEST(CanvasLayoutTest, OnlyTheTopRendererReportsPages)
{
    ScopedFakeMeasuring measuring;
    HTMLCanvas canvas;
    canvas.FormatForPrinter();
    canvas.SetHTML(u"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>after"_s);
    std::vector<std::pair<int, bool>> pages;
    QObject::connect(&canvas, &HTMLCanvas::PageComplete,
                     [&](HTMLRenderer*, HTMLGraphics*, int page, bool last) { pages.push_back({page, last}); });
    FakeGraphics g(504, 200, true);
    canvas.PrintPages(g, 0, 0, 504, 200);
    const std::vector<std::pair<int, bool>> expected{{0, true}};
    EXPECT_EQ(pages, expected);
    EXPECT_NE(g.Find(u"c"_s), nullptr);
}

TEST(CanvasLayoutTest, HeightIsTheLowestPointOrWholePages)
{
    ScopedFakeMeasuring measuring;
    HTMLCanvas canvas;
    canvas.SetHTML(u"<img align=left width=50 height=90>one line"_s);
    std::vector<int> heights;
    QObject::connect(&canvas, &HTMLCanvas::HeightComputed, [&](int h) { heights.push_back(h); });
    FakeGraphics g(504, 200, false);
    canvas.PrintPages(g, 0, 0, 504, 200);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_EQ(heights[0], 90); // the float reaches lower than the line

    canvas.FormatForPrinter();
    canvas.SetHTML(u"a<br>b<br>c<br>d"_s);
    FakeGraphics stacked(504, 40, false);
    canvas.PrintPages(stacked, 0, 0, 504, 40);
    EXPECT_EQ(canvas.PageCountOfLastLayout(), 2);
    EXPECT_EQ(heights.back(), 80);
}

TEST(CanvasLayoutTest, CustomItemsAskTheHostOrShowThePlaceholder)
{
    ScopedFakeMeasuring measuring;
    HTMLCanvas canvas;
    QString seen;
    canvas.mCustomItemHandler = [&](const HTMLAttributes&, const QString& enclosed) {
        seen = enclosed;
        return QVariant(42);
    };
    canvas.SetHTML(u"<custom>raw</custom>"_s);
    EXPECT_EQ(seen, u"raw"_s);
    auto* custom = dynamic_cast<PageItemCustom*>(canvas.PageItems()[0].get());
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->mData.toInt(), 42);

    FakeGraphics g;
    canvas.PrintPages(g, 0, 0, 504, 200);
    ASSERT_FALSE(g.mFrames.empty());
    EXPECT_EQ(g.mFrames.back().color, QColor(100, 100, 255));

    int drawn = 0;
    canvas.mDrawCustomItemHandler = [&](HTMLGraphics&, HTMLItem*, const QVariant& value, const Rect&) {
        drawn = value.toInt();
        return true;
    };
    FakeGraphics g2;
    canvas.PrintPages(g2, 0, 0, 504, 200);
    EXPECT_EQ(drawn, 42);
    EXPECT_TRUE(g2.mFrames.empty());
}

TEST(CanvasLayoutTest, NewHTMLDuringAPageReportStopsTheLayoutSafely)
{
    ScopedFakeMeasuring measuring;
    HTMLCanvas canvas;
    canvas.FormatForPrinter();
    QString html;
    for (int n = 0; n < 50; ++n)
        html += u"line "_s + QString::number(n) + u"<br>"_s;
    canvas.SetHTML(html);
    int reports = 0;
    QObject::connect(&canvas, &HTMLCanvas::PageComplete, [&](HTMLRenderer*, HTMLGraphics*, int, bool) {
        if (++reports == 1)
            canvas.SetHTML(u"replaced"_s); // as a host might while its progress window runs events
    });
    FakeGraphics g(504, 100, true);
    canvas.PrintPages(g, 0, 0, 504, 100);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(canvas.FindPageItem(10, 10), nullptr);
    ASSERT_EQ(canvas.PageItems().size(), 1u);
}
