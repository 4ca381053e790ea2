// Styled text to the HTML subset: spans, the size table, simplification.
#include "markup/styledtextextensions.h"
#include "markup/fontsize.h"
#include "markup/sizetable.h"
#include "markup/tagsearch.h"
#include "markup/xmltoolbox.h"

#include "foundation/globals.h"
#include "foundation/textnumber.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace StyledTextExtensions {

namespace {

struct SizeStep
{
    const char16_t* relative;
    const char16_t* points;
    double upTo;  // the largest point size that maps to this relative size
};

constexpr SizeStep kSizeTable[] = {
    {u"1", u"12", 12}, {u"2", u"15", 15}, {u"3", u"17", 17}, {u"4", u"21", 21},
    {u"5", u"26", 26}, {u"6", u"38", 38}, {u"7", u"45", 1e300},
};

const QString kFontOpen = u"<font "_s;
const QString kFontClose = u"</font>"_s;

// Keeps a face with quotes or angle brackets from breaking its tag; the reader undoes it.
void AppendEscapedFace(QString& out, const QString& face)
{
    for (const QChar c : face) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"_s; break;
        case u'\'': out += u"&#39;"_s; break;
        case u'<': out += u"&lt;"_s; break;
        case u'>': out += u"&gt;"_s; break;
        case u'\r': out += u"&#13;"_s; break;
        case u'\n': out += u"&#10;"_s; break;
        default: out += c;
        }
    }
}

// "face='F' size='S' color='" appended; the colour and its closing quote follow.
void AppendFontParamsUpToColor(QString& out, const QString& face, QStringView size)
{
    out += u"face='";
    AppendEscapedFace(out, face);
    out += u"' size='";
    out += size;
    out += u"' color='";
}

// "#RRGGBB" in upper-case digits.
void AppendHTMLColor(QString& out, const QColor& color)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    out += u'#';
    for (const int part : {color.red(), color.green(), color.blue()}) {
        out += QChar(kDigits[(part >> 4) & 0x0F]);
        out += QChar(kDigits[part & 0x0F]);
    }
}

// HTMLEncode, appended.
void AppendHTMLEncoded(QString& out, const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"_s; break;
        case u'>': out += u"&gt;"_s; break;
        case u'<': out += u"&lt;"_s; break;
        case u'\t': out += u' '; break;
        case u'\0': break;
        default: out += c;
        }
    }
}

// The size attribute of a run in points or as a relative size.
QString RunSize(const StyleRun& run, bool absoluteSizes)
{
    const QString points = Globals::IntStr(qRound(FontSize::Bounded(run.mSize)));
    return ToRelativeOrAbsoluteSize(points, true, absoluteSizes);
}

// HTMLEncode followed by ConvertToHTMLLineEndings, appended in one pass.
void AppendEncodedText(QString& out, QStringView text)
{
    const qsizetype n = text.size();
    qsizetype plainFrom = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            out += text.mid(plainFrom, upTo - plainFrom);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u != u'&' && u != u'<' && u != u'>' && u != u'\t' && u != u'\0' && u != u'\r' && u != u'\n')
            continue;
        flush(i);
        plainFrom = i + 1;
        switch (u) {
        case u'&': out += u"&amp;"_s; break;
        case u'<': out += u"&lt;"_s; break;
        case u'>': out += u"&gt;"_s; break;
        case u'\t': out += u' '; break;
        case u'\0': break;
        case u'\r': {
            out += u"<br />"_s;
            // NULs are dropped before line ends are read, so they do not part a CR from its LF.
            qsizetype next = i + 1;
            while (next < n && text.at(next) == u'\0')
                ++next;
            if (next < n && text.at(next) == u'\n') {
                i = next;
                plainFrom = next + 1;
            }
            break;
        }
        case u'\n': out += u"<br />"_s; break;
        }
    }
    flush(n);
}

// One font span appended to the output.
void AppendRunHTML(QString& out, const StyleRun& run, bool absoluteSizes)
{
    out += kFontOpen;
    AppendFontParamsUpToColor(out, run.mFont, RunSize(run, absoluteSizes));
    AppendHTMLColor(out, run.mTextColor);
    out += u"'>";
    if (run.mBold)
        out += u"<b>"_s;
    if (run.mItalic)
        out += u"<i>"_s;
    if (run.mUnderline)
        out += u"<u>"_s;
    AppendEncodedText(out, run.mText);
    if (run.mUnderline)
        out += u"</u>"_s;
    if (run.mItalic)
        out += u"</i>"_s;
    if (run.mBold)
        out += u"</b>"_s;
    out += kFontClose;
}

