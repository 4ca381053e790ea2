#include "html/pageitemindent.h"

#include "foundation/globals.h"
#include "html/htmlrenderer.h"

using namespace Qt::StringLiterals;

void PageItemIndent::Render(HTMLGraphics&, HTMLRenderer& r)
{
    if (mIndentType == 1) {
        r.mIndentLevel += 1;
    } else if (mIndentType == -1) {
        r.mIndentLevel -= 1;
        if (r.mIndentLevel < 1)
            r.mIndentLevel = 0;
    } else {
        Globals::Assert(false, u"Unknown indent type -- "_s + Globals::IntStr(mIndentType));
    }
    mDone = true;
}

QString PageItemIndent::GetTagText(bool closing)
{
    return closing ? u"/ul"_s : u"ul"_s;
}

QString PageItemIndent::GetTag(bool closing)
{
    return u"<"_s + GetTagText(closing) + u">"_s;
}

QString PageItemIndent::WrapWithTag(const QString& s)
{
    return GetTag(false) + s + GetTag(true);
}
