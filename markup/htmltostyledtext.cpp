// The HTML subset back to styled text.
#include "markup/styledtextextensions.h"
#include "markup/fontsize.h"
#include "markup/tagsearch.h"

#include "foundation/appinfo.h"
#include "foundation/textnumber.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace StyledTextExtensions {

namespace {

// A damaged cloze field must not make a run of a billion underscores.
constexpr int kMaxInputFieldWidth = 4096;

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return IsAsciiLetter(c) || (u >= u'0' && u <= u'9') || u == u'_';
}

// The first ">" at or after a position; the answer of the last call is reused while
// the positions asked for only grow.
class NextGreaterThan
{
public:
    explicit NextGreaterThan(const QString& text) : mText(text) {}
    qsizetype At(qsizetype from)
    {
        if (mAskedFrom >= 0 && from >= mAskedFrom && (mFound < 0 || from <= mFound))
            return mFound;
        mFound = mText.indexOf(u'>', from);
        mAskedFrom = from;
        return mFound;
    }

private:
    const QString& mText;
    qsizetype mFound = -1;
    qsizetype mAskedFrom = -1;
};

// Undoes the escaping of a written face.
QString UnescapeFace(const QString& face)
{
    static const struct { QStringView entity; QChar character; } kEscapes[] = {
        {u"&#39;", u'\''}, {u"&#13;", u'\r'}, {u"&#10;", u'\n'},
        {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'},
    };
    if (!face.contains(u'&'))
        return face;
    QString out;
    out.reserve(face.size());
    for (qsizetype i = 0; i < face.size(); ++i) {
        const QStringView rest = QStringView(face).mid(i);
        bool replaced = false;
        for (const auto& escape : kEscapes) {
            if (rest.startsWith(escape.entity, Qt::CaseInsensitive)) {
                out += escape.character;
                i += escape.entity.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += face.at(i);
    }
    return out;
}

// The value of key='word' or key="word" (letters, digits, underscores), if any.
std::optional<QString> QuotedWordValue(const QString& attributes, const QString& key)
{
    const QString needle = key + u'=';
    for (qsizetype at = attributes.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = attributes.indexOf(needle, at + 1, Qt::CaseInsensitive)) {
        const qsizetype q = at + needle.size();
        if (q >= attributes.size() || (attributes.at(q) != u'\'' && attributes.at(q) != u'"'))
            continue;
        qsizetype end = q + 1;
        while (end < attributes.size() && IsWordCharacter(attributes.at(end)))
            ++end;
        if (end < attributes.size() && attributes.at(end) == attributes.at(q))
            return attributes.mid(q + 1, end - q - 1);
    }
    return std::nullopt;
}

// The font and size of the default run, nothing else of it.
StyleRun GetNewStyleRun(const StyleRun& defaults)
{
    StyleRun run;
    run.mFont = defaults.mFont;
    run.mSize = defaults.mSize;
    return run;
}

void ApplyStyle(StyleRun& run, const StyleDictionary& style)
{
    if (style.mBold)
        run.mBold = true;
    if (style.mItalic)
        run.mItalic = true;
    if (style.mUnderline)
        run.mUnderline = true;
    if (style.mFace)
        run.mFont = *style.mFace;
    if (style.mSize)
        run.mSize = float(FontSize::Bounded(TextNumber::Val(*style.mSize)));
    if (style.mColor)
        run.mTextColor = *style.mColor;
}

StyleDictionary StyleOfTag(QStringView name, const QString& attributes, bool absoluteSizes)
{
    const auto is = [name](QStringView tag) { return name.compare(tag, Qt::CaseInsensitive) == 0; };
    StyleDictionary style;
    if (is(u"font"))
        style = FontParamsToStyleDictionary(attributes, absoluteSizes);
    else if (is(u"b"))
        style.mBold = true;
    else if (is(u"i"))
        style.mItalic = true;
    else if (is(u"u"))
        style.mUnderline = true;
    return style;
}

// Reads the subset's paired tags, "<name attributes>content</name>", where the content
// ends at the first closing tag of that name. Tag pairs are found leftmost first; the text
// before a pair, its content and the text after it are read in this order. An explicit
// work list replaces recursion and each "<" is examined once, so time is linear and the
// call depth fixed whatever the input.
class HTMLReader
{
public:
    HTMLReader(const QString& text, bool absoluteSizes, const StyleRun& defaultRun)
        : mText(text)
        , mAbsoluteSizes(absoluteSizes)
        , mNewRun(GetNewStyleRun(defaultRun))
        , mNextGreaterThan(text)
    {
        IndexClosingTags();
    }

    StyledText Read()
    {
        mStyles.push_back(mNewRun);
        std::vector<Work> work{{Work::Range, 0, mText.size()}};
        while (!work.empty()) {
            const Work item = work.back();
            work.pop_back();
            if (item.kind == Work::Pop) {
                mStyles.pop_back();
                continue;
            }
            const Match m = FindMatch(item.from, item.to);
            if (!m.found) {
                ApplyStyleStack(item.from, item.to);
                continue;
            }
            ApplyStyleStack(item.from, m.start);
            StyleRun inner = mStyles.back();
            ApplyStyle(inner, StyleOfTag(m.name, mText.mid(m.nameEnd, m.tagEnd - m.nameEnd), mAbsoluteSizes));
            mStyles.push_back(inner);
            work.push_back({Work::Range, m.end, item.to});
            work.push_back({Work::Pop, 0, 0});
            work.push_back({Work::Range, m.tagEnd + 1, m.contentEnd});
        }
        if (mResult.StyleRunCount() == 0)
            mResult.AppendStyleRun(mNewRun);
        return mResult;
    }

private:
    struct Work
    {
        enum Kind { Range, Pop } kind;
        qsizetype from;
        qsizetype to;
    };

    struct Match
    {
        bool found = false;
        qsizetype start = 0;       // the "<"
        qsizetype nameEnd = 0;     // after the name: a space or the ">"
        qsizetype tagEnd = 0;      // the ">" of the opening tag
        qsizetype contentEnd = 0;  // the "<" of the closing tag
        qsizetype end = 0;         // after the closing tag
        QStringView name;          // in the text's case
    };

    struct Closings
    {
        QStringView name;  // as first met
        std::vector<qsizetype> positions;  // ascending
    };

    // The positions of "</name>" for a name of letters, in either case; null when there is none.
    std::vector<qsizetype>* ClosingsOf(QStringView name)
    {
        for (Closings& closings : mClosings) {
            if (closings.name.compare(name, Qt::CaseInsensitive) == 0)
                return &closings.positions;
        }
        return nullptr;
    }

    void IndexClosingTags()
    {
        for (qsizetype at = mText.indexOf(u"</"_s); at >= 0; at = mText.indexOf(u"</"_s, at + 2)) {
            qsizetype end = at + 2;
            while (end < mText.size() && IsAsciiLetter(mText.at(end)))
                ++end;
            if (end <= at + 2 || end >= mText.size() || mText.at(end) != u'>')
                continue;
            const QStringView name = QStringView(mText).mid(at + 2, end - at - 2);
            if (std::vector<qsizetype>* positions = ClosingsOf(name))
                positions->push_back(at);
            else
                mClosings.push_back({name, {at}});
        }
    }

    // The leftmost tag pair lying wholly inside [from, to).
    Match FindMatch(qsizetype from, qsizetype to)
    {
        qsizetype i = from;
        for (;;) {
            const qsizetype lt = mText.indexOf(u'<', i);
            if (lt < 0 || lt >= to)
                return {};
            qsizetype nameEnd = lt + 1;
            while (nameEnd < to && IsAsciiLetter(mText.at(nameEnd)))
                ++nameEnd;
            i = qMax(nameEnd, lt + 1);
            if (nameEnd == lt + 1 || nameEnd >= to)
                continue;
            qsizetype tagEnd = -1;
            if (mText.at(nameEnd) == u'>')
                tagEnd = nameEnd;
            else if (mText.at(nameEnd) == u' ')
                tagEnd = mNextGreaterThan.At(nameEnd);
            if (tagEnd < 0 || tagEnd >= to)
                continue;
            const QStringView name = QStringView(mText).mid(lt + 1, nameEnd - lt - 1);
            const std::vector<qsizetype>* positions = ClosingsOf(name);
            if (!positions)
                continue;
            const auto next = std::upper_bound(positions->begin(), positions->end(), tagEnd);
            if (next == positions->end())
                continue;
            const qsizetype closeAt = *next;
            const qsizetype end = closeAt + name.size() + 3;
            if (end > to)
                continue;
            return {true, lt, nameEnd, tagEnd, closeAt, end, name};
        }
    }

    void ApplyStyleStack(qsizetype from, qsizetype to)
    {
        if (to <= from)
            return;  // empty runs are not kept
        QString text = mText.mid(from, to - from);
        text = HTMLDecode(RemoveUnknownTags(ReplaceBRWithLineEndings(ReplaceInputTags(text))));
        if (text.isEmpty())
            return;
        StyleRun run = mStyles.back();
        run.mText = text;
        mResult.AppendStyleRun(run);
    }

    const QString& mText;
    const bool mAbsoluteSizes;  // sizes in points, else relative sizes 1 to 7
    const StyleRun mNewRun;  // the style of text outside any tag
    NextGreaterThan mNextGreaterThan;
    std::vector<Closings> mClosings;  // a few names: the subset's tags
    std::vector<StyleRun> mStyles;  // the style in effect at each open tag, outermost first
    StyledText mResult;
};

} // namespace

StyledText HTMLToStyledText(const QString& html, bool absoluteSizes, const std::optional<StyleRun>& defaultRun)
{
    QString text = html;
    text.remove(u'\r');
    text.remove(u'\n');
    return HTMLReader(text, absoluteSizes, GetDefaultStyleRun(defaultRun)).Read();
}

void AppendStyledText(StyledText& target, const StyledText* source)
{
    if (!source)
        return;
    for (const StyleRun& run : source->Runs())
        target.AppendStyleRun(run);
}

StyleDictionary FontParamsToStyleDictionary(const QString& attributes, bool absoluteSizes)
{
    // An attribute is name=, a quote, the value and the same quote; the name has no spaces,
    // the value ends at the first matching quote, unquoted values are not read. Searches go
    // on after each attribute found. An empty value is read too, since a run without a font
    // name is written face=''; an empty size or colour sets nothing.
    StyleDictionary style;
    const qsizetype n = attributes.size();
    qsizetype nextQuote[2] = {-2, -2};  // cached next ' and next ", for linear time
    auto findQuote = [&](QChar quote, qsizetype from) {
        qsizetype& cached = nextQuote[quote == u'"' ? 1 : 0];
        if (cached == -1 || (cached >= from))
            return cached;
        cached = attributes.indexOf(quote, from);
        return cached;
    };
    qsizetype pos = 0;
    while (pos < n) {
        while (pos < n && attributes.at(pos) == u' ')
            ++pos;
        qsizetype tokenEnd = pos;
        while (tokenEnd < n && attributes.at(tokenEnd) != u' ')
            ++tokenEnd;
        bool found = false;
        for (qsizetype eq = pos + 1; eq < tokenEnd && !found; ++eq) {
            if (attributes.at(eq) != u'=' || eq + 1 >= n)
                continue;
            const QChar quote = attributes.at(eq + 1);
            if (quote != u'\'' && quote != u'"')
                continue;
            const qsizetype close = findQuote(quote, eq + 2);
            if (close < 0)
                continue;
            found = true;
            const QString name = attributes.mid(pos, eq - pos);
            const QString value = attributes.mid(eq + 2, close - eq - 2);
            if (name.compare(u"face"_s, Qt::CaseInsensitive) == 0)
                style.mFace = UnescapeFace(value);
            else if (!value.isEmpty() && name.compare(u"size"_s, Qt::CaseInsensitive) == 0)
                style.mSize = ToRelativeOrAbsoluteSize(value, absoluteSizes, true);
            else if (!value.isEmpty() && name.compare(u"color"_s, Qt::CaseInsensitive) == 0)
                style.mColor = HTMLColorToNativeColor(value);
            pos = close + 1;
        }
        if (!found)
            pos = tokenEnd;
    }
    return style;
}

QColor HTMLColorToNativeColor(const QString& text)
{
    if (text.size() == 7 && text.at(0) == u'#') {
        bool ok = false;
        const uint rgb = QStringView(text).mid(1).toUInt(&ok, 16);
        bool allHex = ok;
        for (qsizetype i = 1; i < 7 && allHex; ++i)
            allHex = QStringLiteral("0123456789abcdefABCDEF").contains(text.at(i));
        if (allHex)
            return QColor::fromRgb(QRgb(rgb));
    }
    return QColor(0, 0, 0);
}

QString ReplaceInputTags(const QString& html)
{
    static const QString kInput = u"<input"_s;
    if (!html.contains(u'<'))
        return html;
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = TagSearch::IndexOfIgnoringCase(html, kInput, pos);
        const qsizetype gt = at < 0 ? -1 : html.indexOf(u'>', at + kInput.size());
        if (gt < 0) {
            out += QStringView(html).mid(pos);
            return out;
        }
        const QString attributes = html.mid(at + kInput.size(), gt - at - kInput.size());
        out += QStringView(html).mid(pos, at - pos);
        out += InputToPlainText(GetInputType(attributes), GetInputSize(attributes));
        pos = gt + 1;
    }
}

QString GetInputType(const QString& attributes)
{
    return QuotedWordValue(attributes, u"type"_s).value_or(QString());
}

int GetInputSize(const QString& attributes)
{
    const std::optional<QString> value = QuotedWordValue(attributes, u"size"_s);
    return value ? TextNumber::ValInt(*value) : 0;
}

QString InputToPlainText(const QString& type, int count)
{
    if (type.compare(u"text"_s, Qt::CaseInsensitive) != 0 && type.compare(u"password"_s, Qt::CaseInsensitive) != 0)
        return QString();
    return QString(qBound(0, count, kMaxInputFieldWidth), u'_');
}

QString ReplaceBRWithLineEndings(const QString& html)
{
    qsizetype at = html.indexOf(u'<');
    if (at < 0)
        return html;
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    for (; at >= 0; at = html.indexOf(u'<', at + 1)) {
        const qsizetype end = TagSearch::LineBreakTagEnd(html, at);
        if (end < 0)
            continue;
        out += QStringView(html).mid(pos, at - pos);
        out += AppInfo::EndOfLine();
        pos = end;
        at = end - 1;
    }
    out += QStringView(html).mid(pos);
    return out;
}

QString RemoveUnknownTags(const QString& html)
{
    if (!html.contains(u'<'))
        return html;
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    qsizetype at = html.indexOf(u'<');
    while (at >= 0 && at + 1 < html.size()) {
        if (!IsAsciiLetter(html.at(at + 1))) {
            at = html.indexOf(u'<', at + 1);
            continue;
        }
        const qsizetype gt = html.indexOf(u'>', at + 2);
        if (gt < 0)
            break;  // no tag can end any more
        out += QStringView(html).mid(pos, at - pos);
        pos = gt + 1;
        at = html.indexOf(u'<', pos);
    }
    out += QStringView(html).mid(pos);
    return out;
}

QString HTMLDecode(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            const QStringView rest = QStringView(text).mid(i);
            if (rest.startsWith(u"&lt;", Qt::CaseInsensitive)) {
                out += u'<';
                i += 3;
                continue;
            }
            if (rest.startsWith(u"&gt;", Qt::CaseInsensitive)) {
                out += u'>';
                i += 3;
                continue;
            }
            if (rest.startsWith(u"&amp;", Qt::CaseInsensitive)) {
                out += u'&';
                i += 4;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace StyledTextExtensions
