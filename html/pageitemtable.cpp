#include "html/pageitemtable.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/pitablecell.h"

#include <algorithm>

PageItemTable::PageItemTable()
{
    mCells.resize(1);
    mCells[0].resize(1);
}

PageItemTable::~PageItemTable() = default;

void PageItemTable::SetCell(int row, int column, std::unique_ptr<PITableCell> cell)
{
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns)
        return;
    if (row >= mRows || column >= mCols) {
        mRows = std::max(mRows, row + 1);
        mCols = std::max(mCols, column + 1);
        mCells.resize(mRows);
        for (auto& cells : mCells)
            cells.resize(mCols);
    }
    mCells[row][column] = std::move(cell);
}

PITableCell* PageItemTable::Cell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= mRows || column >= mCols)
        return nullptr;
    return mCells[row][column].get();
}

void PageItemTable::Render(HTMLGraphics& g, HTMLRenderer& r)
{
    const QColor rules(100, 100, 100);
    const int leftEdge = r.LeftMargin(300) + 10;
    const int rightEdge = r.RightMargin(300) - 10;
    const int columnWidth = int(double(rightEdge - leftEdge) / mCols);

    g.SetForeColor(rules);
    int y = r.mCursorY + 10;
    g.DrawLine(leftEdge, y, rightEdge, y);
    for (int row = 0; row < mRows; ++row) {
        int rowHeight = 12;
        int x = leftEdge;
        for (int col = 0; col < mCols; ++col) {
            if (PITableCell* cell = mCells[row][col].get())
                rowHeight = std::max(rowHeight, cell->Render(g, r, x, y, columnWidth));
            x += columnWidth;
        }
        g.SetForeColor(rules);
        x = leftEdge;
        for (int col = 0; col < mCols; ++col) {
            g.DrawLine(x, y, x, y + rowHeight);
            x += columnWidth;
        }
        g.DrawLine(rightEdge, y, rightEdge, y + rowHeight);
        y += rowHeight;
        g.DrawLine(leftEdge, y, rightEdge, y);
    }
    mRenderedHeight = y - r.mCursorY + 10;
    r.mCursorY = y + 10;
    r.mCursorX = r.LeftMargin(0);
    mDone = true;
}