// The passes below compact the text in place: what they keep is never longer than what they
// read, so the output grows behind the read position and a large text costs no second buffer.
class InPlaceWriter
{
public:
    explicit InPlaceWriter(QString& text) : mText(text), mData(text.data()) {}
    ~InPlaceWriter() { mText.truncate(mSize); }

    // Moves the characters [from, to) of the text to the end of the output.
    void Keep(qsizetype from, qsizetype to)
    {
        if (from != mSize)
            memmove(mData + mSize, mData + from, size_t(to - from) * sizeof(QChar));
        mSize += to - from;
    }
    void Chop(qsizetype count) { mSize -= count; }
    qsizetype Size() const { return mSize; }
    bool EndsWith(QStringView tail) const
    {
        return mSize >= tail.size()
            && QStringView(mData + mSize - tail.size(), tail.size()).compare(tail, Qt::CaseInsensitive) == 0;
    }

private:
    QString& mText;
    QChar* mData;
    qsizetype mSize = 0;
};

// Font spans: merges a span into the one before it when their attribute texts are equal.
// A span that was compared and kept apart is not compared with the span after it.
void MergeFontSpans(QString& html)
{
    const qsizetype n = html.size();
    InPlaceWriter out(html);
    // The previous span's attributes, by their place in the output: the output only grows after
    // them, so they stay as they were written.
    qsizetype previousAt = 0;
    qsizetype previousSize = -1;
    bool previousMayMerge = false;
    qsizetype pos = 0;
    for (;;) {
        // Searches read only at or after pos, which the output has not reached.
        const qsizetype open = TagSearch::IndexOfIgnoringCase(html, kFontOpen, pos);
        const qsizetype gt = open < 0 ? -1 : html.indexOf(u'>', open + kFontOpen.size());
        if (gt < 0) {
            out.Keep(pos, n);
            return;
        }
        const qsizetype attributesAt = open + kFontOpen.size();
        const QStringView attributes = QStringView(html).mid(attributesAt, gt - attributesAt);
        const bool boundary = previousSize >= 0 && open - kFontClose.size() >= pos
            && QStringView(html).mid(open - kFontClose.size(), kFontClose.size()).compare(kFontClose, Qt::CaseInsensitive) == 0;
        if (boundary && previousMayMerge
            && attributes.compare(QStringView(html).mid(previousAt, previousSize), Qt::CaseInsensitive) == 0) {
            out.Keep(pos, open - kFontClose.size());
        } else {
            previousAt = out.Size() + (attributesAt - pos);
            previousSize = attributes.size();
            out.Keep(pos, gt + 1);
            previousMayMerge = !(boundary && previousMayMerge);
        }
        pos = gt + 1;
    }
}

// A style tag's opening tag and the pair of its closing and opening tags.
struct StyleTagPair
{
    explicit StyleTagPair(const QString& tag)
        : open(MakeTag(tag, false))
        , pair(MakeTag(tag, true) + open)
    {
    }
    QString open;
    QString pair;
};

// One pass that drops a "</t><t>" as soon as it forms at the end of the output gives what
// repeating the first-occurrence removal until nothing changes gives.
void ReplaceRedundantStyleInPlace(const StyleTagPair& tags, QString& html)
{
    const QString& open = tags.open;
    const QString& pair = tags.pair;
    if (TagSearch::IndexOfIgnoringCase(html, pair, 0) < 0)
        return;
    const qsizetype n = html.size();
    InPlaceWriter out(html);
    qsizetype firstOpen = -1;
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype gt = html.indexOf(u'>', pos);
        const qsizetype end = gt < 0 ? n : gt + 1;
        out.Keep(pos, end);
        pos = end;
        if (gt < 0)
            break;
        if (firstOpen >= 0 && out.EndsWith(pair) && firstOpen < out.Size() - pair.size()) {
            out.Chop(pair.size());
            continue;
        }
        if (firstOpen < 0 && out.EndsWith(open))
            firstOpen = out.Size() - open.size();
    }
}

void SimplifyInPlace(QString& html)
{
    static const StyleTagPair kStyles[] = {StyleTagPair(u"b"_s), StyleTagPair(u"i"_s), StyleTagPair(u"u"_s)};
    MergeFontSpans(html);
    for (const StyleTagPair& tags : kStyles)
        ReplaceRedundantStyleInPlace(tags, html);
}

} // namespace

