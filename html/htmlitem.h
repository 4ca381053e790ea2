#pragma once

#include <QString>
#include <memory>
#include <vector>

class HTMLGraphics;
class HTMLLinkTarget;
class HTMLRenderer;

// A page item of the layout engine: one piece of the flat list that the parser makes and
// the renderer flows into lines and pages. The defaults below are those of a plain item.
class HTMLItem
{
public:
    virtual ~HTMLItem() = default;

    // Narrowest width the item can live with on a line.
    virtual int MinWidth();
    // Width the item takes on a line when given all it wants.
    virtual int MaxWidth();
    // Height the item needs at the given width.
    virtual int Height(int width);
    // False for items that take no part in a line (floats, tables, safe page breaks).
    virtual bool IsLineItem();
    virtual int LineHeight();
    // Draws the item, or its next line piece, at the renderer's cursor.
    virtual void Render(HTMLGraphics& g, HTMLRenderer& r);
    // True when the item must stand on a line of its own.
    virtual bool BreaksLine();
    // Makes the item ready to be laid out from its beginning (every pass).
    virtual void Reset();
    // Width the item takes when only width is left on its line.
    virtual int WidthThatFits(int width);
    virtual QString Text();
    // Clears also what survives the passes of one complete layout.
    virtual void HardReset();
    // How much of the item has been drawn in the current pass, in the item's own measure;
    // 0 for an item drawn in one piece. ResumeAt, right after Reset, makes the item go on
    // from such a position, as when a page that began inside it is laid out again.
    virtual int RenderPosition();
    virtual void ResumeAt(int position);

    bool mDone = false;
    // Source position (1-based) and raw length of a run made from document text.
    int mSrcStart = 0;
    int mSrcLen = 0;
    std::shared_ptr<HTMLLinkTarget> mLinkTarget;
};

// The lists of page items; a holder owns its items.
using HTMLItemList = std::vector<std::unique_ptr<HTMLItem>>;
