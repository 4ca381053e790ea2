#pragma once

#include "html/htmlitem.h"

class Rect;

// A box of fixed size that either stands in the line or floats at the left (mAlign 0)
// or right (any other mAlign) margin while the lines flow around it.
class PageItemRect : public HTMLItem
{
public:
    PageItemRect(int width, int height);

    bool IsLineItem() override { return mInline; }
    int MinWidth() override { return mWidth; }
    int MaxWidth() override { return mWidth; }
    int Height(int) override { return mHeight; }
    int LineHeight() override { return mHeight; }
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    QString Text() override { return mAltText; }

    int mWidth = 0;
    int mHeight = 0;
    int mAlign = 0;
    bool mInline = false;
    QString mAltText;

protected:
    // The placeholder: a blue frame with both diagonals.
    virtual void DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer& r);
};
