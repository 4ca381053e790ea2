#pragma once

#include "html/pageitemrect.h"

#include <QVariant>

// A box that the host draws from mData: what the host's custom-item handler returned
// for the tag, else the text the tag enclosed. It stands in the line.
class PageItemCustom final : public PageItemRect
{
public:
    PageItemCustom();

    QVariant mData;

protected:
    void DrawContent(HTMLGraphics& g, const Rect& rect, HTMLRenderer& r) override;
};
