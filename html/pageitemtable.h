#pragma once

#include "html/htmlitem.h"

#include <memory>
#include <vector>

class PITableCell;

// A grid of cells with equal column widths and grey rules, drawn in one piece on a line
// of its own.
class PageItemTable final : public HTMLItem
{
public:
    PageItemTable();
    ~PageItemTable() override;

    int MinWidth() override { return mCols * 32; }
    int MaxWidth() override { return 1000; }
    bool IsLineItem() override { return false; }
    int LineHeight() override { return mRenderedHeight; }
    bool BreaksLine() override { return true; }
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;

    // Stores the cell at (row, column), counted from 0, growing the grid as needed and
    // replacing a cell already there. A position outside the grid's bounds (negative, or
    // beyond kMaxRows / kMaxColumns) drops the cell.
    void SetCell(int row, int column, std::unique_ptr<PITableCell> cell);
    PITableCell* Cell(int row, int column) const;

    static constexpr int kMaxRows = 10000;
    static constexpr int kMaxColumns = 100;

    std::vector<std::vector<std::unique_ptr<PITableCell>>> mCells;
    int mRows = 1;
    int mCols = 1;
    int mRenderedHeight = 32;
};
