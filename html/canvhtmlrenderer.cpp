#include "html/canvhtmlrenderer.h"

#include "html/htmlcanvas.h"

CanvHTMLRenderer::CanvHTMLRenderer(HTMLCanvas& owner, int pageWidth, int printableHeight, int headerHeight,
                                   int footerHeight, bool formatForPrinter)
    : HTMLRenderer(pageWidth, printableHeight, headerHeight, footerHeight, formatForPrinter), mOwner(owner)
{
}

void CanvHTMLRenderer::DrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area)
{
    mOwner.InvokeDrawCustomItem(g, item, value, area);
}

void CanvHTMLRenderer::ItemRendered(HTMLItem* item, const Rect& area)
{
    mOwner.ItemRendered(item, area);
}

std::unique_ptr<HTMLRenderer> CanvHTMLRenderer::GetSubstate(int width)
{
    return std::make_unique<CanvHTMLRenderer>(mOwner, width, mPrintableHeight, 0, 0, false);
}

void CanvHTMLRenderer::PageRendered(HTMLRenderer& renderer, HTMLGraphics& g, int page, bool isLastPage)
{
    mOwner.PageRendered(renderer, g, page, isLastPage);
}

bool CanvHTMLRenderer::UserCancelled()
{
    return mOwner.LayoutCancelRequested();
}
