// Pages, safe page breaks and floats, with fixed metrics (12-point lines are 16 high).
#include "fakegraphics.h"
#include "layouthelpers.h"

#include "html/pageitemrect.h"
#include "html/pageitemtext.h"
#include "html/safepagebreak.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A question of four 16-unit lines, followed by the safe page break the quiz writes.
QString Questions(int count, bool safeBreaks = true)
{
    QString html;
    for (int n = 1; n <= count; ++n) {
        html += u"Question "_s + QString::number(n) + u"<br>a"_s + QString::number(n) + u"<br>b"_s
                + QString::number(n) + u"<br>c"_s + QString::number(n) + u"<br>"_s;
        if (safeBreaks)
            html += SafePageBreak::GetTag();
    }
    return html;
}

struct Printed {
    FakeGraphics g{500, 100, true};
    std::vector<std::pair<int, bool>> pages;
};

// Lays html out on printed pages whose content area is 104 wide and contentHeight high.
Printed Print(const QString& html, int contentHeight = 100, bool printer = true)
{
    TestHolder holder;
    ParseInto(holder, html);
    Printed out;
    out.g = FakeGraphics(500, contentHeight, printer);
    RecordingRenderer r(104, contentHeight, 0, 0, true);
    LayOut(r, out.g, holder.mItems);
    out.pages = r.mPages;
    return out;
}

int PageOf(const FakeGraphics& g, const QString& text)
{
    const auto* t = g.Find(text);
    return t ? t->page : -1;
}

} // namespace

TEST(SafePageBreakTest, TagIsFixed)
{
    EXPECT_EQ(SafePageBreak::GetTag(), u"<safeToBreakPage />"_s);
    EXPECT_EQ(SafePageBreak::GetTagText(), u"safeToBreakPage"_s);
}

TEST(SafePageBreakTest, ActivatesOnceUntilHardReset)
{
    SafePageBreak spb;
    EXPECT_EQ(spb.OnPage(), -1);
    EXPECT_TRUE(spb.Activate());
    EXPECT_FALSE(spb.Activate());
    EXPECT_TRUE(spb.BreaksLine());
    spb.HardReset();
    EXPECT_FALSE(spb.BreaksLine());
    EXPECT_TRUE(spb.Activate());
}

TEST(PaginationTest, QuestionThatDoesNotFitMovesWholeToTheNextPage)
{
    ScopedFakeMeasuring measuring;
    const Printed out = Print(Questions(3));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString k = QString::number(n);
        EXPECT_EQ(PageOf(out.g, u"Question "_s + k), n - 1);
        EXPECT_EQ(PageOf(out.g, u"c"_s + k), n - 1);
    }
    // Every page starts again at the top.
    EXPECT_EQ(out.g.Find(u"Question 2"_s)->baseline, 16);
    const std::vector<std::pair<int, bool>> pages{{0, false}, {1, false}, {2, true}};
    EXPECT_EQ(out.pages, pages);
    EXPECT_EQ(out.g.mPage, 2);
}

TEST(PaginationTest, WithoutSafeBreaksThePageEndsBeforeTheCrossingLine)
{
    ScopedFakeMeasuring measuring;
    const Printed out = Print(Questions(2, false));
    EXPECT_EQ(PageOf(out.g, u"a2"_s), 0);
    EXPECT_EQ(PageOf(out.g, u"b2"_s), 1);
    EXPECT_EQ(out.g.Find(u"b2"_s)->baseline, 16);
    EXPECT_EQ(out.pages.size(), 2u);
}

TEST(PaginationTest, QuestionLongerThanAPageIsStillBroken)
{
    ScopedFakeMeasuring measuring;
    QString html = u"Intro<br>"_s + SafePageBreak::GetTag();
    for (int n = 0; n < 10; ++n)
        html += u"line"_s + QString::number(n) + u"<br>"_s;
    const Printed out = Print(html);
    // The long question moves to a page of its own and is broken where that page is full.
    EXPECT_EQ(PageOf(out.g, u"Intro"_s), 0);
    EXPECT_EQ(PageOf(out.g, u"line0"_s), 1);
    EXPECT_EQ(PageOf(out.g, u"line5"_s), 1);
    EXPECT_EQ(PageOf(out.g, u"line6"_s), 2);
    EXPECT_EQ(PageOf(out.g, u"line9"_s), 2);
}

