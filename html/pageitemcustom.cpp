#include "html/pageitemcustom.h"

#include "html/htmlrenderer.h"

PageItemCustom::PageItemCustom() : PageItemRect(64, 64)
{
    mInline = true;
}

void PageItemCustom::DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer& r)
{
    r.InvokeDrawCustomItem(g, this, mData, rect);
}
