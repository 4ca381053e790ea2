#include "html/htmlparser.h"

#include "html/htmlitemholder.h"
#include "html/htmllinktarget.h"
#include "html/pageitemalign.h"
#include "html/pageitembreak.h"
#include "html/pageitemcustom.h"
#include "html/pageitemimage.h"
#include "html/pageitemindent.h"
#include "html/pageitemrect.h"
#include "html/pageitemseparator.h"
#include "html/pageitemtable.h"
#include "html/pageitemtext.h"
#include "html/pitablecell.h"
#include "html/safepagebreak.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The leading whole number of text (blanks, a sign, digits; a fraction is dropped),
// 0 when there is none. Long digit runs saturate instead of overflowing.
int NumberValue(const QString& text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k] == u' ')
        ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == u'-' || text[k] == u'+')) {
        negative = text[k] == u'-';
        ++k;
    }
    qint64 value = 0;
    while (k < text.size() && text[k] >= u'0' && text[k] <= u'9') {
        value = std::min<qint64>(value * 10 + (text[k].unicode() - u'0'), 1000000000);
        ++k;
    }
    return int(negative ? -value : value);
}

int ClampedNumber(const QString& text, int high)
{
    return std::clamp(NumberValue(text), 0, high);
}

// "#" and six hexadecimal digits; anything else is black.
QColor ColorValue(const QString& text)
{
    if (text.size() == 7 && text[0] == u'#') {
        bool ok = false;
        const uint rgb = QStringView(text).mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor::fromRgb(QRgb(rgb));
    }
    return Qt::black;
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The character of the numeric reference that text starts with ("&#39;", "&#x27;") and
// the reference's length; a length of 0 when text starts with none that names a character.
std::pair<char32_t, qsizetype> NumericReference(QStringView text)
{
    if (!text.startsWith(u"&#"))
        return {0, 0};
    const bool hex = text.size() > 2 && (text[2] == u'x' || text[2] == u'X');
    const int base = hex ? 16 : 10;
    const qsizetype digitsFrom = hex ? 3 : 2;
    // Eight digits at most: every character fits, and the sum cannot overflow.
    constexpr qsizetype kMostDigits = 8;
    char32_t code = 0;
    qsizetype k = digitsFrom;
    for (; k < text.size() && k - digitsFrom < kMostDigits; ++k) {
        const int digit = DigitValue(text[k], base);
        if (digit < 0)
            break;
        code = code * base + char32_t(digit);
    }
    if (k == digitsFrom || k >= text.size() || text[k] != u';' || code == 0 || code > 0x10FFFF
        || QChar::isSurrogate(code))
        return {0, 0};
    return {code, k + 1};
}

bool IsBlankSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool Is(const QString& name, QLatin1StringView tag)
{
    return name.compare(tag, Qt::CaseInsensitive) == 0;
}

// What an item does to the line it would stand in, for a blank waiting before it.
enum class InLine { StartsWithBlank, EndsWithBlank, Content, Aside, Ends };

InLine PlaceInLine(HTMLItem* item, bool front)
{
    if (auto* run = dynamic_cast<PageItemText*>(item)) {
        const QString& text = run->mText;
        if (!text.isEmpty() && IsBlankSpace(front ? text.front() : text.back()))
            return front ? InLine::StartsWithBlank : InLine::EndsWithBlank;
        return InLine::Content;
    }
    if (auto* box = dynamic_cast<PageItemRect*>(item))
        return box->mInline ? InLine::Content : InLine::Aside;
    return InLine::Ends;
}

} // namespace

HTMLParser::HTMLParser(const QString& baseFolder) : mParentFolder(baseFolder) {}

HTMLParser::~HTMLParser() = default;

void HTMLParser::PrepareToParse()
{
    mFontSize = 12;
}

QVariant HTMLParser::CustomItem(const HTMLAttributes&, const QString&)
{
    return {};
}

int HTMLParser::FindCharInSet(int start, const QString& text, const QString& set)
{
    for (qsizetype k = std::max(start, 1) - 1; k < text.size(); ++k) {
        if (set.contains(text[k]))
            return int(k + 1);
    }
    return 0;
}

QString HTMLParser::HTMLDecode(const QString& text)
{
    QString result = text;
    result.replace(u"&lt;"_s, u"<"_s, Qt::CaseInsensitive);
    result.replace(u"&gt;"_s, u">"_s, Qt::CaseInsensitive);
    result.replace(u"&amp;"_s, u"&"_s, Qt::CaseInsensitive);
    return result;
}

