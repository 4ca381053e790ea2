#include "html/htmlrenderer.h"

#include "html/htmlgraphics.h"
#include "html/linebuffer.h"
#include "html/pagebuffer.h"
#include "html/pageitemtext.h"
#include "html/safepagebreak.h"

#include <QLoggingCategory>
#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcHtmlLayout, "veltrane.html.layout", QtInfoMsg)

HTMLRenderer::HTMLRenderer(int pageWidth, int printableHeight, int headerHeight, int footerHeight,
                           bool formatForPrinter)
    : mCursorY(headerHeight),
      mPageWidth(pageWidth),
      mPrintableHeight(printableHeight),
      mHeaderHeight(headerHeight),
      mFooterHeight(footerHeight),
      mFormatForPrinter(formatForPrinter)
{
}

HTMLRenderer::~HTMLRenderer() = default;

int HTMLRenderer::LeftMargin(int height) const
{
    const int indent = mAlignment == 0 && !mRightToLeft ? mAlignPadding + 20 * mIndentLevel : 0;
    int result = mPageLeft + indent;
    for (const Rect& r : mLeftRects) {
        if (r.top < mCursorY + height && r.Bottom() > mCursorY)
            result = std::max(result, r.Right() + indent);
    }
    return result;
}

int HTMLRenderer::RightMargin(int height) const
{
    // A right-to-left paragraph is indented from the right.
    int pad = mAlignment == 2 ? mAlignPadding : 0;
    if (mAlignment == 0 && mRightToLeft)
        pad = mAlignPadding + 20 * mIndentLevel;
    int result = mPageLeft + mPageWidth - pad;
    for (const Rect& r : mRightRects) {
        if (r.top < mCursorY + height && r.Bottom() > mCursorY)
            result = std::min(result, r.left - pad);
    }
    return result;
}

int HTMLRenderer::Bottom() const
{
    int result = mCursorY;
    for (const Rect& r : mLeftRects)
        result = std::max(result, r.Bottom());
    for (const Rect& r : mRightRects)
        result = std::max(result, r.Bottom());
    return result;
}

void HTMLRenderer::SetOrigin(int x, int y)
{
    mPageLeft = x;
    mPageTop = y;
    mTop = y;
    mCursorX = x;
    mCursorY = y + mHeaderHeight;
}

void HTMLRenderer::InvokeDrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area)
{
    DrawCustomItem(g, item, value, area);
}

void HTMLRenderer::NoteItemRendered(HTMLItem* item, const Rect& area)
{
    if (mLine)
        mLine->NoteArea(item, area);
    else if (mNoteTo)
        mNoteTo->NoteItemRendered(item, area);
    else if (mHoldingBack)
        mHeldRendered.push_back({item, area});
    else
        ItemRendered(item, area);
}

std::unique_ptr<HTMLRenderer> HTMLRenderer::Substate(int width)
{
    std::unique_ptr<HTMLRenderer> sub = GetSubstate(width);
    if (!sub)
        sub = std::make_unique<HTMLRenderer>(width, mPrintableHeight, 0, 0, false);
    // A cell is laid out in one piece inside its table's line: it neither breaks pages
    // nor reports them, which is the top renderer's task alone.
    sub->mFormatForPrinter = false;
    sub->mReportsPages = false;
    sub->mNoteTo = this;
    return sub;
}

void HTMLRenderer::HardReset(const HTMLItemList* items)
{
    if (items) {
        for (const auto& item : *items)
            item->HardReset();
    }
    mCurrentPage = 0;
    mIndentLevel = 0;
    mRightToLeft = false;
    mCurrentPageIndentLevel = 0;
}

