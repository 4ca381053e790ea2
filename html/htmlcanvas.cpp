#include "html/htmlcanvas.h"

#include "html/canvhtmlparser.h"
#include "html/canvhtmlrenderer.h"
#include "html/htmlgraphics.h"
#include "html/paintergraphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

HTMLCanvas::HTMLCanvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

HTMLCanvas::~HTMLCanvas() = default;

void HTMLCanvas::SetHTML(const QString& html, const QString& baseFolder)
{
    Reset();
    CanvHTMLParser parser(baseFolder, *this);
    parser.ParseHTML(html, *this);
}

void HTMLCanvas::Reset()
{
    mTrackedItem = nullptr;
    mTrackGood = false;
    mRenderedItems.clear();
    mRenderedAreas.clear();
    if (mLayoutsRunning > 0)
        CancelLayout();
    mPageItems = std::make_shared<HTMLItemList>();
    SetScrollPosition(0);
}

void HTMLCanvas::AddPageItem(std::unique_ptr<HTMLItem> item)
{
    mPageItems->push_back(std::move(item));
}

HTMLItem* HTMLCanvas::GetLastPageItem()
{
    return mPageItems->empty() ? nullptr : mPageItems->back().get();
}

void HTMLCanvas::RecordHTMLParsingProgress(int position, int length)
{
    emit HTMLParsingProgressChanged(position, length);
}

void HTMLCanvas::SetScrollPosition(int position)
{
    mCurScrollPosition = position;
    update();
}

void HTMLCanvas::Update()
{
    update();
}

double HTMLCanvas::UnitsPerPixel() const
{
    return PainterGraphics::UnitsPerPixel(logicalDpiX());
}

void HTMLCanvas::SetPageSize(int width, int height)
{
    mPageWidth = width;
    mPageHeight = height;
    update();
}

bool HTMLCanvas::HasOwnPageSize() const
{
    return mFormatForPrinter && mPageWidth > 0 && mPageHeight > 0;
}

void HTMLCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pages of their own size may leave part of the canvas uncovered.
    if (HasOwnPageSize())
        painter.fillRect(rect(), palette().window());
    PainterGraphics g(painter);
    Render(g);
    if (mTrackedItem && mTrackGood) {
        g.SetForeColor(QColor(200, 200, 255));
        DrawClickFeedback(g, mTrackedItem);
    }
    emit Paint(&g);
}

void HTMLCanvas::Render(HTMLGraphics& g)
{
    if (HasOwnPageSize())
        RenderCore(g, 0, mCurScrollPosition, mPageWidth, mPageHeight, mUseBackgroundColor);
    else
        RenderCore(g, 0, mCurScrollPosition, g.Width(), g.Height(), mUseBackgroundColor);
}

void HTMLCanvas::PrintPages(HTMLGraphics& g, int x, int y, int width, int height)
{
    RenderCore(g, x, y, width, height, false);
}

void HTMLCanvas::RenderCore(HTMLGraphics& g, int x, int y, int width, int height, bool useBackgroundColor)
{
    mCancelRequested = false;
    CanvHTMLRenderer renderer(*this, width, height, mHeaderHeight, mFooterHeight, mFormatForPrinter);
    renderer.mDebug = debug;
    renderer.mAlignment = mAlignment;
    renderer.mPageWidth = width;
    renderer.SetOrigin(-x, -y);
    renderer.SetTop(-y);
    renderer.mUseBackgroundColor = useBackgroundColor;
    renderer.mEraseBackground = mEraseBackground;
    mRenderedAreas.clear();
    mRenderedItems.clear();
    const std::shared_ptr<HTMLItemList> items = mPageItems;
    ++mLayoutsRunning;
    renderer.HardReset(items.get());
    renderer.DrawBackground(g, true);
    renderer.Render(g, *items, 0);
    --mLayoutsRunning;
    if (items != mPageItems) {
        // The document changed during the layout: what it recorded is of the old one.
        mRenderedAreas.clear();
        mRenderedItems.clear();
    }
    const int b = renderer.Bottom();
    mPageCount = height > 0 ? int(std::ceil(double(b + y) / height)) : 0;
    emit HeightComputed(mFormatForPrinter ? mPageCount * height : b + y);
}

HTMLItem* HTMLCanvas::FindPageItem(int x, int y) const
{
    for (size_t k = mRenderedAreas.size(); k-- > 0;) {
        if (mRenderedAreas[k].Contains(x, y))
            return mRenderedItems[k];
    }
    return nullptr;
}

void HTMLCanvas::ItemRendered(HTMLItem* item, const Rect& area)
{
    mRenderedAreas.push_back(area);
    mRenderedItems.push_back(item);
}

void HTMLCanvas::DrawClickFeedback(HTMLGraphics& g, HTMLItem* item)
{
    for (size_t k = mRenderedAreas.size(); k-- > 0;) {
        if (mRenderedItems[k] == item) {
            const Rect& r = mRenderedAreas[k];
            g.DrawRect(r.left - 1, r.top - 1, r.width + 2, r.height + 2);
        }
    }
}

void HTMLCanvas::InvokeDrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area)
{
    if (mDrawCustomItemHandler && mDrawCustomItemHandler(g, item, value, area))
        return;
    g.SetForeColor(QColor(100, 100, 255));
    g.DrawRect(area.left, area.top, area.width - 1, area.height - 1);
    g.DrawLine(area.left, area.top, area.Right() - 1, area.Bottom() - 1);
    g.DrawLine(area.left, area.Bottom() - 1, area.Right() - 1, area.top);
}

QVariant HTMLCanvas::InvokeCustomItem(const HTMLAttributes& attributes, const QString& tag)
{
    return mCustomItemHandler ? mCustomItemHandler(attributes, tag) : QVariant();
}

void HTMLCanvas::PageRendered(HTMLRenderer& renderer, HTMLGraphics& g, int page, bool isLastPage)
{
    emit PageComplete(&renderer, &g, page, isLastPage);
}

QPoint HTMLCanvas::ToUnits(const QPointF& pixel) const
{
    const double units = UnitsPerPixel();
    return QPoint(int(std::floor(pixel.x() * units)), int(std::floor(pixel.y() * units)));
}

void HTMLCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = ToUnits(event->position());
    HTMLItem* item = FindPageItem(at.x(), at.y());
    if (item && item->mLinkTarget) {
        mTrackedItem = item;
        mTrackGood = true;
        update();
        event->accept();
        return;
    }
    event->ignore();
}

void HTMLCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!mTrackedItem) {
        event->ignore();
        return;
    }
    const QPoint at = ToUnits(event->position());
    HTMLItem* item = FindPageItem(at.x(), at.y());
    if (item == mTrackedItem && !mTrackGood) {
        mTrackGood = true;
        update();
    } else if (item != mTrackedItem && mTrackGood) {
        mTrackGood = false;
        update();
    }
}

void HTMLCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mTrackedItem) {
        event->ignore();
        return;
    }
    HTMLItem* tracked = mTrackedItem;
    mTrackedItem = nullptr;
    if (mTrackGood)
        emit LinkClicked(tracked->mLinkTarget.get());
    update();
}
