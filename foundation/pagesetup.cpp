#include "foundation/pagesetup.h"

#include <QPageLayout>
#include <QRect>

PageSetup::PageSetup() = default;

PageSetup::PageSetup(const QPageLayout& printerLayout)
{
    const QRect paper = printerLayout.fullRectPoints();
    const QRect printable = printerLayout.paintRectPoints();
    mPageLeft = -printable.left();
    mPageTop = -printable.top();
    mWidth = printable.width();
    mHeight = printable.height();
    mRightMargin = paper.width() - printable.width() - LeftMargin();
    mBottomMargin = paper.height() - printable.height() - TopMargin();
}

void PageSetup::Copy(const PageSetup& other)
{
    *this = other;
}

std::shared_ptr<PageSetup> PageSetup::Clone() const
{
    auto clone = std::make_shared<PageSetup>();
    clone->Copy(*this);
    return clone;
}

void PageSetup::TakeMarginsFrom(const PageSetup& other)
{
    SetTopMargin(other.TopMargin());
    SetLeftMargin(other.LeftMargin());
    SetBottomMargin(other.BottomMargin());
    SetRightMargin(other.RightMargin());
}

void PageSetup::SetTopMargin(int v)
{
    mHeight -= v - TopMargin();
    mPageTop = -v;
}

void PageSetup::SetLeftMargin(int v)
{
    mWidth -= v - LeftMargin();
    mPageLeft = -v;
}

void PageSetup::SetBottomMargin(int v)
{
    mHeight -= v - mBottomMargin;
    mBottomMargin = v;
}

void PageSetup::SetRightMargin(int v)
{
    mWidth -= v - mRightMargin;
    mRightMargin = v;
}

void PageSetup::SetPageHeight(int v)
{
    mHeight = v - TopMargin() - BottomMargin();
}

void PageSetup::SetPageWidth(int v)
{
    mWidth = v - LeftMargin() - RightMargin();
}