void HTMLRenderer::DrawBackground(HTMLGraphics& g, bool fromTop)
{
    int y;
    if (g.IsPrinter())
        y = GetBaseCursorY();
    else
        y = fromTop ? 0 : GetBaseCursorY() + mCurrentPage * mPrintableHeight;
    if (mUseBackgroundColor) {
        const QColor previous = g.ForeColor();
        g.SetForeColor(mBackgroundColor);
        g.FillRect(0, y, g.Width(), mPrintableHeight);
        g.SetForeColor(previous);
    } else if (mEraseBackground) {
        g.ClearRect(0, y, g.Width(), mPrintableHeight);
    }
}

void HTMLRenderer::BuildSafeBreakIndex(const HTMLItemList& items)
{
    mPrevSafeBreak.resize(items.size());
    int last = -1;
    for (size_t k = 0; k < items.size(); ++k) {
        if (dynamic_cast<SafePageBreak*>(items[k].get()))
            last = int(k);
        mPrevSafeBreak[k] = last;
    }
    mIndexedItems = &items;
}

bool HTMLRenderer::ActivateSafePageBreakItem(const HTMLItemList& items, int index, int page)
{
    if (items.empty())
        return false;
    if (mIndexedItems != &items || mPrevSafeBreak.size() != items.size())
        BuildSafeBreakIndex(items);
    int k = std::min(index, int(items.size()) - 1);
    k = k >= 0 ? mPrevSafeBreak[k] : -1;
    while (k >= 0) {
        auto* spb = static_cast<SafePageBreak*>(items[k].get());
        if (spb->OnPage() == page)
            return spb->Activate();
        if (spb->OnPage() < page)
            return false;
        k = k > 0 ? mPrevSafeBreak[k - 1] : -1;
    }
    return false;
}

void HTMLRenderer::BuildBidiIndex(const HTMLItemList& items)
{
    mBidi.assign(items.size(), 0);
    size_t first = 0;
    while (first < items.size()) {
        // A paragraph runs up to the next item that breaks the line; it takes the
        // direction of its first strong character, as in the editor.
        size_t end = first;
        bool rightToLeft = false;
        bool decided = false;
        for (; end < items.size() && (end == first || !items[end]->BreaksLine()); ++end) {
            if (auto* run = dynamic_cast<PageItemText*>(items[end].get())) {
                mBidi[end] |= kTextRun | (run->HasRightToLeft() ? kHoldsRightToLeft : 0);
                if (!decided && run->FirstStrong() != Bidi::Direction::Neutral) {
                    decided = true;
                    rightToLeft = run->FirstStrong() == Bidi::Direction::RightToLeft;
                }
            }
        }
        if (rightToLeft) {
            for (size_t k = first; k < end; ++k)
                mBidi[k] |= kRightToLeftParagraph;
        }
        first = end;
    }
}

bool HTMLRenderer::LineNeedsBidi(int first, int last) const
{
    if (mBidi[size_t(first)] & kRightToLeftParagraph)
        return true;
    for (int k = first; k <= last; ++k) {
        if (mBidi[size_t(k)] & kHoldsRightToLeft)
            return true;
    }
    return false;
}

void HTMLRenderer::DrawLineInVisualOrder(HTMLGraphics& g, const HTMLItemList& items, int first, int last,
                                         const std::function<void(int, HTMLGraphics&)>& renderItem)
{
    const int right = RightMargin(mLineHeight);
    LineBuffer line(g);
    mLine = &line;
    for (int k = first; k <= last; ++k) {
        if (!items[k]->mDone) {
            line.BeginPiece(items[k].get(), (mBidi[size_t(k)] & kTextRun) != 0);
            renderItem(k, line);
        }
    }
    mLine = nullptr;
    // A right-to-left paragraph starts at the right, as a left-to-right one at the left.
    const bool fromRight = mRightToLeft && mAlignment == 0;
    for (const auto& [item, area] : line.Flush(mRightToLeft, fromRight ? std::optional<int>(right) : std::nullopt))
        NoteItemRendered(item, area);
}