TEST(PaginationTest, LineEndingExactlyAtTheBottomStays)
{
    ScopedFakeMeasuring measuring;
    // Six lines fill 96 units; with a content height of 96 the sixth stays, with 95 it moves.
    const QString html = u"a<br>b<br>c<br>d<br>e<br>f"_s;
    EXPECT_EQ(PageOf(Print(html, 96).g, u"f"_s), 0);
    EXPECT_EQ(PageOf(Print(html, 95).g, u"f"_s), 1);
}

TEST(PaginationTest, ScreenPagesBreakWhereThePrintedPagesBreak)
{
    ScopedFakeMeasuring measuring;
    QString passage;
    for (int n = 0; n < 60; ++n)
        passage += u"p"_s + QString::number(n) + u' ';
    struct Case {
        const char* name;
        QString html;
        int printableHeight, header, footer;
    };
    const Case cases[] = {
        {"a line ends exactly at the bottom", u"a<br>b<br>c<br>d<br>e<br>f<br>g"_s, 96, 0, 0},
        {"one unit less", u"a<br>b<br>c<br>d<br>e<br>f<br>g"_s, 95, 0, 0},
        {"header and footer", Questions(6, false), 100, 12, 8},
        {"safe breaks", Questions(5), 150, 0, 10},
        {"a run across pages", passage + u"<br>"_s + SafePageBreak::GetTag() + Questions(3), 100, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHolder holder;
        ParseInto(holder, c.html);
        FakeGraphics paper(500, c.printableHeight, true);
        RecordingRenderer printed(104, c.printableHeight, c.header, c.footer, true);
        LayOut(printed, paper, holder.mItems);
        FakeGraphics screen(500, c.printableHeight, false);
        RecordingRenderer shown(104, c.printableHeight, c.header, c.footer, true);
        LayOut(shown, screen, holder.mItems);

        // Page n of the screen stands n page heights down: every piece is where it is on
        // its sheet of paper.
        ASSERT_EQ(screen.mTexts.size(), paper.mTexts.size());
        for (size_t k = 0; k < paper.mTexts.size(); ++k) {
            const auto& p = paper.mTexts[k];
            const auto& s = screen.mTexts[k];
            SCOPED_TRACE(p.text.toStdString());
            EXPECT_EQ(s.text, p.text);
            EXPECT_EQ(s.x, p.x);
            EXPECT_EQ(s.baseline, p.baseline + p.page * c.printableHeight);
        }
        EXPECT_EQ(shown.mPages, printed.mPages);
    }
    // The line that ends exactly at the bottom stays on the first page on the screen too.
    EXPECT_EQ(Print(u"a<br>b<br>c<br>d<br>e<br>f"_s, 96, false).g.Find(u"f"_s)->baseline, 96);
}

TEST(PaginationTest, StackedScreenPagesWithAFooterAllHoldAsMuch)
{
    ScopedFakeMeasuring measuring;
    // Pages 100 high with a footer of 20: 80 units of content, five 16-unit lines on the
    // screen, the fifth ending exactly at 80. The last page holds as many as the first.
    QString html;
    for (int n = 0; n < 16; ++n)
        html += u"L"_s + QString::number(n) + u"<br>"_s;
    TestHolder holder;
    ParseInto(holder, html);
    FakeGraphics g(500, 100, false);
    RecordingRenderer r(104, 100, 0, 20, true);
    LayOut(r, g, holder.mItems);
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        const auto* t = g.Find(u"L"_s + QString::number(n));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->baseline, (n / 5) * 100 + (n % 5) * 16 + 16);
    }
    EXPECT_EQ(r.mPages.size(), 4u);
}