QString ToHTML(const StyledText& text, bool absoluteSizes)
{
    // Sized once up front: a span's tags take well under 96 characters.
    qsizetype estimate = 0;
    for (const StyleRun& run : text.Runs())
        estimate += run.mText.size() + run.mText.size() / 8 + run.mFont.size() + 96;
    QString html;
    html.reserve(estimate);
    for (const StyleRun& run : text.Runs())
        AppendRunHTML(html, run, absoluteSizes);
    SimplifyInPlace(html);
    return html;
}

QString ToHTML(const StyleRun& run, bool absoluteSizes)
{
    QString html;
    AppendRunHTML(html, run, absoluteSizes);
    return html;
}

QString SimplifyHTML(const QString& html)
{
    QString out = html;
    SimplifyInPlace(out);
    return out;
}

QString ReplaceRedundantStyle(const QString& tag, const QString& html)
{
    QString out = html;
    ReplaceRedundantStyleInPlace(StyleTagPair(tag), out);
    return out;
}

QString PlainTextToHTML(const QString& text, const std::optional<StyleRun>& run)
{
    const StyleRun used = GetDefaultStyleRun(run);
    const QString size = Globals::IntStr(qint64(FontSize::Bounded(used.mSize)));
    QString html;
    html.reserve(kFontOpen.size() + 2 * used.mFont.size() + size.size() + text.size() + text.size() / 4 + 40);
    html += kFontOpen;
    AppendFontParamsUpToColor(html, used.mFont, size);
    html += u"#000000'>";
    AppendHTMLEncoded(html, text);
    html += kFontClose;
    return html;
}

namespace SizeTable {

QStringView RelativeSizeOfPoints(double points)
{
    for (const SizeStep& step : kSizeTable) {
        if (points <= step.upTo)
            return step.relative;
    }
    return u"7";
}

QStringView PointsOfRelativeSize(QStringView relative)
{
    for (const SizeStep& step : kSizeTable) {
        if (relative == QStringView(step.relative))
            return step.points;
    }
    return {};
}
} // namespace SizeTable

QString ToRelativeOrAbsoluteSize(const QString& size, bool sourceInPoints, bool resultInPoints)
{
    if (sourceInPoints == resultInPoints)
        return size;
    if (resultInPoints) {
        const QStringView points = SizeTable::PointsOfRelativeSize(size);
        return points.isEmpty() ? size : points.toString();
    }
    return SizeTable::RelativeSizeOfPoints(TextNumber::Val(size)).toString();
}

QString GetFontParams(const StyleRun& run, bool absoluteSizes)
{
    return GetFontParams(run.mFont, RunSize(run, absoluteSizes), NativeColorToHTMLColor(run.mTextColor));
}

QString GetFontParams(const QString& face, const QString& size, const QString& color)
{
    QString params;
    AppendFontParamsUpToColor(params, face, size);
    params += color;
    params += u'\'';
    return params;
}

QString NativeColorToHTMLColor(const QColor& color)
{
    QString html;
    AppendHTMLColor(html, color);
    return html;
}

QString MakeTag(const QString& name, bool closing)
{
    return (closing ? u"</"_s : u"<"_s) + name + u'>';
}

QString MakeTag(const QString& name, const QString& attributes)
{
    return u'<' + name + u' ' + attributes + u'>';
}

void AddTag(QString& html, const QString& name, bool closing)
{
    html += MakeTag(name, closing);
}

void AddTag(QString& html, const QString& name, const QString& attributes)
{
    html += MakeTag(name, attributes);
}

QString HTMLEncode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    AppendHTMLEncoded(out, text);
    return out;
}

QString ConvertToHTMLLineEndings(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u"<br />"_s;
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"<br />"_s;
        } else {
            out += c;
        }
    }
    return out;
}

QString PlainTextAsHTML(const QString& text)
{
    return ConvertToHTMLLineEndings(XMLToolbox::XMLEncodeStrict(text));
}

StyleRun GetDefaultStyleRun(const std::optional<StyleRun>& run)
{
    if (run)
        return *run;
    StyleRun helvetica;
    helvetica.mFont = u"Helvetica"_s;
    helvetica.mSize = 13;
    return helvetica;
}

} // namespace StyledTextExtensions
