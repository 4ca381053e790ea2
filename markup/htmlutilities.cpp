// Utilities that work on HTML subset text directly: size rewriting, font replacement,
// plain text.
#include "markup/styledtextextensions.h"
#include "markup/sizetable.h"
#include "markup/tagsearch.h"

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

const QString kSizeAttribute = u"size='"_s;

// The first size='digits' at or after the position.
SizeAttribute FindQuotedDigitsSize(QStringView html, qsizetype from)
{
    // Only the "=" of a match is looked for: "s" has a case partner outside ASCII.
    const QString& kSize = kSizeAttribute;
    constexpr qsizetype kEqualsAt = 4;
    for (qsizetype at = TagSearch::IndexOfIgnoringCase(html, kSize, from, kEqualsAt); at >= 0;
         at = TagSearch::IndexOfIgnoringCase(html, kSize, at + 1, kEqualsAt)) {
        const qsizetype start = at + kSize.size();
        qsizetype end = start;
        while (end < html.size() && IsAsciiDigit(html.at(end)))
            ++end;
        if (end > start && end < html.size() && html.at(end) == u'\'')
            return {start, end};
    }
    return {};
}

// ToRelativeOrAbsoluteSize(digits, !toPoints, toPoints) appended, for a size of ASCII digits:
// such a size is its own whole number, and every number above the table's is its last step.
void AppendConvertedDigits(QString& out, QStringView digits, bool toPoints)
{
    if (toPoints) {
        const QStringView points = SizeTable::PointsOfRelativeSize(digits);
        out += points.isEmpty() ? digits : points;
        return;
    }
    double points = 0;
    for (const QChar digit : digits)
        points = qMin(points * 10 + (digit.unicode() - u'0'), 1e6);
    out += SizeTable::RelativeSizeOfPoints(points);
}

} // namespace

QString ToHTMLWithRelativeOrAbsoluteSize(const QString& html, bool toPoints)
{
    QString out;
    out.reserve(html.size());
    SizeConverter converter(toPoints);
    converter.Add(html, out);
    converter.Finish(out);
    return out;
}

void SizeConverter::Add(const QString& piece, QString& out)
{
    mPending += piece;
    // A size is written in as many characters as it had, or one or two more.
    out.reserve(out.size() + mPending.size() + mPending.size() / 8);
    Convert(true, out);
}

void SizeConverter::Finish(QString& out)
{
    Convert(false, out);
}

void SizeConverter::Convert(bool more, QString& out)
{
    static const QString kFont = u"<font"_s;
    const QStringView html(mPending);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = TagSearch::IndexOfIgnoringCase(html, kFont, pos);
        // Only a tag that waited stands first, and its search goes on where it stopped.
        const qsizetype sizeFrom = open + kFont.size() + (open == 0 ? mSizeSearchedTo : 0);
        const SizeAttribute size = open < 0 ? SizeAttribute{} : FindQuotedDigitsSize(html, sizeFrom);
        const qsizetype gt = size.digitsEnd < 0 ? -1 : html.indexOf(u'>', size.digitsEnd + 1);
        if (gt < 0 && more && open >= 0) {
            out += html.mid(pos, open - pos);
            mSizeSearchedTo = size.digitsEnd < 0 ? qMax<qsizetype>(0, html.size() - open - kFont.size() - kSizeAttribute.size()) : 0;
            mPending = mPending.mid(open);
            return;
        }
        if (gt < 0) {
            out += html.mid(pos);
            mPending.clear();
            mSizeSearchedTo = 0;
            return;
        }
        out += html.mid(pos, size.digitsStart - pos);
        AppendConvertedDigits(out, html.mid(size.digitsStart, size.digitsEnd - size.digitsStart), mToPoints);
        out += html.mid(size.digitsEnd, gt + 1 - size.digitsEnd);
        pos = gt + 1;
    }
}

QString ReplaceHTMLStyle(const QString& html, const QString& oldFace, const QString& oldSize,
                         const QString& newFace, const QString& newSize, bool absoluteSizes)
{
    static const QString kFontOpen = u"<font "_s;
    // The text is copied only from the first tag that changes: opening a document re-applies the
    // default style to every question, which most texts already have.
    QString out;
    qsizetype copied = 0;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = TagSearch::IndexOfIgnoringCase(html, kFontOpen, pos);
        // The attribute text has at least one character, so the ">" is looked for after it.
        const qsizetype gt = open < 0 ? -1 : html.indexOf(u'>', open + kFontOpen.size() + 1);
        if (gt < 0)
            break;
        const QString attributes = html.mid(open + kFontOpen.size(), gt - open - kFontOpen.size());
        StyleDictionary style = FontParamsToStyleDictionary(attributes, absoluteSizes);
        if (style.mFace && style.mFace->compare(oldFace, Qt::CaseInsensitive) == 0) {
            style.mFace = newFace;
            if (style.mSize && style.mSize->compare(oldSize, Qt::CaseInsensitive) == 0)
                style.mSize = newSize;
            const QString tag = FontTagFromStyleDictionary(style);
            if (tag != QStringView(html).sliced(open, gt + 1 - open)) {
                if (out.isNull())
                    out.reserve(html.size());
                out += QStringView(html).sliced(copied, open - copied);
                out += tag;
                copied = gt + 1;
            }
        }
        pos = gt + 1;
    }
    if (copied == 0)
        return html;
    out += QStringView(html).sliced(copied);
    return out;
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
    // One walk gives what turning every line-break tag into a line end and then dropping the
    // tags gives. Tags of the subset never span lines: a "<" whose line holds no ">" after it
    // stays, and a line-break tag ends a line before its own ">".
    if (!html.contains(u'<'))
        return HTMLDecode(html);
    const QStringView text(html);
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    // The first ">" or line end after the last "<" looked at, kept while later "<" come before it.
    qsizetype stop = -1;
    bool stopIsGt = false;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, lt - i);
        if (const qsizetype brEnd = TagSearch::LineBreakTagEnd(text, lt); brEnd >= 0) {
            out += AppInfo::EndOfLine();
            i = brEnd;
            continue;
        }
        if (stop <= lt) {
            stop = lt + 1;
            while (stop < n && text.at(stop) != u'>' && text.at(stop) != u'\n' && text.at(stop) != u'\r'
                   && TagSearch::LineBreakTagEnd(text, stop) < 0)
                ++stop;
            stopIsGt = stop < n && text.at(stop) == u'>';
        }
        if (stopIsGt) {
            i = stop + 1;
        } else {
            out += u'<';
            i = lt + 1;
        }
    }
    return HTMLDecode(out);
}

} // namespace StyledTextExtensions