QString HTMLParser::DecodeAttributeValue(const QString& value)
{
    static const struct {
        QStringView name;
        char32_t character;
    } kNamed[] = {
        {u"&amp;", U'&'}, {u"&lt;", U'<'}, {u"&gt;", U'>'}, {u"&quot;", U'"'}, {u"&apos;", U'\''},
    };
    qsizetype amp = value.indexOf(u'&');
    if (amp < 0)
        return value;
    const QStringView view(value);
    QString out;
    out.reserve(value.size());
    qsizetype plainFrom = 0;
    while (amp >= 0) {
        const QStringView rest = view.mid(amp);
        auto [character, length] = NumericReference(rest);
        for (const auto& named : kNamed) {
            if (length == 0 && rest.startsWith(named.name, Qt::CaseInsensitive)) {
                character = named.character;
                length = named.name.size();
            }
        }
        if (length > 0) {
            out += view.mid(plainFrom, amp - plainFrom);
            out += QString::fromUcs4(&character, 1);
            plainFrom = amp + length;
        }
        amp = value.indexOf(u'&', amp + std::max<qsizetype>(length, 1));
    }
    out += view.mid(plainFrom);
    return out;
}

QString HTMLParser::GetStringOfBlanks(int count)
{
    return count < 1 ? QString() : QString(count, u'_');
}

void HTMLParser::ParseHTML(const QString& source, HTMLItemHolder& holder)
{
    mCurHolder = &holder;
    mSource = source;
    const int length = int(source.size());
    mCurPos = 1;
    // The first ">" found from a position is still the first from any later position up
    // to it: a source full of "<" without ">" is then read once, not once per "<".
    qsizetype searchedFrom = -1;
    qsizetype foundGt = -1;
    do {
        holder.RecordHTMLParsingProgress(mCurPos, length);
        const qsizetype lt = mSource.indexOf(u'<', mCurPos - 1);
        if (lt < 0) {
            HandleText(mSource.mid(mCurPos - 1));
            break;
        }
        HandleText(mSource.mid(mCurPos - 1, lt + 1 - mCurPos));
        mCurPos = int(lt + 1);
        if (searchedFrom < 0 || lt + 1 < searchedFrom || (foundGt >= 0 && lt + 1 > foundGt)) {
            foundGt = mSource.indexOf(u'>', lt + 1);
            searchedFrom = lt + 1;
        }
        const qsizetype gt = foundGt;
        const int tagEnd = gt < 0 ? mCurPos : int(gt + 1);
        HandleTag(mSource.mid(mCurPos - 1, tagEnd - mCurPos + 1));
        if (mCurPos <= tagEnd)
            mCurPos = tagEnd + 1;
    } while (mCurPos <= length);
    holder.RecordHTMLParsingProgress(mCurPos, length);
}

void HTMLParser::HandleText(const QString& text)
{
    if (std::all_of(text.begin(), text.end(), IsBlankSpace)) {
        // Between two tags inside a line, as in "</b> <i>", white space is one blank in the
        // style it stands in. It waits for the rest of the line: at the start or the end of a
        // line, between blocks, it makes nothing.
        if (!text.isEmpty() && !mPendingBlank
            && PlaceInLine(mCurHolder->GetLastPageItem(), false) == InLine::Content)
            mPendingBlank = MakeRun(u" "_s, text);
        return;
    }
    QString collapsed = text;
    collapsed.replace(u'\r', u' ');
    collapsed.replace(u"  "_s, u" "_s);
    const QString decoded = HTMLDecode(collapsed);
    if (decoded.isEmpty())
        return;
    AddItem(MakeRun(decoded, text));
}

std::unique_ptr<PageItemText> HTMLParser::MakeRun(const QString& shown, const QString& source) const
{
    auto run = std::make_unique<PageItemText>(shown);
    run->textFont = mFontFace;
    run->textSize = mFontSize;
    run->bold = mBold;
    run->italic = mItalic;
    run->textColor = mFontColor;
    run->underline = mUnderline || mCurTarget != nullptr;
    run->mSrcStart = mCurPos + mSrcOffset;
    run->mSrcLen = int(source.size());
    run->mLinkTarget = mCurTarget;
    return run;
}

void HTMLParser::AddItem(std::unique_ptr<HTMLItem> item)
{
    switch (PlaceInLine(item.get(), true)) {
    case InLine::Content:
        if (mPendingBlank)
            mCurHolder->AddPageItem(std::move(mPendingBlank));
        break;
    case InLine::Aside:
        // A floating box leaves the line, and the blank, as they were.
        break;
    default:
        mPendingBlank.reset();
        break;
    }
    mCurHolder->AddPageItem(std::move(item));
}

