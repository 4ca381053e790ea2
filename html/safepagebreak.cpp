#include "html/safepagebreak.h"

#include "html/htmlrenderer.h"

using namespace Qt::StringLiterals;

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
    return u"<"_s + GetTagText() + u" />"_s;
}

QString SafePageBreak::GetTagText()
{
    return u"safeToBreakPage"_s;
}
