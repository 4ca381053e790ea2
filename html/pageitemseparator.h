#pragma once

#include "html/pageitembreak.h"

// A horizontal rule, engraved, in a band of 16 units.
class PageItemSeparator final : public PageItemBreak
{
public:
    PageItemSeparator() : PageItemBreak(16) {}

    int MinWidth() override { return 32; }
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
};
