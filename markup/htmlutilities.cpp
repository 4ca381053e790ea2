// Utilities that work on HTML subset text directly: size rewriting, font replacement,
// plain text.
#include "markup/styledtextextensions.h"

#include "foundation/appinfo.h"

using namespace Qt::StringLiterals;

namespace StyledTextExtensions {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

struct SizeAttribute
{
    qsizetype digitsStart = -1;
    qsizetype digitsEnd = -1;
};

// The first size='digits' at or after the position.
SizeAttribute FindQuotedDigitsSize(const QString& html, qsizetype from)
{
    static const QString kSize = u"size='"_s;
    for (qsizetype at = html.indexOf(kSize, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(kSize, at + 1, Qt::CaseInsensitive)) {
        const qsizetype start = at + kSize.size();
        qsizetype end = start;
        while (end < html.size() && IsAsciiDigit(html.at(end)))
            ++end;
        if (end > start && end < html.size() && html.at(end) == u'\'')
            return {start, end};
    }
    return {};
}

} // namespace

QString ToHTMLWithRelativeOrAbsoluteSize(const QString& html, bool toPoints)
{
    static const QString kFont = u"<font"_s;
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = html.indexOf(kFont, pos, Qt::CaseInsensitive);
        const SizeAttribute size = open < 0 ? SizeAttribute{} : FindQuotedDigitsSize(html, open + kFont.size());
        const qsizetype gt = size.digitsEnd < 0 ? -1 : html.indexOf(u'>', size.digitsEnd + 1);
        if (gt < 0) {
            out += QStringView(html).mid(pos);
            return out;
        }
        out += QStringView(html).mid(pos, size.digitsStart - pos);
        out += ToRelativeOrAbsoluteSize(html.mid(size.digitsStart, size.digitsEnd - size.digitsStart), !toPoints, toPoints);
        out += QStringView(html).mid(size.digitsEnd, gt + 1 - size.digitsEnd);
        pos = gt + 1;
    }
}

QString ReplaceHTMLStyle(const QString& html, const QString& oldFace, const QString& oldSize,
                         const QString& newFace, const QString& newSize)
{
    static const QString kFontOpen = u"<font "_s;
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = html.indexOf(kFontOpen, pos, Qt::CaseInsensitive);
        // The attribute text has at least one character, so the ">" is looked for after it.
        const qsizetype gt = open < 0 ? -1 : html.indexOf(u'>', open + kFontOpen.size() + 1);
        if (gt < 0) {
            out += QStringView(html).mid(pos);
            return out;
        }
        out += QStringView(html).mid(pos, open - pos);
        const QString attributes = html.mid(open + kFontOpen.size(), gt - open - kFontOpen.size());
        StyleDictionary style = FontParamsToStyleDictionary(attributes);
        if (style.mFace && style.mFace->compare(oldFace, Qt::CaseInsensitive) == 0) {
            style.mFace = newFace;
            if (style.mSize && style.mSize->compare(oldSize, Qt::CaseInsensitive) == 0)
                style.mSize = newSize;
            out += FontTagFromStyleDictionary(style);
        } else {
            out += QStringView(html).mid(open, gt + 1 - open);
        }
        pos = gt + 1;
    }
}

QString FontTagFromStyleDictionary(const StyleDictionary& style)
{
    const QString face = style.mFace.value_or(u"System"_s);
    const QString size = style.mSize.value_or(u"13"_s);
    const QColor color = style.mColor.value_or(QColor(0, 0, 0));
    return u"<font "_s + GetFontParams(face, size, NativeColorToHTMLColor(color)) + u'>';
}

QString HTMLToPlainText(const QString& html)
{
    // Tags of the subset never span lines: a "<" whose line holds no ">" after it stays.
    const QString text = ReplaceBRWithLineEndings(html);
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype nextGt = -1;
    qsizetype nextLineEnd = -1;
    while (i < n) {
        // Plain text up to the next "<" goes over in one piece.
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, lt - i);
        i = lt;
        if (nextGt != -2 && nextGt <= i) {
            nextGt = text.indexOf(u'>', i + 1);
            if (nextGt < 0)
                nextGt = -2;  // none left
        }
        if (nextLineEnd != -2 && nextLineEnd <= i) {
            nextLineEnd = -2;
            for (qsizetype j = i + 1; j < n; ++j) {
                if (text.at(j) == u'\n' || text.at(j) == u'\r') {
                    nextLineEnd = j;
                    break;
                }
            }
        }
        if (nextGt >= 0 && (nextLineEnd < 0 || nextGt < nextLineEnd)) {
            i = nextGt + 1;
        } else {
            out += u'<';
            ++i;
        }
    }
    return HTMLDecode(out);
}

} // namespace StyledTextExtensions
