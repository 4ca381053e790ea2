#include "html/pageitemflow.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"

#include <algorithm>

int PageItemFlow::MinWidth()
{
    return std::min(mRenderWidthLeft, 32);
}

int PageItemFlow::MaxWidth()
{
    return mRenderWidthLeft;
}

int PageItemFlow::Height(int width)
{
    if (width <= 0)
        return 0;
    const int lines = mContentWidth / width + (mContentWidth % width != 0 ? 1 : 0);
    return LineHeight() * lines;
}

void PageItemFlow::Reset()
{
    HTMLItem::Reset();
    mRenderWidthLeft = mContentWidth;
}

int PageItemFlow::RenderPosition()
{
    return mContentWidth - mRenderWidthLeft;
}

void PageItemFlow::ResumeAt(int position)
{
    mRenderWidthLeft = mContentWidth - position;
}

void PageItemFlow::PrepareToRender(HTMLGraphics& g)
{
    g.SetForeColor(QColor(255, 100, 100));
}

void PageItemFlow::DrawContentLine(HTMLGraphics& g, const Rect& rect, bool)
{
    g.DrawRect(rect.left, rect.top, rect.width - 1, rect.height - 1);
    mRenderWidthLeft -= rect.width;
}

void PageItemFlow::Render(HTMLGraphics& g, HTMLRenderer& r)
{
    PrepareToRender(g);
    Rect rect;
    rect.height = r.mLineHeight;
    const int left = r.LeftMargin(r.mLineHeight);
    if (r.mCursorX < left)
        r.mCursorX = left;
    rect.top = r.mCursorY;
    rect.left = r.mCursorX;
    rect.width = r.RightMargin(r.mLineHeight) - rect.left;
    if (mRenderWidthLeft < rect.width) {
        rect.width = mRenderWidthLeft + 1;
        DrawContentLine(g, rect, r.mDebug);
        r.mCursorX = rect.Right();
        mDone = true;
    } else {
        DrawContentLine(g, rect, r.mDebug);
        r.mCursorY = rect.Bottom();
        r.mCursorX = r.LeftMargin(r.mLineHeight);
        // The piece took the whole rest: the run ends here rather than with an empty line.
        if (mRenderWidthLeft <= 0)
            mDone = true;
    }
    r.NoteItemRendered(this, rect);
}