void HTMLParser::ParseTag(const QString& tagText, HTMLAttributes& attributes)
{
    static const QString separators = u" =>"_s;
    attributes.Clear();
    const int length = int(tagText.size());
    int n = FindCharInSet(2, tagText, separators);
    if (n > 1 && tagText[n - 2] == u'/')
        n = n - 1;
    attributes.Set(u"<>"_s, n > 0 ? tagText.mid(1, n - 2) : QString());
    if (n <= 0)
        return;

    // A value without its closing quote runs to the end of the tag, before its ">".
    const int tagContentEnd = tagText.endsWith(u'>') ? length - 1 : length;
    int p = n + 1;
    while (p < length) {
        const int e = FindCharInSet(p, tagText, separators);
        if (e <= p)
            break;
        const QString name = tagText.mid(p - 1, e - p);
        QString value;
        p = e + 1;
        if (tagText[e - 1] == u'=') {
            const QChar quote = e < length ? tagText[e] : QChar();
            if (quote == u'"' || quote == u'\'') {
                const int close = FindCharInSet(e + 2, tagText, QString(quote));
                const int end = close > 0 ? close : tagContentEnd + 1;
                value = tagText.mid(e + 1, std::max(0, end - (e + 2)));
            } else {
                const int close = FindCharInSet(e + 1, tagText, u" >"_s);
                const int end = close > 0 ? close : length + 1;
                value = tagText.mid(e, end - (e + 1));
            }
        }
        // Values are written with entities where their characters would end the value or
        // the tag (a font face holding a quote or an ampersand); names never are.
        attributes.Set(name, DecodeAttributeValue(value));
    }
}

void HTMLParser::HandleTag(const QString& tagText)
{
    HTMLAttributes attributes;
    ParseTag(tagText, attributes);
    const QString name = attributes.Value(u"<>"_s);
    const bool tablesAllowed = mCellDepth < kMaxCellNesting;

    if (Is(name, "a"_L1)) {
        mCurTarget = std::make_shared<HTMLLinkTarget>();
        mCurTarget->URL = attributes.Value(u"HREF"_s);
    } else if (Is(name, "/a"_L1)) {
        mCurTarget.reset();
    } else if (Is(name, "address"_L1)) {
        mItalic = true;
    } else if (Is(name, "/address"_L1)) {
        mItalic = false;
    } else if (Is(name, "b"_L1)) {
        mBold = true;
    } else if (Is(name, "/b"_L1)) {
        mBold = false;
    } else if (Is(name, "br"_L1)) {
        AddExplicitPageBreak();
    } else if (Is(name, "center"_L1)) {
        AddItem(std::make_unique<PageItemAlign>(1));
    } else if (Is(name, "/center"_L1)) {
        AddItem(std::make_unique<PageItemAlign>(0));
    } else if (Is(name, "custom"_L1)) {
        bool hasEndTag = false;
        const QString enclosed = FindEnclosedText(hasEndTag);
        HandleTagCustom(attributes, enclosed);
        mCurPos += int(enclosed.size()) + (hasEndTag ? 9 : 0);
    } else if (Is(name, "font"_L1)) {
        HandleTagFont(attributes);
    } else if (Is(name, "/font"_L1)) {
        mFontFace = u"Helvetica"_s;
        mFontSize = 12;
        mFontColor = Qt::black;
    } else if (Is(name, "hr"_L1)) {
        AddItem(std::make_unique<PageItemSeparator>());
    } else if (name.compare(SafePageBreak::GetTagText(), Qt::CaseInsensitive) == 0) {
        AddItem(std::make_unique<SafePageBreak>());
    } else if (Is(name, "input"_L1)) {
        HandleTagInput(attributes);
    } else if (Is(name, "textarea"_L1)) {
        HandleTagTextArea(attributes);
    } else if (Is(name, "image"_L1) || Is(name, "img"_L1)) {
        HandleTagIMG(attributes);
    } else if (Is(name, "p"_L1)) {
        AddImplicitPageBreak();
    } else if (Is(name, "table"_L1)) {
        if (tablesAllowed) {
            auto table = std::make_unique<PageItemTable>();
            mTable = table.get();
            AddItem(std::move(table));
            mTableRow = -1;
            mTableCol = 0;
        }
    } else if (Is(name, "tr"_L1)) {
        mTableRow = mTableRow + 1;
        mTableCol = 0;
    } else if (Is(name, "td"_L1)) {
        if (tablesAllowed)
            HandleTagCell(attributes, false);
    } else if (Is(name, "th"_L1)) {
        if (tablesAllowed)
            HandleTagCell(attributes, true);
    } else if (Is(name, "head"_L1)) {
        bool hasEndTag = false;
        const QString enclosed = FindEnclosedText(hasEndTag);
        mCurPos += int(enclosed.size()) + (hasEndTag ? 7 : 0);
    } else if (Is(name, "h1"_L1) || Is(name, "h2"_L1) || Is(name, "h3"_L1) || Is(name, "h4"_L1)) {
        static constexpr int kSizes[] = {24, 20, 16, 14};
        mFontSize = kSizes[name[1].unicode() - u'1'];
        mBold = true;
        AddImplicitPageBreak();
    } else if (Is(name, "/h1"_L1) || Is(name, "/h2"_L1) || Is(name, "/h3"_L1) || Is(name, "/h4"_L1)) {
        mFontSize = 12;
        mBold = false;
        AddImplicitPageBreak();
    } else if (Is(name, "i"_L1)) {
        mItalic = true;
    } else if (Is(name, "/i"_L1)) {
        mItalic = false;
    } else if (Is(name, "u"_L1)) {
        mUnderline = true;
    } else if (Is(name, "/u"_L1)) {
        mUnderline = false;
    } else if (name.compare(PageItemIndent::GetTagText(false), Qt::CaseInsensitive) == 0) {
        AddItem(std::make_unique<PageItemIndent>(1));
    } else if (name.compare(PageItemIndent::GetTagText(true), Qt::CaseInsensitive) == 0) {
        AddItem(std::make_unique<PageItemIndent>(-1));
        AddExplicitPageBreak();
    } else if (Is(name, "li"_L1)) {
        AddExplicitPageBreak();
    }
}

