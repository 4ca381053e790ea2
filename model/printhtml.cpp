#include "model/printhtml.h"

#include "foundation/globals.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"

using namespace Qt::StringLiterals;

namespace PrintHTML {

QString InputTag(qint32 size)
{
    return u"<input type=\"text\" size=\""_s + Globals::IntStr(size) + u"\"/>"_s;
}

QString PictureTag(const QString& saveFileName, qint32 width, qint32 height)
{
    return u"<img src='multimedia/"_s + saveFileName + u"' width='"_s + Globals::IntStr(width) + u"' height='"_s
        + Globals::IntStr(height) + u"' />"_s;
}

QString QuestionTextSubset(const QString& html, const StyleRun& defaultRun)
{
    // Styled text holds exactly the subset, so the way through it drops everything else.
    return StyledTextExtensions::ToHTML(StyledTextExtensions::HTMLToStyledText(html, true, defaultRun), true);
}

} // namespace PrintHTML
