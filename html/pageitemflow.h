#pragma once

#include "html/htmlitem.h"

class Rect;

// Content that flows along lines and wraps to the next one: it knows its width on one
// unbroken line and how much of it is still to be drawn in the current pass.
class PageItemFlow : public HTMLItem
{
public:
    PageItemFlow() = default;
    explicit PageItemFlow(int contentWidth) : mContentWidth(contentWidth) {}

    int MinWidth() override;
    int MaxWidth() override;
    // LineHeight times the lines the content needs at width (width must be positive).
    int Height(int width) override;
    // Draws one line piece per call; done when the rest fitted.
    void Render(HTMLGraphics& g, HTMLRenderer& r) override;
    void Reset() override;
    // Width drawn so far in the current pass.
    int RenderPosition() override;
    void ResumeAt(int position) override;

    int mContentWidth = 0;
    int mRenderWidthLeft = 0;

protected:
    // Draws the piece for rect and takes its width off mRenderWidthLeft.
    virtual void DrawContentLine(HTMLGraphics& g, const Rect& rect, bool debug);
    virtual void PrepareToRender(HTMLGraphics& g);
};
