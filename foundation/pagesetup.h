#pragma once

#include <QString>

#include <memory>

class QPageLayout;

// The page geometry of one document, in whole points: the printable area and where the
// paper lies around it. Default: US Letter (612 x 792) with margins of 18 on every side.
// No value is clamped or refused; margins may be negative or exceed the paper.
class PageSetup
{
public:
    PageSetup();
    // The page of a printer setup, from its page layout (QPrinter::pageLayout): paper size as
    // chosen, margins equal to the printer's unprintable borders.
    explicit PageSetup(const QPageLayout& printerLayout);
    // The printer's layout with this page's margins, in the layout's own units; the layout
    // unchanged where it refuses them (margins inside the printer's unprintable borders).
    QPageLayout WithMargins(QPageLayout printerLayout) const;

    void Copy(const PageSetup& other);
    std::shared_ptr<PageSetup> Clone() const;

    // Margin setters keep the paper size and move one edge of the printable area.
    int TopMargin() const { return -mPageTop; }
    void SetTopMargin(int v);
    int LeftMargin() const { return -mPageLeft; }
    void SetLeftMargin(int v);
    int BottomMargin() const { return mBottomMargin; }
    void SetBottomMargin(int v);
    int RightMargin() const { return mRightMargin; }
    void SetRightMargin(int v);
    // The other's four margins on this paper.
    void TakeMarginsFrom(const PageSetup& other);
    // Paper-size setters keep the margins and resize the printable area.
    int PageHeight() const { return mHeight + TopMargin() + BottomMargin(); }
    void SetPageHeight(int v);
    int PageWidth() const { return mWidth + LeftMargin() + RightMargin(); }
    void SetPageWidth(int v);

    // The least width and height, in points, that margins the user sets must leave to print on.
    static constexpr int kLeastPrintable = 72;
    bool LeavesRoomToPrint() const { return mWidth >= kLeastPrintable && mHeight >= kLeastPrintable; }
    // What the user is told of margins that leave less.
    static QString TooLittleRoomMessage();

    bool operator==(const PageSetup& other) const = default;

    // Paper's left and top edges relative to the printable area (the margins negated).
    int mPageLeft = -18;
    int mPageTop = -18;
    // Printable area: the width pages are laid out in, and the height of one page.
    int mWidth = 576;
    int mHeight = 756;
    int mRightMargin = 18;
    int mBottomMargin = 18;
};