TEST(PaginationTest, PageLaidOutAgainGoesOnFromWhereItBegan)
{
    ScopedFakeMeasuring measuring;
    // A run of 40 words, four to a line, moves to page 1 and is cut at its foot; page 2
    // begins inside it and is laid out again to end before question 1.
    QStringList runWords;
    for (int n = 1; n <= 40; ++n)
        runWords << u"w%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    const QString html = u"Intro<br>"_s + SafePageBreak::GetTag() + runWords.join(u' ') + u"<br>"_s
                         + SafePageBreak::GetTag() + Questions(3);
    const Printed out = Print(html);

    QStringList expected{u"Intro"_s};
    expected += runWords;
    for (int n = 1; n <= 3; ++n) {
        const QString k = QString::number(n);
        expected << u"Question"_s << k << u"a"_s + k << u"b"_s + k << u"c"_s + k;
    }
    QStringList drawn;
    for (const auto& t : out.g.mTexts)
        drawn += t.text.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(drawn, expected);

    const QString resumed = u"w25 w26 w27 w28 "_s;
    ASSERT_NE(out.g.Find(resumed), nullptr);
    EXPECT_EQ(PageOf(out.g, resumed), 2);
    EXPECT_EQ(out.g.Find(resumed)->baseline, 16);
    EXPECT_EQ(PageOf(out.g, u"Question 1"_s), 3);
    EXPECT_EQ(PageOf(out.g, u"Question 3"_s), 5);
    const std::vector<std::pair<int, bool>> pages{{0, false}, {1, false}, {2, false},
                                                  {3, false}, {4, false}, {5, true}};
    EXPECT_EQ(out.pages, pages);
}

TEST(PaginationTest, PageLaidOutAgainDoesNotDrawAgainWhatThePageBeforeHolds)
{
    ScopedFakeMeasuring measuring;
    // The float that begins the line crossing the foot of page 0 is drawn while that line
    // is gathered, so on page 0; page 1 begins with it and is later laid out again.
    const QString html = u"a<br>b<br>c<br>d<br>e<br>f<br><img align=left width=20 height=10>x<br>"_s
                         + SafePageBreak::GetTag() + u"Question<br>q<br>q<br>q<br>q<br>q<br>q"_s;
    const Printed out = Print(html);
    int pictures = 0;
    for (const auto& frame : out.g.mFrames)
        pictures += frame.color == QColor(200, 0, 0) ? 1 : 0;
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(PageOf(out.g, u"x"_s), 1);
    EXPECT_EQ(PageOf(out.g, u"Question"_s), 2);
}

TEST(PaginationTest, PageLaidOutAgainKeepsTheAlignmentItBeganWith)
{
    ScopedFakeMeasuring measuring;
    // Two left-aligned lines, then a centred block that overflows the page: the page is
    // laid out again to end before the block, and its lines stay left-aligned.
    QString html = u"Left 1<br>Left 2<br>"_s + SafePageBreak::GetTag() + u"<center>"_s;
    for (int n = 0; n < 8; ++n)
        html += u"Mid "_s + QString::number(n) + u"<br>"_s;
    html += u"</center>After"_s;
    const Printed out = Print(html);

    for (const QString& left : {u"Left 1"_s, u"Left 2"_s, u"After"_s}) {
        SCOPED_TRACE(left.toStdString());
        ASSERT_NE(out.g.Find(left), nullptr);
        EXPECT_EQ(out.g.Find(left)->x, 4);
    }
    EXPECT_EQ(PageOf(out.g, u"Left 2"_s), 0);
    EXPECT_EQ(PageOf(out.g, u"Mid 0"_s), 1);
    EXPECT_EQ(PageOf(out.g, u"Mid 6"_s), 2);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        // Five characters of 6 in 104 units, less the inset of 4, shared on both sides.
        EXPECT_EQ(out.g.Find(u"Mid "_s + QString::number(n))->x, (104 - 30 - 4) / 2);
    }
}