void HTMLRenderer::DropFloatsAbove()
{
    // The cursor only moves down within a pass, so a float that ends above it can
    // narrow no later line; dropping it keeps long documents linear.
    auto above = [this](const Rect& r) { return r.Bottom() <= mCursorY; };
    mLeftRects.erase(std::remove_if(mLeftRects.begin(), mLeftRects.end(), above), mLeftRects.end());
    mRightRects.erase(std::remove_if(mRightRects.begin(), mRightRects.end(), above), mRightRects.end());
}

void HTMLRenderer::Render(HTMLGraphics& target, const HTMLItemList& items, int first)
{
    if (mPageWidth <= 0 || (mFormatForPrinter && ContentHeight() <= 0))
        return;
    const int count = int(items.size());
    if (first < 0)
        first = 0;
    BuildSafeBreakIndex(items);
    BuildBidiIndex(items);

    std::optional<PageBuffer> buffer;
    if (mFormatForPrinter)
        buffer.emplace(target);
    HTMLGraphics& g = buffer ? static_cast<HTMLGraphics&>(*buffer) : target;
    mHoldingBack = buffer.has_value();
    mHeldRendered.clear();
    const auto releasePage = [&] {
        if (buffer)
            buffer->Flush();
        for (const auto& [item, area] : mHeldRendered)
            ItemRendered(item, area);
        mHeldRendered.clear();
    };

    const bool printer = target.IsPrinter();
    int pageFirst = first;
    // Items past this index are untouched since their last Reset.
    int touchedEnd = count - 1;
    int fittingWidth = 0;
    // Where the current page began: the alignment, and how far each item from its first
    // one had been drawn (the run cut at the foot of the page before, a float drawn while
    // the page's first line was gathered), so that laying the page out again neither
    // draws again what an earlier page holds nor loses the alignment in force.
    struct ItemMark {
        bool done;
        int position;
    };
    std::vector<ItemMark> pageMarks;
    int pageAlignment = mAlignment;

    for (;;) {
        // (Re)start the current page from its first item.
        mCursorY = printer ? GetBaseCursorY() : GetBaseCursorY() + mCurrentPage * mPrintableHeight;
        int pageStartY = mCursorY;
        mAlignment = pageAlignment;
        const bool entryAligned = mAlignment == 1 || mAlignment == 2;
        for (int k = touchedEnd; k >= pageFirst; --k)
            items[k]->Reset();
        touchedEnd = pageFirst - 1;
        for (const ItemMark& mark : pageMarks) {
            HTMLItem* item = items[++touchedEnd].get();
            item->ResumeAt(mark.position);
            item->mDone = mark.done;
        }
        mIndentLevel = mCurrentPageIndentLevel;
        mCursorX = LeftMargin(0);
        mLeftRects.clear();
        mRightRects.clear();
        fittingWidth = 0;

        auto renderItemOn = [&](int k, HTMLGraphics& on) {
            touchedEnd = std::max(touchedEnd, k);
            items[k]->Render(on, *this);
        };
        auto renderItem = [&](int k) { renderItemOn(k, g); };

        int i = pageFirst;
        bool relayout = false;
        while (!relayout) {
            if (i >= count) {
                releasePage();
                if (mReportsPages) {
                    PageRendered(*this, target, mCurrentPage, true);
                    qCDebug(lcHtmlLayout) << "page count" << mCurrentPage;
                }
                return;
            }

            // The margins of the line depend on its paragraph's direction.
            const bool rightToLeft = (mBidi[size_t(i)] & kRightToLeftParagraph) != 0;
            if (rightToLeft != mRightToLeft) {
                mRightToLeft = rightToLeft;
                mCursorX = LeftMargin(0);
            }

            // Gather the line.
            int lineHeight = items[i]->IsLineItem() ? items[i]->LineHeight() : 0;
            int used = 0;
            int available = 0;
            int j = i;
            for (; j < count; ++j) {
                HTMLItem* item = items[j].get();
                available = RightMargin(lineHeight) - LeftMargin(lineHeight);
                if (item->BreaksLine() || available < used + item->MinWidth()) {
                    if (j > i)
                        --j;
                    break;
                }
                if (!item->IsLineItem()) {
                    if (!item->mDone)
                        renderItem(j);
                    continue;
                }
                lineHeight = std::max(lineHeight, item->LineHeight());
                if (available < used + item->MaxWidth()) {
                    if (entryAligned)
                        fittingWidth = used + item->WidthThatFits(available - used);
                    break;
                }
                used += item->MaxWidth();
                fittingWidth = used;
            }
            if (j >= count)
                j = count - 1;

            // Paginate. The first line of a page always stays on it, so that no page is
            // left blank.
            if (mFormatForPrinter) {
                bool newPage = false;
                if (mCursorY != pageStartY) {
                    // Every page is measured from its own top, on the screen too, so that
                    // stacked pages do not shrink page by page, and by one rule, so that
                    // the screen shows the printed page breaks: a line that ends exactly
                    // at the bottom stays on its page.
                    const int reach = (mCursorY - pageStartY) + lineHeight;
                    if (ContentHeight() < reach) {
                        if (ActivateSafePageBreakItem(items, i, mCurrentPage)) {
                            mForceNewPage = false;
                            buffer->Discard();
                            mHeldRendered.clear();
                            relayout = true;
                            continue;
                        }
                        newPage = true;
                    } else if (mForceNewPage) {
                        newPage = true;
                    }
                }
                if (newPage) {
                    releasePage();
                    if (mReportsPages)
                        PageRendered(*this, target, mCurrentPage, false);
                    if (printer) {
                        target.NextPage();
                        mCursorY = GetBaseCursorY();
                        // Floats belong to the paper they were drawn on.
                        mLeftRects.clear();
                        mRightRects.clear();
                        mCursorX = LeftMargin(0);
                    } else {
                        mCursorY = GetBaseCursorY() + (mCurrentPage + 1) * mPrintableHeight;
                    }
                    pageStartY = mCursorY;
                    pageFirst = i;
                    pageMarks.clear();
                    for (int k = i; k <= touchedEnd; ++k)
                        pageMarks.push_back({items[k]->mDone, items[k]->RenderPosition()});
                    pageAlignment = mAlignment;
                    mCurrentPageIndentLevel = mIndentLevel;
                    ++mCurrentPage;
                }
                mForceNewPage = false;
            }

            // Align.
            if (mAlignment == 2)
                mCursorX += available - fittingWidth - mAlignPadding;
            else if (mAlignment == 1)
                mCursorX += (available - fittingWidth - mAlignPadding) / 2;

            // Draw the line.
            int lineBottom = mCursorY + lineHeight;
            mLineHeight = lineHeight;
            if (LineNeedsBidi(i, j)) {
                DrawLineInVisualOrder(g, items, i, j, [&](int k, HTMLGraphics& on) {
                    renderItemOn(k, on);
                    lineBottom = std::max(lineBottom, mCursorY);
                });
            } else {
                for (int k = i; k <= j; ++k) {
                    if (!items[k]->mDone) {
                        renderItem(k);
                        lineBottom = std::max(lineBottom, mCursorY);
                    }
                }
            }

            // Advance.
            i = items[j]->mDone ? j + 1 : j;
            mCursorY = lineBottom;
            mCursorX = LeftMargin(0);
            DropFloatsAbove();
            if (UserCancelled()) {
                releasePage();
                return;
            }
        }
    }
}

void HTMLRenderer::DrawCustomItem(HTMLGraphics&, HTMLItem*, const QVariant&, const Rect&) {}

void HTMLRenderer::ItemRendered(HTMLItem*, const Rect&) {}

std::unique_ptr<HTMLRenderer> HTMLRenderer::GetSubstate(int)
{
    return nullptr;
}

void HTMLRenderer::PageRendered(HTMLRenderer&, HTMLGraphics&, int, bool) {}

bool HTMLRenderer::UserCancelled()
{
    return false;
}
