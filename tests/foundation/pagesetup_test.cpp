/*
 * Checks the arithmetic that ties paper, margins and printable area together, in points. mWidth
 * and mHeight are the paper size less the two margins of that direction, while mPageLeft and
 * mPageTop hold the left and top margins negated. Setting a margin therefore resizes the area and
 * keeps the paper; setting the paper resizes the area and keeps the margins.
 */
#include "foundation/pagesetup.h"

#include <QPageLayout>
#include <QPageSize>

#include <gtest/gtest.h>

TEST(PageSetup, DefaultsToLetterWithQuarterInchMargins)
{
    const PageSetup setup;
    EXPECT_EQ(setup.TopMargin(), 18);
    EXPECT_EQ(setup.LeftMargin(), 18);
    EXPECT_EQ(setup.BottomMargin(), 18);
    EXPECT_EQ(setup.RightMargin(), 18);
    EXPECT_EQ(setup.PageWidth(), 612);
    EXPECT_EQ(setup.PageHeight(), 792);
    EXPECT_EQ(setup.mWidth, 576);
    EXPECT_EQ(setup.mHeight, 756);
}

TEST(PageSetup, TakesPaperAndUnprintableBordersFromAPrinterLayout)
{
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(18, 18, 18, 40), QPageLayout::Point);
    const PageSetup setup(layout);
    EXPECT_EQ(setup.LeftMargin(), 18);
    EXPECT_EQ(setup.TopMargin(), 18);
    EXPECT_EQ(setup.RightMargin(), 18);
    EXPECT_EQ(setup.BottomMargin(), 40);
    EXPECT_EQ(setup.PageWidth(), 612);
    EXPECT_EQ(setup.PageHeight(), 792);
    // The larger bottom margin comes off the height: 792 - 18 - 40 = 734.
    EXPECT_EQ(setup.mHeight, 734);
}

TEST(PageSetup, MarginSettersKeepThePaperAndRefuseNothing)
{
    PageSetup setup;
    setup.SetTopMargin(72);
    EXPECT_EQ(setup.mPageTop, -72);
    EXPECT_EQ(setup.mHeight, 702);
    EXPECT_EQ(setup.PageHeight(), 792);

    setup.SetLeftMargin(-10);
    EXPECT_EQ(setup.mPageLeft, 10);
    // A negative margin widens the area past the paper's left edge: 612 + 10 - 18 = 604.
    EXPECT_EQ(setup.mWidth, 604);
    EXPECT_EQ(setup.PageWidth(), 612);

    PageSetup wide;
    wide.SetRightMargin(700);
    // Margins are not clamped to the paper, so the area can turn negative: 612 - 18 - 700 = -106.
    EXPECT_EQ(wide.mWidth, -106);
    EXPECT_EQ(wide.PageWidth(), 612);
    wide.SetBottomMargin(18);
    EXPECT_EQ(wide.mHeight, 756);
}

TEST(PageSetup, PaperSettersKeepTheMargins)
{
    PageSetup setup;
    setup.SetPageWidth(595);
    setup.SetPageHeight(842);
    EXPECT_EQ(setup.mWidth, 559);
    EXPECT_EQ(setup.mHeight, 806);
    EXPECT_EQ(setup.LeftMargin(), 18);
    EXPECT_EQ(setup.RightMargin(), 18);
    EXPECT_EQ(setup.TopMargin(), 18);
    EXPECT_EQ(setup.BottomMargin(), 18);
}

TEST(PageSetup, CloneIsIndependentAndCopyTakesThePaperToo)
{
    PageSetup original;
    auto clone = original.Clone();
    ASSERT_TRUE(clone);
    clone->SetTopMargin(50);
    clone->SetPageWidth(595);
    // The clone's changes must not reach the original, which still equals a default setup.
    EXPECT_EQ(original, PageSetup());

    PageSetup target;
    target.Copy(*clone);
    EXPECT_EQ(target.PageWidth(), 595);
    EXPECT_EQ(target.TopMargin(), 50);
    EXPECT_EQ(target, *clone);
}
