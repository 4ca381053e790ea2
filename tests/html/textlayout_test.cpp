// Line breaking, text runs, alignment, indentation and breaks, with fixed metrics:
// at 12 points a character is 6 units wide and a line 16 units high.
#include "fakegraphics.h"
#include "layouthelpers.h"

#include "html/measuregraphics.h"
#include "html/pageitemalign.h"
#include "html/pageitembreak.h"
#include "html/pageitemindent.h"
#include "html/pageitemseparator.h"
#include "html/pageitemtext.h"
#include "html/rect.h"
#include "tests/support/fakeapp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

HTMLItemList Items(std::vector<HTMLItem*> raw)
{
    HTMLItemList items;
    for (HTMLItem* item : raw)
        items.emplace_back(item);
    return items;
}

// Lays items out on one endless screen page whose lines have 100 units between margins.
FakeGraphics Draw(const HTMLItemList& items, int alignment = 0, int width = 104)
{
    FakeGraphics g;
    RecordingRenderer r(width, 1000, 0, 0, false);
    r.mAlignment = alignment;
    LayOut(r, g, items);
    return g;
}

} // namespace

TEST(RectTest, ContainsLeftAndTopEdgesOnly)
{
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(39, 59));
    EXPECT_FALSE(r.Contains(40, 20));
    EXPECT_FALSE(r.Contains(10, 60));
    EXPECT_FALSE(r.Contains(9, 20));
    EXPECT_FALSE(r.Contains(10, 19));
    EXPECT_FALSE(Rect(0, 0, 0, 5).Contains(0, 0));
}

TEST(HTMLItemTest, WidthThatFitsIsBoundedByMaxWidth)
{
    HTMLItem item;
    EXPECT_EQ(item.WidthThatFits(1000), 512);
    EXPECT_EQ(item.WidthThatFits(100), 100);
}

TEST(TextRunTest, BreaksAfterTheLastBlankThatFits)
{
    ScopedFakeMeasuring measuring;
    // "aaaaaaaaa " is 60 wide, "aaaaaaaaa bbbbbbbb " 114: the line of 100 ends at the first blank.
    const FakeGraphics g = Draw(Items({new PageItemText(u"aaaaaaaaa bbbbbbbb cc"_s)}));
    ASSERT_EQ(g.mTexts.size(), 2u);
    EXPECT_EQ(g.mTexts[0].text, u"aaaaaaaaa "_s);
    EXPECT_EQ(g.mTexts[0].x, 4);
    EXPECT_EQ(g.mTexts[0].baseline, 16);
    EXPECT_EQ(g.mTexts[1].text, u"bbbbbbbb cc"_s);
    EXPECT_EQ(g.mTexts[1].x, 4);
    EXPECT_EQ(g.mTexts[1].baseline, 32);
}

TEST(TextRunTest, CutsAWordWiderThanTheLineBetweenCharacters)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics wide = Draw(Items({new PageItemText(u"abcdefghijklmnopqrstuvwxyz"_s)}));
    EXPECT_EQ(wide.Joined(), u"abcdefghijklmnop|qrstuvwxyz|"_s);

    // A line narrower than one character still takes one character.
    const FakeGraphics narrow = Draw(Items({new PageItemText(u"abc"_s)}), 0, 7);
    EXPECT_EQ(narrow.Joined(), u"a|b|c|"_s);
}

TEST(TextRunTest, RunsOnOneLineFollowEachOtherOneUnitApart)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = Draw(Items({new PageItemText(u"ab"_s), new PageItemText(u"cd"_s)}));
    ASSERT_EQ(g.mTexts.size(), 2u);
    EXPECT_EQ(g.mTexts[1].x, 4 + 12 + 1);
    EXPECT_EQ(g.mTexts[1].baseline, 16);
}

TEST(TextRunTest, EmptyRunIsOneUnitWideAndDone)
{
    ScopedFakeMeasuring measuring;
    FakeGraphics g;
    RecordingRenderer r(104, 1000, 0, 0, false);
    const HTMLItemList items = Items({new PageItemText(QString())});
    LayOut(r, g, items);
    ASSERT_EQ(r.mRendered.size(), 1u);
    EXPECT_EQ(r.mRendered[0].second.width, 1);
    EXPECT_TRUE(items[0]->mDone);
}

TEST(TextRunTest, MinWidthMeasuresTheFirstWordPlusHalfTheSize)
{
    ScopedFakeMeasuring measuring;
    PageItemText run(u"abc def"_s);
    EXPECT_EQ(run.MinWidth(), 24 + 6);
    run.textSize = 0; // the default size: 6 units a character, nothing added
    EXPECT_EQ(run.MinWidth(), 24);
    PageItemText word(u"abcdef"_s);
    EXPECT_EQ(word.MinWidth(), 36 + 6);
    // Once part of the run is drawn, the first word of what is left.
    run.textSize = 12;
    run.ResumeAt(4);
    EXPECT_EQ(run.MinWidth(), 18 + 6);
}

