#pragma once

#include "html/htmlitem.h"

// Ends a line and adds mBreakSize units of space below it.
class PageItemBreak : public HTMLItem
{
public:
    PageItemBreak() = default;
    explicit PageItemBreak(int size) : mBreakSize(size) {}

    int MinWidth() override { return 0; }
    int MaxWidth() override { return 16; }
    int LineHeight() override { return mBreakSize; }
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    bool BreaksLine() override { return true; }

    int mBreakSize = 12;
};