TEST(PaginationTest, FirstLineOfAPageIsNeverMoved)
{
    ScopedFakeMeasuring measuring;
    // Each 16-unit line is taller than the 10-unit page: one line per page, no blank page.
    const Printed out = Print(u"a<br>b"_s, 10);
    EXPECT_EQ(PageOf(out.g, u"a"_s), 0);
    EXPECT_EQ(PageOf(out.g, u"b"_s), 1);
    EXPECT_EQ(out.pages.size(), 2u);
}

TEST(PaginationTest, ContentHeightOfZeroOrLessGivesNoLayout)
{
    ScopedFakeMeasuring measuring;
    for (int height : {0, -20}) {
        SCOPED_TRACE(height);
        const Printed out = Print(Questions(2), height);
        EXPECT_TRUE(out.g.mTexts.empty());
        EXPECT_TRUE(out.pages.empty());
    }
    TestHolder holder;
    ParseInto(holder, u"text"_s);
    FakeGraphics g;
    RecordingRenderer r(0, 100, 0, 0, false);
    LayOut(r, g, holder.mItems);
    EXPECT_TRUE(g.mTexts.empty());
}

TEST(PaginationTest, ScreenPagesStandOneBelowTheOther)
{
    ScopedFakeMeasuring measuring;
    const Printed out = Print(Questions(2), 100, false);
    const auto* q2 = out.g.Find(u"Question 2"_s);
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(q2->page, 0); // no next-page call on the screen
    EXPECT_EQ(q2->baseline, 100 + 16);
    EXPECT_EQ(out.pages.size(), 2u);
}

TEST(PaginationTest, WithoutPagesSafeBreaksOnlyRecordPageZero)
{
    ScopedFakeMeasuring measuring;
    TestHolder holder;
    ParseInto(holder, Questions(5));
    FakeGraphics g;
    RecordingRenderer r(104, 100, 0, 0, false);
    LayOut(r, g, holder.mItems);
    EXPECT_EQ(g.Find(u"Question 5"_s)->baseline, 4 * 64 + 16);
    for (const auto& item : holder.mItems) {
        if (auto* spb = dynamic_cast<SafePageBreak*>(item.get())) {
            EXPECT_EQ(spb->OnPage(), 0);
            EXPECT_FALSE(spb->BreaksLine());
        }
    }
    const std::vector<std::pair<int, bool>> pages{{0, true}};
    EXPECT_EQ(r.mPages, pages);
}

TEST(PaginationTest, EmptyListReportsOneLastPage)
{
    FakeGraphics g;
    RecordingRenderer r(104, 100, 0, 0, true);
    const HTMLItemList none;
    LayOut(r, g, none);
    const std::vector<std::pair<int, bool>> pages{{0, true}};
    EXPECT_EQ(r.mPages, pages);
}

TEST(FloatTest, LinesBesideAFloatAreNarrowedUntilTheyPassItsBottom)
{
    ScopedFakeMeasuring measuring;
    HTMLItemList items;
    auto box = std::make_unique<PageItemRect>(50, 40);
    items.push_back(std::move(box));
    items.push_back(std::make_unique<PageItemText>(u"aaaa bbbb cccc dddd eeee ffff"_s));
    FakeGraphics g;
    RecordingRenderer r(104, 1000, 0, 0, false);
    LayOut(r, g, items);
    // Beside the float the lines start at 4 + 50 + 4 and hold 46 units: one word each.
    EXPECT_EQ(g.Joined(), u"aaaa |bbbb |cccc |dddd eeee ffff|"_s);
    EXPECT_EQ(g.mTexts[0].x, 58);
    EXPECT_EQ(g.mTexts[2].x, 58);
    EXPECT_EQ(g.mTexts[3].x, 4);
}

