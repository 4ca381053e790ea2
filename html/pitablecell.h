#pragma once

#include "html/htmlitem.h"
#include "html/htmlitemholder.h"

class HTMLGraphics;
class HTMLRenderer;

// One cell of a table: its own item list, laid out by a sub-renderer of the cell's width.
class PITableCell final : public HTMLItemHolder
{
public:
    PITableCell() = default;
    // A cell holding one 12-point text run.
    explicit PITableCell(const QString& text);

    void AddPageItem(std::unique_ptr<HTMLItem> item) override;
    HTMLItem* GetLastPageItem() override;
    void RecordHTMLParsingProgress(int, int) override {}

    // Lays the content out in width units from (x, y); returns the height it took.
    int Render(HTMLGraphics& g, HTMLRenderer& r, int x, int y, int width);

    HTMLItemList mPageItems;
    int mAlignment = 0;
};
