#include "html/pageitembreak.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"

using namespace Qt::StringLiterals;

void PageItemBreak::Render(HTMLGraphics& g, HTMLRenderer& r)
{
    if (r.mDebug) {
        g.SetForeColor(QColor(200, 200, 200));
        g.DrawString(u"\u00AC"_s, r.mCursorX, r.mCursorY + g.TextAscent());
    }
    r.mCursorY += mBreakSize;
    r.mCursorX = r.LeftMargin(0);
    mDone = true;
}