TEST(FloatTest, SecondFloatOnTheSameSideStandsBesideTheFirst)
{
    ScopedFakeMeasuring measuring;
    HTMLItemList items;
    items.push_back(std::make_unique<PageItemRect>(50, 40));
    items.push_back(std::make_unique<PageItemRect>(30, 20));
    auto right = std::make_unique<PageItemRect>(20, 20);
    right->mAlign = 1;
    items.push_back(std::move(right));
    FakeGraphics g;
    RecordingRenderer r(204, 1000, 0, 0, false);
    LayOut(r, g, items);
    ASSERT_EQ(r.mRendered.size(), 3u);
    EXPECT_EQ(r.mRendered[0].second.left, 4);
    EXPECT_EQ(r.mRendered[1].second.left, 58);
    EXPECT_EQ(r.mRendered[2].second.left, 204 - 20);
    EXPECT_EQ(r.Bottom(), 40);
}

TEST(FloatTest, FloatsEndAtANewPrintedPage)
{
    ScopedFakeMeasuring measuring;
    QString html = u"<img align=left width=50 height=300>"_s;
    for (int n = 0; n < 8; ++n)
        html += u"w"_s + QString::number(n) + u"<br>"_s;
    const Printed out = Print(html);
    ASSERT_EQ(out.g.mTexts.size(), 8u);
    for (const auto& t : out.g.mTexts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(t.page, t.text == u"w6"_s || t.text == u"w7"_s ? 1 : 0);
        EXPECT_EQ(t.x, t.page == 0 ? 58 : 4);
    }
}

TEST(OutsideInputTest, LongRunsAndStrayMarkupLayOutWithoutEnd)
{
    ScopedFakeMeasuring measuring;
    // A word of 100,000 characters, a paragraph of 20,000 words and 50,000 stray "<".
    const QString html = u"x"_s.repeated(100000) + u"<br>"_s + u"word "_s.repeated(20000) + u"<br>"_s
                         + u"< "_s.repeated(50000) + u"end"_s;
    TestHolder holder;
    ParseInto(holder, html);
    FakeGraphics g(500, 1000, true);
    RecordingRenderer r(504, 1000, 0, 0, true);
    LayOut(r, g, holder.mItems);
    ASSERT_FALSE(r.mPages.empty());
    EXPECT_TRUE(r.mPages.back().second);
    EXPECT_EQ(g.mTexts.back().text, u" end"_s);
    // 83 characters of 6 units on each 500-unit line, 62 lines a page.
    EXPECT_EQ(g.mTexts[0].text.size(), 83);
}

TEST(PaginationTest, OnlyTheNearestSafeBreakBeforeTheCrossingLineIsActivated)
{
    ScopedFakeMeasuring measuring;
    const Printed out = Print(Questions(3), 150);
    EXPECT_EQ(PageOf(out.g, u"c2"_s), 0);
    EXPECT_EQ(PageOf(out.g, u"Question 3"_s), 1);
    EXPECT_EQ(out.g.Find(u"Question 3"_s)->baseline, 16);
}

TEST(PaginationTest, InactiveSafeBreakStillNeedsItsMinimumWidth)
{
    ScopedFakeMeasuring measuring;
    // "aaaaaaaaaaaaa" takes 78 of the 100 units: "b" would fit after it, the safe break
    // (32 wide) does not, so the line ends before the break.
    TestHolder holder;
    ParseInto(holder, u"aaaaaaaaaaaaa<safeToBreakPage />b"_s);
    FakeGraphics g;
    RecordingRenderer r(104, 1000, 0, 0, false);
    LayOut(r, g, holder.mItems);
    ASSERT_NE(g.Find(u"b"_s), nullptr);
    EXPECT_EQ(g.Find(u"b"_s)->baseline, 32);
    TestHolder plain;
    ParseInto(plain, u"aaaaaaaaaaaaa<b>b"_s);
    FakeGraphics g2;
    RecordingRenderer r2(104, 1000, 0, 0, false);
    LayOut(r2, g2, plain.mItems);
    EXPECT_EQ(g2.Find(u"b"_s)->baseline, 16);
}
