#include "html/pageitemseparator.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"

void PageItemSeparator::Render(HTMLGraphics& g, HTMLRenderer& r)
{
    const int s = mBreakSize;
    r.mCursorX = r.LeftMargin(s);
    const int length = r.RightMargin(s) - r.mCursorX - 20;
    r.mCursorY += s;
    const int x = r.mCursorX + 10;
    const int y = r.mCursorY - s / 2;
    g.SetForeColor(QColor(255, 255, 255));
    g.DrawLine(x, y + 1, x + length, y + 1);
    g.DrawLine(x + length, y + 1, x + length, y);
    g.SetForeColor(QColor(100, 100, 100));
    g.DrawLine(x, y, x + length, y);
    g.DrawLine(x, y, x, y + 1);
    mDone = true;
}
