#pragma once

#include "html/htmlitem.h"

// A place where a printed page may end, written after every question of a quiz's print
// HTML. Inactive it only records its page; once the renderer activates it, it ends its
// line and forces a new page, until the next HardReset.
class SafePageBreak final : public HTMLItem
{
public:
    bool IsLineItem() override { return false; }
    int LineHeight() override { return 0; }
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    bool BreaksLine() override { return mActive; }
    void HardReset() override;

    // Page (from 0) on which it was last rendered; -1 before that.
    int OnPage() const { return mOnPage; }
    // True when it was inactive and is active now.
    bool Activate();

    // The tag of the print HTML (markup's SafePageBreakTag) and its name.
    static QString GetTag();
    static QString GetTagText();

private:
    bool mActive = false;
    int mOnPage = -1;
};
