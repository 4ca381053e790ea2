#include "html/pageitemalign.h"

#include "html/htmlrenderer.h"

void PageItemAlign::Render(HTMLGraphics&, HTMLRenderer& r)
{
    r.mAlignment = mAlignment;
    mDone = true;
}
