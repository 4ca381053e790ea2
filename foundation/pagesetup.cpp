#include "foundation/pagesetup.h"

#include <QMarginsF>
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

QPageLayout PageSetup::WithMargins(QPageLayout printerLayout) const
{
    const QPageLayout::Unit units = printerLayout.units();
    printerLayout.setUnits(QPageLayout::Point);
    printerLayout.setMargins(QMarginsF(LeftMargin(), TopMargin(), RightMargin(), BottomMargin()));
    printerLayout.setUnits(units);
    return printerLayout;
}

QString PageSetup::TooLittleRoomMessage()
{
    return QStringLiteral("These margins leave too little of the page to print on. Please make them smaller, so that "
                          "at least one inch remains between the left and right margins and between the top and "
                          "bottom margins.");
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