QString HTMLParser::FindEnclosedText(bool& hasEndTag)
{
    hasEndTag = false;
    const qsizetype gt = mSource.indexOf(u'>', mCurPos - 1);
    if (gt < 0) {
        mCurPos = int(mSource.size()) + 1;
        return {};
    }
    const int g = int(gt + 1);
    QString tagName = mSource.mid(mCurPos, g - mCurPos - 1);
    const qsizetype space = tagName.indexOf(u' ');
    if (space >= 0)
        tagName.truncate(space);
    mCurPos = g + 1;
    if (tagName.isEmpty() || mSource[g - 2] == u'/')
        return {};

    const QString open = u"<"_s + tagName;
    const QString close = u"</"_s + tagName;
    const int s = g + 1;
    // Where each of the two was last found; searched again only once passed, so that a
    // source full of one and lacking the other is still read once.
    qsizetype nextOpen = -2;
    qsizetype nextClose = -2;
    qsizetype k = s - 1;
    int depth = 0;
    for (;;) {
        if (nextOpen != -1 && nextOpen < k)
            nextOpen = mSource.indexOf(open, k, Qt::CaseInsensitive);
        if (nextClose != -1 && nextClose < k)
            nextClose = mSource.indexOf(close, k, Qt::CaseInsensitive);
        if (nextOpen < 0 && nextClose < 0)
            return mSource.mid(s - 1);
        if (nextClose >= 0 && (nextOpen < 0 || nextClose <= nextOpen)) {
            if (--depth < 0) {
                hasEndTag = true;
                return mSource.mid(s - 1, nextClose - (s - 1));
            }
            k = nextClose + 1;
        } else {
            ++depth;
            k = nextOpen + 1;
        }
    }
}

void HTMLParser::ApplyBoxAttributes(PageItemRect& box, const HTMLAttributes& attributes)
{
    const QString align = attributes.Value(u"align"_s);
    if (align.compare(u"right"_s, Qt::CaseInsensitive) == 0)
        box.mAlign = 1;
    else if (align.compare(u"left"_s, Qt::CaseInsensitive) == 0)
        box.mAlign = 0;
    else
        box.mInline = true;
    if (attributes.Contains(u"width"_s))
        box.mWidth = ClampedNumber(attributes.Value(u"width"_s), kMaxBoxSize);
    if (attributes.Contains(u"height"_s))
        box.mHeight = ClampedNumber(attributes.Value(u"height"_s), kMaxBoxSize);
}

void HTMLParser::HandleTagIMG(const HTMLAttributes& attributes)
{
    auto image = std::make_unique<PageItemImage>(32, 32, mParentFolder);
    image->mAltText = attributes.Value(u"alttext"_s, u"(image)"_s);
    image->SetImageSource(attributes.Value(u"src"_s));
    image->mLinkTarget = mCurTarget;
    ApplyBoxAttributes(*image, attributes);
    // A picture's own size is bounded like the attributes.
    image->mWidth = std::min(image->mWidth, kMaxBoxSize);
    image->mHeight = std::min(image->mHeight, kMaxBoxSize);
    AddItem(std::move(image));
}