TEST(TextRunTest, WhatFollowsTheRestOfACutWordSharesItsLine)
{
    ScopedFakeMeasuring measuring;
    struct Piece { QString text; int baseline; };
    struct Case { const char* name; QStringList runs; std::vector<Piece> pieces; };
    // 16 characters fill a line of 100 units.
    const Case cases[] = {
        {"the run's own words", {u"abcdefghijklmnopqrstu vw"_s},
         {{u"abcdefghijklmnop"_s, 16}, {u"qrstu vw"_s, 32}}},
        {"the next run", {u"abcdefghijklmnopqrstu vw"_s, u"xy"_s},
         {{u"abcdefghijklmnop"_s, 16}, {u"qrstu vw"_s, 32}, {u"xy"_s, 32}}},
        {"a word over three lines", {u"abcdefghijklmnopABCDEFGHIJKLMNOPqr"_s, u"st "_s, u"uv"_s},
         {{u"abcdefghijklmnop"_s, 16}, {u"ABCDEFGHIJKLMNOP"_s, 32}, {u"qr"_s, 48}, {u"st "_s, 48}, {u"uv"_s, 48}}},
        {"a next run that does not fit", {u"abcdefghijklmnopqrstu"_s, u"vwxyzvwxyzvwxyz"_s},
         {{u"abcdefghijklmnop"_s, 16}, {u"qrstu"_s, 32}, {u"vwxyzvwxyzvwxyz"_s, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HTMLItem*> runs;
        for (const QString& text : c.runs)
            runs.push_back(new PageItemText(text));
        const FakeGraphics g = Draw(Items(runs));
        ASSERT_EQ(g.mTexts.size(), c.pieces.size()) << g.Joined().toStdString();
        for (size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_EQ(g.mTexts[k].text, c.pieces[k].text);
            EXPECT_EQ(g.mTexts[k].baseline, c.pieces[k].baseline) << g.mTexts[k].text.toStdString();
        }
    }
}

// The same with the font the tests install, through the parser: the styled words after the rest
// of a word cut across lines come on that rest's line.
TEST(TextRunTest, StyledWordsAfterACutWordShareItsLineInARealFont)
{
    const QString word = u"Pneumonoultramicroscopicsilicovolcanoconiosisforsure"_s;
    TestHolder holder;
    ParseInto(holder, u"<font face='DejaVu Sans' size='12'>"_s + word + u" then</font><b>these words</b>"_s);
    auto* run = holder.At<PageItemText>(0);
    auto* styled = holder.At<PageItemText>(1);
    ASSERT_TRUE(run && styled);
    ASSERT_EQ(styled->Text(), u"these words"_s);
    MeasureGraphics g(1000, 1000);
    run->SetupGraphics(g);
    const double wordWidth = g.StringWidth(word);
    const double thenWidth = g.StringWidth(u" then"_s);
    styled->SetupGraphics(g);
    const double styledWidth = g.StringWidth(styled->Text());
    // The word is cut once; what is left of it (a character more at most), " then" and the styled
    // words fit on its next line.
    const int width = int(wordWidth * 0.7);
    ASSERT_LT(wordWidth * 0.3 + 12 + thenWidth + styledWidth, width);

    RecordingRenderer r(width, 1000, 0, 0, false);
    LayOut(r, g, holder.mItems);
    std::vector<Rect> pieces;
    const Rect* firstStyled = nullptr;
    for (const auto& [item, area] : r.mRendered) {
        if (item == run)
            pieces.push_back(area);
        else if (item == styled && !firstStyled)
            firstStyled = &area;
    }
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(firstStyled);
    EXPECT_GT(pieces[1].top, pieces[0].top);
    EXPECT_EQ(firstStyled->top, pieces[1].top);
    EXPECT_GE(firstStyled->left, pieces[1].Right());
}

TEST(TextRunTest, TabsAndLineBreaksInsideARunAreBlanks)
{
    ScopedFakeMeasuring measuring;
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"tab", u"aaaaaaaaa\tbbbbbbbb\tcc"_s},
        {"line feed", u"aaaaaaaaa\nbbbbbbbb\ncc"_s},
        {"carriage return", u"aaaaaaaaa\rbbbbbbbb\rcc"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapped after the first of them as after a blank, and drawn as a blank.
        const FakeGraphics g = Draw(Items({new PageItemText(c.text)}));
        EXPECT_EQ(g.Joined(), u"aaaaaaaaa |bbbbbbbb cc|"_s);
        PageItemText run(c.text);
        EXPECT_EQ(run.MinWidth(), 60 + 6);
        EXPECT_EQ(run.Text(), c.text);
    }
}

TEST(TextRunTest, LineHeightDependsOnSizeOnly)
{
    ScopedFakeMeasuring measuring;
    PageItemText run(u"x"_s);
    run.textSize = 20;
    run.bold = true;
    run.textFont = u"Times"_s;
    EXPECT_EQ(run.LineHeight(), 24);
    run.textSize = 12;
    EXPECT_EQ(run.LineHeight(), 16);
}

TEST(AlignmentTest, CentredAndRightAlignedLinesAreShifted)
{
    ScopedFakeMeasuring measuring;
    struct Case { const char* name; int alignment; int x; };
    // "abcd" is 24 wide on a page 104 wide.
    const Case cases[] = {{"left", 0, 4}, {"centre", 1, (104 - 24 - 4) / 2}, {"right", 2, 100 - 24 - 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeGraphics g = Draw(Items({new PageItemText(u"abcd"_s)}), c.alignment);
        ASSERT_EQ(g.mTexts.size(), 1u);
        EXPECT_EQ(g.mTexts[0].x, c.x);
    }
}

TEST(AlignmentTest, CentredLineThatWrapsIsPlacedByThePartThatFits)
{
    ScopedFakeMeasuring measuring;
    // On 104 units without insets "aaaa bbbb cccc " (90) fits, then "dddd eeee ffff" (84).
    const FakeGraphics g = Draw(Items({new PageItemText(u"aaaa bbbb cccc dddd eeee ffff"_s)}), 1);
    ASSERT_EQ(g.mTexts.size(), 2u);
    EXPECT_EQ(g.mTexts[0].text, u"aaaa bbbb cccc "_s);
    EXPECT_EQ(g.mTexts[0].x, (104 - 90 - 4) / 2);
    EXPECT_EQ(g.mTexts[1].x, (104 - 84 - 4) / 2);
}

TEST(AlignmentTest, AlignItemSwitchesTheFollowingLines)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = Draw(Items({new PageItemText(u"ab"_s), new PageItemAlign(1), new PageItemText(u"abcd"_s),
                                       new PageItemAlign(0), new PageItemText(u"cd"_s)}));
    ASSERT_EQ(g.mTexts.size(), 3u);
    EXPECT_EQ(g.mTexts[0].x, 4);
    // The entry alignment was left, so the centred line is placed by its whole width.
    EXPECT_EQ(g.mTexts[1].x, (104 - 24 - 4) / 2);
    EXPECT_EQ(g.mTexts[2].x, 4);
    EXPECT_EQ(g.mTexts[2].baseline, 48);
}

TEST(IndentTest, EachLevelMovesLeftAlignedLinesTwentyUnits)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = Draw(Items({new PageItemIndent(1), new PageItemIndent(1), new PageItemText(u"in"_s),
                                       new PageItemIndent(-1), new PageItemIndent(-1), new PageItemIndent(-1),
                                       new PageItemIndent(-1), new PageItemText(u"out"_s)}),
                                0, 604);
    ASSERT_EQ(g.mTexts.size(), 2u);
    EXPECT_EQ(g.mTexts[0].x, 4 + 40);
    EXPECT_EQ(g.mTexts[1].x, 4); // never below level 0
}

TEST(IndentTest, UnknownTypeFailsAnAssertionAndChangesNothing)
{
    ScopedFakeApp app;
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = Draw(Items({new PageItemIndent(3), new PageItemText(u"x"_s)}));
    ASSERT_EQ(app->mErrorMessages.size(), 1);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"Unknown indent type -- 3"_s));
    ASSERT_EQ(g.mTexts.size(), 1u);
    EXPECT_EQ(g.mTexts[0].x, 4);
}

