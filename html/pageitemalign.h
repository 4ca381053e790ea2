#pragma once

#include "html/htmlitem.h"

// Switches the alignment of the following lines: 0 left, 1 centre, 2 right.
class PageItemAlign final : public HTMLItem
{
public:
    explicit PageItemAlign(int alignment) : mAlignment(alignment) {}

    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    bool BreaksLine() override { return true; }
    int LineHeight() override { return 0; }

    int mAlignment = 0;
};