void HTMLParser::HandleTagCustom(const HTMLAttributes& attributes, const QString& enclosedText)
{
    auto custom = std::make_unique<PageItemCustom>();
    custom->mAltText = attributes.Value(u"alttext"_s, u"(custom)"_s);
    custom->mLinkTarget = mCurTarget;
    const QVariant data = CustomItem(attributes, enclosedText);
    custom->mData = data.isValid() && !data.isNull() ? data : QVariant(enclosedText);
    const bool wasInline = custom->mInline;
    ApplyBoxAttributes(*custom, attributes);
    custom->mInline = wasInline;
    AddItem(std::move(custom));
}

void HTMLParser::HandleTagCell(const HTMLAttributes& attributes, bool isHeader)
{
    auto cell = std::make_unique<PITableCell>();
    mCurCell = cell.get();
    HTMLParser cellParser(mParentFolder);
    cellParser.mCellDepth = mCellDepth + 1;
    cellParser.PrepareToParse();
    cellParser.mSrcOffset = mCurPos;
    if (isHeader) {
        cellParser.mBold = true;
        cell->mAlignment = 1;
    }
    if (attributes.Contains(u"align"_s)) {
        const QString align = attributes.Value(u"align"_s);
        if (align.compare(u"left"_s, Qt::CaseInsensitive) == 0)
            cell->mAlignment = 0;
        else if (align.compare(u"center"_s, Qt::CaseInsensitive) == 0)
            cell->mAlignment = 1;
        else if (align.compare(u"right"_s, Qt::CaseInsensitive) == 0)
            cell->mAlignment = 2;
    }
    bool hasEndTag = false;
    const QString enclosed = FindEnclosedText(hasEndTag);
    cellParser.ParseHTML(enclosed, *cell);
    mCurPos += int(enclosed.size()) + (hasEndTag ? 5 : 0);
    if (mTable) {
        // A cell before the table's first row belongs to an implicit first row.
        if (mTableRow < 0)
            mTableRow = 0;
        mTable->SetCell(mTableRow, mTableCol, std::move(cell));
    } else {
        mCurCell = nullptr;
    }
    mTableCol = mTableCol + 1;
}

void HTMLParser::HandleTagFont(const HTMLAttributes& attributes)
{
    mFontFace = attributes.Value(u"face"_s, u"Helvetica"_s);
    mFontSize = ClampedNumber(attributes.Value(u"size"_s, u"12"_s), kMaxFontSize);
    mFontColor = attributes.Contains(u"color"_s) ? ColorValue(attributes.Value(u"color"_s)) : QColor(Qt::black);
}

void HTMLParser::HandleTagInput(const HTMLAttributes& attributes)
{
    const QString type = attributes.Value(u"type"_s);
    if (type.compare(u"text"_s, Qt::CaseInsensitive) == 0 || type.compare(u"password"_s, Qt::CaseInsensitive) == 0)
        AddBlanks(ClampedNumber(attributes.Value(u"size"_s, u"10"_s), kMaxBlanks));
}

void HTMLParser::HandleTagTextArea(const HTMLAttributes& attributes)
{
    const qint64 cols = ClampedNumber(attributes.Value(u"cols"_s, u"10"_s), kMaxBlanks);
    const qint64 rows = ClampedNumber(attributes.Value(u"rows"_s, u"2"_s), kMaxBlanks);
    AddBlanks(int(std::min<qint64>(cols * rows, kMaxBlanks)));
}

void HTMLParser::AddBlanks(int count)
{
    auto run = std::make_unique<PageItemText>(GetStringOfBlanks(count));
    run->textFont = mFontFace;
    run->textSize = mFontSize + 10;
    run->bold = mBold;
    run->italic = mItalic;
    run->textColor = mFontColor;
    run->underline = mUnderline;
    run->mLinkTarget = mCurTarget;
    AddItem(std::move(run));
}

void HTMLParser::AddImplicitPageBreak()
{
    if (dynamic_cast<PageItemBreak*>(mCurHolder->GetLastPageItem()))
        return;
    auto item = std::make_unique<PageItemBreak>();
    item->mBreakSize = 0;
    AddItem(std::move(item));
}

void HTMLParser::AddExplicitPageBreak()
{
    const bool afterBreak = dynamic_cast<PageItemBreak*>(mCurHolder->GetLastPageItem()) != nullptr;
    auto item = std::make_unique<PageItemBreak>();
    item->mBreakSize = afterBreak ? mFontSize : 0;
    AddItem(std::move(item));
}
