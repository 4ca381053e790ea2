#include "html/pageitemrect.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"

using namespace Qt::StringLiterals;

namespace {

void DrawCrossedFrame(HTMLGraphics& g, const Rect& rect)
{
    g.DrawRect(rect.left, rect.top, rect.width - 1, rect.height - 1);
    g.DrawLine(rect.left, rect.top, rect.Right() - 1, rect.Bottom() - 1);
    g.DrawLine(rect.left, rect.Bottom() - 1, rect.Right() - 1, rect.top);
}

} // namespace

PageItemRect::PageItemRect(int width, int height)
    : mWidth(width),
      mHeight(height),
      mAltText(u"("_s + QString::number(width) + u"x"_s + QString::number(height) + u" item)"_s)
{
}

void PageItemRect::Render(HTMLGraphics& g, HTMLRenderer& r)
{
    Rect rect(0, r.mCursorY, mWidth, mHeight);
    if (mInline) {
        rect.left = r.mCursorX;
    } else if (mAlign == 0) {
        rect.left = r.LeftMargin(mHeight);
        r.mLeftRects.push_back(rect);
    } else {
        rect.left = r.RightMargin(mHeight) - mWidth;
        r.mRightRects.push_back(rect);
    }
    DrawContent(g, rect, r);
    r.NoteItemRendered(this, rect);
    if (mInline)
        r.mCursorX = rect.Right();
    mDone = true;
}

void PageItemRect::DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer&)
{
    g.SetForeColor(QColor(100, 100, 255));
    DrawCrossedFrame(g, rect);
}
