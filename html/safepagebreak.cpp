#include "html/safepagebreak.h"

#include "html/htmlrenderer.h"
#include "markup/safepagebreaktag.h"

void SafePageBreak::Render(HTMLGraphics&, HTMLRenderer& r)
{
    mOnPage = r.mCurrentPage;
    if (mActive)
        r.ForceNewPage();
    mDone = true;
}

void SafePageBreak::HardReset()
{
    HTMLItem::HardReset();
    mActive = false;
}

bool SafePageBreak::Activate()
{
    if (mActive)
        return false;
    mActive = true;
    return true;
}

QString SafePageBreak::GetTag()
{
    return SafePageBreakTag::Tag();
}

QString SafePageBreak::GetTagText()
{
    return SafePageBreakTag::Name();
}
