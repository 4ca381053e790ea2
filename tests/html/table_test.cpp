// Tables: the grid, its rules and the layout of its cells (fixed metrics).
#include "fakegraphics.h"
#include "layouthelpers.h"

#include "html/pageitemtable.h"
#include "html/pageitemtext.h"
#include "html/pitablecell.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lays html out on a screen page 504 wide (table edges at 14 and 494).
FakeGraphics DrawTable(const QString& html, RecordingRenderer* renderer = nullptr)
{
    TestHolder holder;
    ParseInto(holder, html);
    FakeGraphics g;
    RecordingRenderer own(504, 1000, 0, 0, false);
    RecordingRenderer& r = renderer ? *renderer : own;
    LayOut(r, g, holder.mItems);
    return g;
}

std::vector<int> VerticalRuleXs(const FakeGraphics& g)
{
    std::vector<int> xs;
    for (const auto& l : g.mLines)
        if (l.x1 == l.x2 && l.y1 == 10)
            xs.push_back(l.x1);
    return xs;
}

} // namespace

TEST(TableTest, SetCellGrowsTheGridAndKeepsCells)
{
    PageItemTable table;
    auto a = std::make_unique<PITableCell>(u"a"_s);
    auto b = std::make_unique<PITableCell>(u"b"_s);
    auto c = std::make_unique<PITableCell>(u"c"_s);
    PITableCell* pa = a.get();
    PITableCell* pc = c.get();
    table.SetCell(0, 0, std::move(a));
    table.SetCell(0, 1, std::move(b));
    table.SetCell(1, 0, std::move(c));
    EXPECT_EQ(table.mRows, 2);
    EXPECT_EQ(table.mCols, 2);
    EXPECT_EQ(table.Cell(0, 0), pa);
    EXPECT_EQ(table.Cell(1, 0), pc);
    EXPECT_EQ(table.Cell(1, 1), nullptr);
    // Positions outside the grid's bounds are dropped, never used as indexes.
    table.SetCell(-1, 0, std::make_unique<PITableCell>());
    table.SetCell(0, PageItemTable::kMaxColumns, std::make_unique<PITableCell>());
    EXPECT_EQ(table.mRows, 2);
    EXPECT_EQ(table.mCols, 2);
}

TEST(TableTest, ColumnsShareTheWidthBetweenTheInsetEdges)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics two = DrawTable(u"<table><tr><td>a</td><td>b</td></tr></table>"_s);
    EXPECT_EQ(VerticalRuleXs(two), (std::vector<int>{14, 254, 494}));
    const FakeGraphics three = DrawTable(u"<table><tr><td>a</td><td>b</td><td>c</td></tr></table>"_s);
    EXPECT_EQ(VerticalRuleXs(three), (std::vector<int>{14, 174, 334, 494}));
    // Cell content starts at the row's top rule, 4 units right of the column's left rule.
    const auto* b = two.Find(u"b"_s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 254 + 4);
    EXPECT_EQ(b->baseline, 10 + 16);
}

TEST(TableTest, EmptyRowIsTwelveHighAndTheCursorEndsBelowTheFrame)
{
    ScopedFakeMeasuring measuring;
    RecordingRenderer r(504, 1000, 0, 0, false);
    const FakeGraphics g = DrawTable(u"<table><tr></tr></table>"_s, &r);
    EXPECT_EQ(r.Bottom(), 32);
    std::vector<int> horizontal;
    for (const auto& l : g.mLines)
        if (l.y1 == l.y2)
            horizontal.push_back(l.y1);
    EXPECT_EQ(horizontal, (std::vector<int>{10, 22}));
}

TEST(TableTest, RowIsAsHighAsItsTallestCell)
{
    ScopedFakeMeasuring measuring;
    // Columns are 240 wide (236 between margins): three words a line, eight words on three lines.
    const QString words = u"abcdefghi "_s.repeated(8);
    RecordingRenderer r(504, 1000, 0, 0, false);
    const FakeGraphics g = DrawTable(u"<table><tr><td>"_s + words + u"</td><td>x</td></tr><tr><td>y</td></tr></table>"_s, &r);
    ASSERT_NE(g.Find(u"x"_s), nullptr);
    EXPECT_EQ(g.Find(u"x"_s)->baseline, 26);
    EXPECT_EQ(g.Find(u"y"_s)->baseline, 10 + 48 + 16);
    EXPECT_EQ(r.Bottom(), 10 + 48 + 16 + 10);
}

TEST(TableTest, HeaderCellsAreBoldAndCentredAndAlignIsHonoured)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = DrawTable(u"<b>out<table><tr><th>head</th><td align=\"right\">r</td><td>plain</td></tr></table>"_s);
    const auto* head = g.Find(u"head"_s);
    const auto* right = g.Find(u"r"_s);
    const auto* plain = g.Find(u"plain"_s);
    ASSERT_TRUE(head && right && plain);
    EXPECT_TRUE(head->bold);
    EXPECT_FALSE(plain->bold); // the style around the table does not reach into its cells
    // Columns are 160 wide: "head" (24) is centred, "r" (6) right-aligned.
    EXPECT_EQ(head->x, 14 + (160 - 24 - 4) / 2);
    EXPECT_EQ(right->x, 174 + (156 - 6 - 4));
}

TEST(TableTest, CellBeforeAnyRowBelongsToAnImplicitFirstRow)
{
    TestHolder holder;
    ParseInto(holder, u"<table><td>a</td><tr><td>b</td></table>"_s);
    auto* table = holder.At<PageItemTable>(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mRows, 2);
    ASSERT_NE(table->Cell(0, 0), nullptr);
    ASSERT_NE(table->Cell(1, 0), nullptr);
    EXPECT_EQ(table->Cell(1, 0)->mPageItems[0]->Text(), u"b"_s);
}

TEST(TableTest, NestingIsBoundedAndDeeperContentIsText)
{
    QString html = u"deep"_s;
    for (int n = 0; n < 40; ++n)
        html = u"<table><tr><td>"_s + html + u"</td></tr></table>"_s;
    TestHolder holder;
    ParseInto(holder, html);
    int depth = 0;
    const HTMLItemList* items = &holder.mItems;
    QString innerText;
    for (;;) {
        PageItemTable* table = items->empty() ? nullptr : dynamic_cast<PageItemTable*>((*items)[0].get());
        if (!table) {
            for (const auto& item : *items)
                innerText += item->Text();
            break;
        }
        ++depth;
        ASSERT_NE(table->Cell(0, 0), nullptr);
        items = &table->Cell(0, 0)->mPageItems;
    }
    EXPECT_EQ(depth, HTMLParser::kMaxCellNesting);
    EXPECT_TRUE(innerText.contains(u"deep"_s));
}
