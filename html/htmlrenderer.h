#pragma once

#include "html/htmlitem.h"
#include "html/rect.h"

#include <QColor>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class HTMLGraphics;
class LineBuffer;

// Flows a list of page items into lines and, formatted for the printer, into pages, and
// has every item draw itself as it goes. One renderer serves one layout pass. Items read
// and move the public fields below directly.
//
// Pages: on a printer every page starts again at the same y; on the screen the pages
// stand one below the other, each mPrintableHeight high. A page that a line would
// overflow ends at the nearest earlier safe page break of that page, which is activated
// and the page laid out again.
class HTMLRenderer
{
public:
    HTMLRenderer(int pageWidth, int printableHeight, int headerHeight, int footerHeight,
                 bool formatForPrinter);
    virtual ~HTMLRenderer();

    // Left and right limits for content in the band from mCursorY down height units,
    // after the page's edges, the alignment inset, the indentation and the floats.
    int LeftMargin(int height) const;
    int RightMargin(int height) const;
    // The lowest point the layout reached, floats included.
    int Bottom() const;
    // Lays out and draws items[first] to the end of the list. A content width of 0 or
    // less, or when paginating a content height of 0 or less, gives no layout.
    void Render(HTMLGraphics& g, const HTMLItemList& items, int first);
    // The content area begins at (x, y).
    void SetOrigin(int x, int y);
    void InvokeDrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area);
    void NoteItemRendered(HTMLItem* item, const Rect& area);
    // A renderer of the same kind for an area of the given width. It lays out without
    // pages and reports no pages.
    std::unique_ptr<HTMLRenderer> Substate(int width);
    void SetTop(int y) { mTop = y; }
    int GetTop() const { return mTop; }
    int ContentHeight() const { return mPrintableHeight - mHeaderHeight - mFooterHeight; }
    // The next line starts on a new page (an active safe page break was drawn).
    void ForceNewPage() { mForceNewPage = true; }
    // Activates the nearest safe page break at or before index when it lies on page;
    // True when one was inactive and is active now.
    bool ActivateSafePageBreakItem(const HTMLItemList& items, int index, int page);
    int GetBaseCursorY() const { return mTop + mHeaderHeight; }
    // Before a complete layout: every item's HardReset, first to last; counters to 0.
    void HardReset(const HTMLItemList* items);
    // Paints or clears the area of the current page.
    void DrawBackground(HTMLGraphics& g, bool fromTop);
    bool FormatsForPrinter() const { return mFormatForPrinter; }

    int mCursorX = 0;
    int mCursorY = 0;
    std::vector<Rect> mLeftRects;
    int mPageWidth = 0;
    std::vector<Rect> mRightRects;
    int mLineHeight = 0;
    bool mDebug = false;
    int mAlignment = 0;
    int mPageLeft = 0;
    int mPageTop = 0;
    int mPrintableHeight = 0;
    int mHeaderHeight = 0;
    int mFooterHeight = 0;
    int mCurrentPage = 0;
    bool mUseBackgroundColor = false;
    QColor mBackgroundColor = QColor(0xFF, 0xFF, 0xFF);
    int mIndentLevel = 0;
    bool mEraseBackground = true;
    // The paragraph of the current line runs right to left.
    bool mRightToLeft = false;

protected:
    // What a subclass hears of the pass; the base renderer works alone.
    virtual void DrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area);
    virtual void ItemRendered(HTMLItem* item, const Rect& area);
    virtual std::unique_ptr<HTMLRenderer> GetSubstate(int width);
    virtual void PageRendered(HTMLRenderer& renderer, HTMLGraphics& g, int page, bool isLastPage);
    // Asked after every line; True stops the layout without a last page report.
    virtual bool UserCancelled();

    int mAlignPadding = 4;
    bool mFormatForPrinter = false;

private:
    void BuildSafeBreakIndex(const HTMLItemList& items);
    void DropFloatsAbove();
    // For each item: whether it is a text run, holds right-to-left text, and stands in a
    // right-to-left paragraph.
    void BuildBidiIndex(const HTMLItemList& items);
    bool LineNeedsBidi(int first, int last) const;
    // Draws items[first..last] through a line buffer that places them in visual order.
    void DrawLineInVisualOrder(HTMLGraphics& g, const HTMLItemList& items, int first, int last,
                               const std::function<void(int, HTMLGraphics&)>& renderItem);

    int mTop = 0;
    bool mForceNewPage = false;
    // Formatted for pages, drawing and drawn rectangles are held back until the page is
    // final; a cell's renderer passes its rectangles to the renderer of its table.
    bool mHoldingBack = false;
    std::vector<std::pair<HTMLItem*, Rect>> mHeldRendered;
    HTMLRenderer* mNoteTo = nullptr;
    int mCurrentPageIndentLevel = 0;
    bool mReportsPages = true;
    // For each item, the index of the nearest safe page break at or before it, or -1.
    std::vector<int> mPrevSafeBreak;
    const HTMLItemList* mIndexedItems = nullptr;
    enum BidiFlag : unsigned char { kTextRun = 1, kHoldsRightToLeft = 2, kRightToLeftParagraph = 4 };
    std::vector<unsigned char> mBidi;
    // While a line is drawn in visual order, the areas its items report wait in its buffer.
    LineBuffer* mLine = nullptr;
};
