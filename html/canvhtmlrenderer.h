#pragma once

#include "html/htmlrenderer.h"

class HTMLCanvas;

// A renderer bound to one HTML view: drawn rectangles, custom boxes and pages reach the
// view, also from the sub-renderers of table cells.
class CanvHTMLRenderer final : public HTMLRenderer
{
public:
    CanvHTMLRenderer(HTMLCanvas& owner, int pageWidth, int printableHeight, int headerHeight,
                     int footerHeight, bool formatForPrinter);

protected:
    void DrawCustomItem(HTMLGraphics& g, HTMLItem* item, const QVariant& value, const Rect& area) override;
    void ItemRendered(HTMLItem* item, const Rect& area) override;
    std::unique_ptr<HTMLRenderer> GetSubstate(int width) override;
    void PageRendered(HTMLRenderer& renderer, HTMLGraphics& g, int page, bool isLastPage) override;
    bool UserCancelled() override;

    HTMLCanvas& mOwner;
};
