#pragma once

#include "html/htmlgraphics.h"
#include "html/htmlitem.h"
#include "html/htmlitemholder.h"
#include "html/htmllinktarget.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class HTMLAttributes;

// Shows and prints the application's HTML subset. It holds the document as a flat list
// of page items and lays the whole document out again on every paint: as one long page
// scrolled to a position (the default) or as stacked pages with the printed page breaks.
// Geometry is in layout units (72 per inch); the widget maps its pixels onto them.
class HTMLCanvas : public QWidget, public HTMLItemHolder
{
    Q_OBJECT

public:
    explicit HTMLCanvas(QWidget* parent = nullptr);
    ~HTMLCanvas() override;

    // Drops the document and parses html into it. baseFolder: where pictures are looked
    // up; empty when the HTML names none.
    void SetHTML(const QString& html, const QString& baseFolder = QString());
    // Empties the document and scrolls to the top.
    void Reset();

    void AddPageItem(std::unique_ptr<HTMLItem> item) override;
    HTMLItem* GetLastPageItem() override;
    void RecordHTMLParsingProgress(int position, int length) override;

    // The content y shown at the top of the canvas; repaints.
    void SetScrollPosition(int position);
    // Lays out and draws the document again.
    void Update();
    // Lays the document out on a printer's context: width and height are a page's content
    // size, x and y the offsets that place the content on the printable area.
    void PrintPages(HTMLGraphics& g, int x, int y, int width, int height);
    int GetPageCount(int, int) const { return 0; }
    // Pages of the last layout.
    int PageCountOfLastLayout() const { return mPageCount; }
    void FormatForPrinter() { mFormatForPrinter = true; }
    void FormatForScrollingScreen() { mFormatForPrinter = false; }
    void SetHeaderHeight(int height) { mHeaderHeight = height; }
    void SetFooterHeight(int height) { mFooterHeight = height; }
    // The page the printer format lays out on the screen, in layout units; 0 by 0 (the default)
    // makes each page the canvas's own size.
    void SetPageSize(int width, int height);
    // Stops the layout in progress after its current line.
    void CancelLayout() { mCancelRequested = true; }
    bool LayoutCancelRequested() const { return mCancelRequested; }
    // Clears the page area before drawing when no background colour is used.
    void SetEraseBackground(bool on) { mEraseBackground = on; }

    // The item of the last recorded rectangle holding (x, y), in layout units, or nullptr.
    HTMLItem* FindPageItem(int x, int y) const;
    // Records that item drew into area in the current layout.
    void ItemRendered(HTMLItem* item, const Rect& area);
    // Lets the host draw a custom box; draws the placeholder when it does not.
    void InvokeDrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area);
    // The host's value for a custom tag; invalid without a handler.
    QVariant InvokeCustomItem(const HTMLAttributes& attributes, const QString& tag);
    void PageRendered(HTMLRenderer& renderer, HTMLGraphics& g, int page, bool isLastPage);

    const HTMLItemList& PageItems() const { return *mPageItems; }
    // Layout units per widget pixel.
    double UnitsPerPixel() const;

    bool debug = false;
    int mAlignment = 0;
    bool mUseBackgroundColor = true;

    // Custom boxes: the host draws one and answers true, or leaves the placeholder.
    std::function<bool(HTMLGraphics&, HTMLItem*, const QVariant&, const Rect&)> mDrawCustomItemHandler;
    // Custom tags: the host's value for the box (attributes, enclosed text).
    std::function<QVariant(const HTMLAttributes&, const QString&)> mCustomItemHandler;

signals:
    // After every layout: the content height (scrolling) or that of the stacked pages.
    void HeightComputed(int height);
    // A press on a linked item ended on it.
    void LinkClicked(HTMLLinkTarget* target);
    // After the view drew the document on g; the host may draw on top.
    void Paint(HTMLGraphics* g);
    // The renderer finished a page.
    void PageComplete(HTMLRenderer* renderer, HTMLGraphics* g, int page, bool isLastPage);
    void HTMLParsingProgressChanged(int position, int length);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void Render(HTMLGraphics& g);
    void RenderCore(HTMLGraphics& g, int x, int y, int width, int height, bool useBackgroundColor);
    void DrawClickFeedback(HTMLGraphics& g, HTMLItem* item);

    // Shared with a layout in progress: a host that sets new HTML while a page report
    // runs the event loop must not pull the items from under the renderer.
    std::shared_ptr<HTMLItemList> mPageItems = std::make_shared<HTMLItemList>();
    int mCurScrollPosition = 0;
    std::vector<HTMLItem*> mRenderedItems;
    std::vector<Rect> mRenderedAreas;
    HTMLItem* mTrackedItem = nullptr;
    bool mTrackGood = false;

private:
    QPoint ToUnits(const QPointF& pixel) const;
    bool HasOwnPageSize() const;

    bool mFormatForPrinter = false;
    int mPageCount = 0;
    int mHeaderHeight = 0;
    int mFooterHeight = 0;
    int mPageWidth = 0;
    int mPageHeight = 0;
    bool mEraseBackground = true;
    bool mCancelRequested = false;
    int mLayoutsRunning = 0;
};
