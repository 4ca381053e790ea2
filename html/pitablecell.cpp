#include "html/pitablecell.h"

#include "html/htmlrenderer.h"
#include "html/pageitemtext.h"

PITableCell::PITableCell(const QString& text)
{
    AddPageItem(std::make_unique<PageItemText>(text));
}

void PITableCell::AddPageItem(std::unique_ptr<HTMLItem> item)
{
    mPageItems.push_back(std::move(item));
}

HTMLItem* PITableCell::GetLastPageItem()
{
    return mPageItems.empty() ? nullptr : mPageItems.back().get();
}

int PITableCell::Render(HTMLGraphics& g, HTMLRenderer& r, int x, int y, int width)
{
    std::unique_ptr<HTMLRenderer> sub = r.Substate(width);
    sub->SetOrigin(x, y);
    sub->mAlignment = mAlignment;
    sub->Render(g, mPageItems, 0);
    return sub->Bottom() - y;
}
