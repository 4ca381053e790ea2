#include "markup/safetextreader.h"

#include <array>

namespace SafeTextReader {

namespace {

constexpr qsizetype kStartDigits = 8;
constexpr qsizetype kRoomBytes = 8;

constexpr std::array<signed char, 128> MakeHexValues()
{
    std::array<signed char, 128> values{};
    for (int c = 0; c < 128; ++c)
        values[c] = -1;
    for (int c = '0'; c <= '9'; ++c)
        values[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[c] = static_cast<signed char>(c - 'A' + 10);
    return values;
}
constexpr std::array<signed char, 128> kHexValues = MakeHexValues();

inline int HexValue(char16_t c)
{
    return c < 128 ? kHexValues[c] : -1;
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// What a mail program may put into a line that shows nothing: zero-width spaces, joiners and
// direction marks, soft hyphens, byte-order marks.
bool IsInvisible(char16_t c)
{
    return c == u'\u00AD' || (c >= u'\u200B' && c <= u'\u200F') || c == u'\u2060' || c == u'\uFEFF';
}

bool IsQuoteMark(char16_t c)
{
    return c == u'>' || IsBlank(c) || IsInvisible(c);
}

bool IsBlankOrInvisible(char16_t c)
{
    return IsBlank(c) || IsInvisible(c);
}

// "X?BW" in hex is "583?4257"; the key-length digit must be 0, 1, 2 or 4.
int KeyLengthOfStartSequence(const char16_t* p, const char16_t* end)
{
    if (end - p < kStartDigits || p[0] != u'5' || p[1] != u'8' || p[2] != u'3' || p[4] != u'4' || p[5] != u'2'
        || p[6] != u'5' || p[7] != u'7')
        return -1;
    const char16_t digit = p[3];
    return digit == u'0' || digit == u'1' || digit == u'2' || digit == u'4' ? digit - u'0' : -1;
}

// Digits into bytes, two to a byte; an odd last digit makes a byte on its own.
class DigitWriter
{
public:
    explicit DigitWriter(qsizetype maxDigits)
        : mRaw(maxDigits / 2 + 1 + kRoomBytes, Qt::Uninitialized)
        , mOut(reinterpret_cast<uchar*>(mRaw.data()))
    {
    }
    void Put(int value)
    {
        if (mHigh < 0) {
            mHigh = value;
        } else {
            mOut[mBytes++] = uchar((mHigh << 4) | value);
            mHigh = -1;
        }
    }
    // Takes the run of digits from p on, two at a time where it can; the digits taken.
    qsizetype PutRun(const char16_t*& p, const char16_t* end)
    {
        const char16_t* from = p;
        if (mHigh >= 0 && p < end && HexValue(*p) >= 0)
            Put(HexValue(*p++));
        for (; p + 1 < end; p += 2) {
            const int high = HexValue(p[0]);
            const int low = HexValue(p[1]);
            if ((high | low) < 0)
                break;
            mOut[mBytes++] = uchar((high << 4) | low);
        }
        if (p < end && HexValue(*p) >= 0)
            Put(HexValue(*p++));
        return p - from;
    }
    qsizetype Digits() const { return 2 * mBytes + (mHigh >= 0 ? 1 : 0); }
    QByteArray Take()
    {
        if (mHigh >= 0)
            mOut[mBytes++] = uchar(mHigh);
        mRaw.truncate(mBytes);
        return std::move(mRaw);
    }

private:
    QByteArray mRaw;
    uchar* mOut;
    qsizetype mBytes = 0;
    int mHigh = -1;
};

enum class LineKind { Blank, Text, Digits, DigitsThenText };

// One line of the mail after its quote marks, soft breaks joining it to the next.
struct Line
{
    LineKind kind = LineKind::Text;
    qsizetype width = 0;            // the digits it starts with
    bool glued = false;             // other text directly after them
    bool softBroken = false;        // joined to the next by a soft break
    qsizetype gluedLetters = 0;     // letters A to F ending the digits, when glued: a word's start
    // When glued, the hex digits of either case from there to the line's end, when nothing else
    // stands there; -1 otherwise.
    qsizetype eitherCaseDigits = -1;
    const char16_t* next = nullptr; // where the next line starts
};

const char16_t* AfterLineEnd(const char16_t* p, const char16_t* end)
{
    return *p == u'\r' && p + 1 < end && p[1] == u'\n' ? p + 2 : p + 1;
}

const char16_t* SkipQuoteMarks(const char16_t* p, const char16_t* end)
{
    while (p < end && IsQuoteMark(*p))
        ++p;
    return p;
}

const char16_t* SkipBlanks(const char16_t* p, const char16_t* end)
{
    while (p < end && IsBlankOrInvisible(*p))
        ++p;
    return p;
}

bool IsEitherCaseDigit(char16_t c)
{
    return HexValue(c) >= 0 || (c >= u'a' && c <= u'f');
}

// The hex digits of either case from p to the line's end, invisible characters and trailing
// blanks aside; -1 when anything else stands there.
qsizetype EitherCaseDigitsToLineEnd(const char16_t* p, const char16_t* end)
{
    qsizetype digits = 0;
    for (; p < end && !IsLineEnd(*p); ++p) {
        if (IsEitherCaseDigit(*p))
            ++digits;
        else if (IsBlank(*p))
            return SkipBlanks(p, end) == end || IsLineEnd(*SkipBlanks(p, end)) ? digits : -1;
        else if (!IsInvisible(*p))
            return -1;
    }
    return digits;
}

// Reads the line from p, giving its digits to the writer when there is one. The first line
// starts right after the start sequence; any other line is first stripped of its quote marks,
// and one starting with a start sequence begins another result.
template <bool kWrite>
Line ScanLine(const char16_t* p, const char16_t* end, DigitWriter* writer, bool first)
{
    Line line;
    const char16_t* start = p;
    if (!first) {
        p = SkipQuoteMarks(p, end);
        if (KeyLengthOfStartSequence(p, end) >= 0) {
            line.next = p;
            return line;
        }
    }
    for (;;) {
        for (;;) {
            if constexpr (kWrite) {
                line.width += writer->PutRun(p, end);
            } else {
                for (; p < end && HexValue(*p) >= 0; ++p)
                    ++line.width;
            }
            const char16_t* r = p;
            while (r < end && IsInvisible(*r))
                ++r;
            if (r == p || r == end || HexValue(*r) < 0)
                break;
            p = r;
        }
        const char16_t* q = SkipBlanks(p, end);
        if (q < end && *q == u'=') {
            const char16_t* r = SkipBlanks(q + 1, end);
            if (r == end || IsLineEnd(*r)) {  // a soft break: the next line goes on with this one
                p = r == end ? end : SkipQuoteMarks(AfterLineEnd(r, end), end);
                line.softBroken = true;
                continue;
            }
        }
        if (q == end || IsLineEnd(*q)) {
            line.kind = line.width > 0 ? LineKind::Digits : LineKind::Blank;
            line.next = q == end ? end : AfterLineEnd(q, end);
            return line;
        }
        line.kind = line.width > 0 ? LineKind::DigitsThenText : LineKind::Text;
        line.glued = line.width > 0 && q == p;
        if (line.glued) {
            for (const char16_t* r = p; r > start && *(r - 1) >= u'A' && *(r - 1) <= u'F'; --r)
                ++line.gluedLetters;
            line.eitherCaseDigits = EitherCaseDigitsToLineEnd(p, end);
        }
        while (q < end && !IsLineEnd(*q))
            ++q;
        line.next = q == end ? end : AfterLineEnd(q, end);
        return line;
    }
}

// The last whole cipher block at or before the digit count; the count itself when there is none.
qsizetype CutBackToWholeBlocks(qsizetype digits)
{
    if (digits < kHeaderDigits + kBlockDigits)
        return digits;
    return kHeaderDigits + (digits - kHeaderDigits) / kBlockDigits * kBlockDigits;
}

// The digits of a block whose last line has text glued to them: cut back to the last whole
// cipher block where only letters that can start a word are cut; a cut through other digits
// leaves the block as it is, damaged. A line whose digits of either case complete the block had
// a digit turned to lower case: no word was glued on.
bool DigitLowerCased(qsizetype digits, const Line& line)
{
    return line.eitherCaseDigits >= 0 && IsWhole(digits + line.eitherCaseDigits);
}

qsizetype GluedEnd(qsizetype digits, const Line& line)
{
    if (!line.glued || digits - CutBackToWholeBlocks(digits) > line.gluedLetters || DigitLowerCased(digits, line))
        return digits;
    return CutBackToWholeBlocks(digits);
}

} // namespace

int DigitValue(char16_t c)
{
    return HexValue(c);
}

StartSequence FindStartSequence(QStringView text)
{
    StartSequence start;
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    for (qsizetype at = text.indexOf(u"583"); at >= 0; at = text.indexOf(u"583", at + 1)) {
        const int keyLength = KeyLengthOfStartSequence(begin + at, end);
        if (keyLength < 0)
            continue;
        start.keyLength = keyLength;
        start.after = at + kStartDigits;
        qsizetype lineStart = at;
        while (lineStart > 0 && IsQuoteMark(begin[lineStart - 1]))
            --lineStart;
        start.beginsLine = lineStart == 0 || IsLineEnd(begin[lineStart - 1]);
        break;
    }
    return start;
}

qsizetype CountDigits(QStringView text)
{
    qsizetype digits = 0;
    for (const QChar c : text)
        digits += HexValue(c.unicode()) >= 0 ? 1 : 0;
    return digits;
}

QByteArray ReadAllDigits(QStringView text, qsizetype from)
{
    DigitWriter writer(text.size() - from);
    for (const QChar c : text.mid(from)) {
        const int value = HexValue(c.unicode());
        if (value >= 0)
            writer.Put(value);
    }
    return writer.Take();
}

bool IsWhole(qsizetype digits)
{
    return digits >= kHeaderDigits + kBlockDigits && (digits - kHeaderDigits) % kBlockDigits == 0;
}

Block ReadBlock(QStringView text, const StartSequence& start)
{
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    DigitWriter writer(text.size() - start.after);
    Block block;
    bool layoutKnown = false;
    auto endLayout = [&](qsizetype digits, const char16_t* at) {
        if (layoutKnown)
            return;
        layoutKnown = true;
        block.layout = {digits, at - begin};
    };
    // A last line that would spoil a block already whole is not the block's.
    auto endLayoutWithLastLine = [&](qsizetype before, const char16_t* lineStart, qsizetype after,
                                     const char16_t* next) {
        if (IsWhole(before) && !IsWhole(after))
            endLayout(before, lineStart);
        else
            endLayout(after, next);
    };
    // The last two digit lines: where they start, the digits before them, their widths and the
    // widest line before them.
    struct DigitLine
    {
        BlockEnd before;
        qsizetype width = 0, widestBefore = 0;
    };
    DigitLine lastLines[2];
    qsizetype widest = 0;
    // A line with a digit turned to lower case: no end leaves the damage out.
    bool damagedLine = false;
    auto finish = [&](qsizetype digits, const char16_t* at) {
        endLayout(digits, at);
        block.digits = digits;
        block.end = at - begin;
        if (block.layout.digits == digits)
            block.layout = {};
        // Only lines narrower than the result's own can be left out: not its last line, lost.
        qsizetype widestLeftOut = 0;
        for (const DigitLine& line : lastLines) {
            widestLeftOut = qMax(widestLeftOut, line.width);
            if (IsWhole(digits) || line.width == 0 || widestLeftOut >= line.widestBefore)
                break;
            if (IsWhole(line.before.digits)) {
                block.withoutLastLines = line.before;
                break;
            }
        }
        if (block.withoutLastLines.digits == block.layout.digits || damagedLine)
            block.layout = {};
        if (damagedLine)
            block.withoutLastLines = {};
        block.raw = writer.Take();
        return block;
    };

    const Line first = ScanLine<true>(begin + start.after, end, &writer, true);
    if (first.kind == LineKind::DigitsThenText)
        return finish(GluedEnd(writer.Digits(), first), first.next);
    // Soft breaks join a result sent on one line: what follows the line is not its.
    if (first.softBroken)
        endLayout(writer.Digits(), first.next);
    // The first line's width counts only when nothing but quote marks stands before it.
    qsizetype width = start.beginsLine && first.width > 0 ? kStartDigits + first.width : -1;
    widest = kStartDigits + first.width;
    for (const char16_t* p = first.next; p < end;) {
        const qsizetype before = writer.Digits();
        Line line = ScanLine<true>(p, end, &writer, false);
        // Hex digits of either case up to a line end that complete the block or go on on the next
        // line: a digit turned to lower case, and the block damaged, not a word glued on.
        bool lowerCased = DigitLowerCased(writer.Digits(), line);
        if (line.eitherCaseDigits >= 0 && !lowerCased) {
            Line next = ScanLine<false>(line.next, end, nullptr, false);
            while (next.kind == LineKind::Blank && next.next < end)
                next = ScanLine<false>(next.next, end, nullptr, false);
            lowerCased = next.kind == LineKind::Digits || next.kind == LineKind::DigitsThenText;
        }
        if (lowerCased) {
            line.kind = LineKind::Digits;
            damagedLine = true;
        }
        if (line.kind == LineKind::Text)
            return finish(before, p);
        if (line.kind == LineKind::Blank) {
            endLayout(before, p);
            p = line.next;
            continue;
        }
        lastLines[1] = lastLines[0];
        lastLines[0] = {{before, p - begin}, line.width, widest};
        widest = qMax(widest, line.width);
        const qsizetype after = GluedEnd(writer.Digits(), line);
        if (!layoutKnown) {
            bool fullWidth = line.kind == LineKind::Digits && line.width == width;
            // After a first line of unknown width, a line is of the block's width when the next
            // goes on with it.
            if (line.kind == LineKind::Digits && width < 0) {
                const Line following = ScanLine<false>(line.next, end, nullptr, false);
                fullWidth = (following.kind == LineKind::Digits || following.kind == LineKind::DigitsThenText)
                            && following.width <= line.width;
                if (fullWidth)
                    width = line.width;
            }
            // Glued text may add hex letters to the line's digits; cutting back takes them away.
            if (!fullWidth && width >= 0 && line.width > width && !line.glued)
                endLayout(before, p);
            else if (lowerCased)
                endLayout(after, line.next);
            else if (!fullWidth)
                endLayoutWithLastLine(before, p, after, line.next);
        }
        if (line.kind == LineKind::DigitsThenText)
            return finish(after, line.next);
        p = line.next;
    }
    return finish(writer.Digits(), end);
}

} // namespace SafeTextReader