TEST(BreakTest, BreakEndsTheLineAndAddsItsSize)
{
    ScopedFakeMeasuring measuring;
    for (int size : {12, 0}) {
        SCOPED_TRACE(size);
        const FakeGraphics g =
            Draw(Items({new PageItemText(u"a"_s), new PageItemBreak(size), new PageItemText(u"b"_s)}));
        ASSERT_EQ(g.mTexts.size(), 2u);
        EXPECT_EQ(g.mTexts[1].x, 4);
        EXPECT_EQ(g.mTexts[1].baseline, 16 + size + 16);
    }
}

TEST(BreakTest, DebugMarkOnlyWhenAsked)
{
    ScopedFakeMeasuring measuring;
    for (bool debug : {false, true}) {
        FakeGraphics g;
        RecordingRenderer r(104, 1000, 0, 0, false);
        r.mDebug = debug;
        const HTMLItemList items = Items({new PageItemText(u"a"_s), new PageItemBreak(12)});
        LayOut(r, g, items);
        EXPECT_EQ(g.Find(u"\u00AC"_s) != nullptr, debug);
    }
}

TEST(SeparatorTest, RuleIsInsetTenUnitsInTheMiddleOfItsBand)
{
    ScopedFakeMeasuring measuring;
    FakeGraphics g;
    RecordingRenderer r(500, 1000, 0, 0, false);
    r.mAlignment = 1; // no inset: the margins are 0 and 500
    const HTMLItemList items = Items({new PageItemSeparator()});
    LayOut(r, g, items);
    ASSERT_EQ(g.mLines.size(), 4u);
    const auto& dark = g.mLines[2];
    EXPECT_EQ(dark.color, QColor(100, 100, 100));
    EXPECT_EQ(dark.x1, 10);
    EXPECT_EQ(dark.x2, 490);
    EXPECT_EQ(dark.y1, 8);
    EXPECT_EQ(r.Bottom(), 16);
}
