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

bool IsQuoteMark(char16_t c)
{
    return c == u'>' || IsBlank(c);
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

enum class LineKind { Ends, Digits, DigitsThenText };

// One line of the mail after its quote marks, soft breaks joining it to the next.
struct Line
{
    LineKind kind = LineKind::Ends;
    qsizetype width = 0;            // the digits it starts with
    bool glued = false;             // other text directly after them
    qsizetype gluedLetters = 0;     // letters A to F ending the digits, when glued: a word's start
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
        if constexpr (kWrite) {
            line.width += writer->PutRun(p, end);
        } else {
            for (; p < end && HexValue(*p) >= 0; ++p)
                ++line.width;
        }
        const char16_t* q = p;
        while (q < end && IsBlank(*q))
            ++q;
        if (q < end && *q == u'=') {
            const char16_t* r = q + 1;
            while (r < end && IsBlank(*r))
                ++r;
            if (r == end || IsLineEnd(*r)) {  // a soft break: the next line goes on with this one
                p = r == end ? end : SkipQuoteMarks(AfterLineEnd(r, end), end);
                continue;
            }
        }
        const LineKind digitsOnly = line.width > 0 ? LineKind::Digits : LineKind::Ends;
        if (q == end) {
            line.kind = digitsOnly;
            line.next = end;
        } else if (IsLineEnd(*q)) {
            line.kind = digitsOnly;
            line.next = AfterLineEnd(q, end);
        } else {
            line.kind = line.width > 0 ? LineKind::DigitsThenText : LineKind::Ends;
            line.glued = line.width > 0 && q == p;
            for (const char16_t* r = p; line.glued && r > start && *(r - 1) >= u'A' && *(r - 1) <= u'F'; --r)
                ++line.gluedLetters;
            while (q < end && !IsLineEnd(*q))
                ++q;
            line.next = q == end ? end : AfterLineEnd(q, end);
        }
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

// The block ends with a line that may be its last: a shorter one or one holding other text;
// text glued to its digits is cut back to the last whole cipher block. Digits before it that already make a whole block are not spoilt by it; when it keeps the
// block whole, both ends are given, for the checksum to tell.
Block EndWithLastLine(DigitWriter& writer, qsizetype before, const Line& line)
{
    Block block;
    qsizetype after = writer.Digits();
    // Only letters that can start a word are taken for glued text; a cut through other digits
    // leaves the block as it is, damaged.
    if (line.glued && after - CutBackToWholeBlocks(after) <= line.gluedLetters)
        after = CutBackToWholeBlocks(after);
    block.digits = after;
    if (IsWhole(before) && !IsWhole(after))
        block.digits = before;
    else if (IsWhole(before) && after > before)
        block.shorterDigits = before;
    block.raw = writer.Take();
    return block;
}

Block EndBefore(DigitWriter& writer, qsizetype digits)
{
    Block block;
    block.digits = digits;
    block.raw = writer.Take();
    return block;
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
    const char16_t* end = text.utf16() + text.size();
    DigitWriter writer(text.size() - start.after);
    const Line first = ScanLine<true>(text.utf16() + start.after, end, &writer, true);
    if (first.kind == LineKind::DigitsThenText)
        return EndWithLastLine(writer, 0, first);
    // The first line's width counts only when nothing but quote marks stands before it.
    qsizetype width = start.beginsLine && first.width > 0 ? kStartDigits + first.width : -1;
    for (const char16_t* p = first.next; p < end;) {
        const qsizetype before = writer.Digits();
        const Line line = ScanLine<true>(p, end, &writer, false);
        if (line.kind == LineKind::Ends)
            return EndBefore(writer, before);
        if (line.kind == LineKind::Digits) {
            bool fullWidth = line.width == width;
            // After a first line of unknown width, a line is of the block's width when the
            // next goes on with it.
            if (width < 0) {
                const Line following = ScanLine<false>(line.next, end, nullptr, false);
                fullWidth = following.kind != LineKind::Ends && following.width <= line.width;
                if (fullWidth)
                    width = line.width;
            }
            if (fullWidth) {
                p = line.next;
                continue;
            }
        }
        // Glued text may add hex letters to the line's digits; cutting back takes them away.
        if (width >= 0 && line.width > width && !line.glued)
            return EndBefore(writer, before);
        return EndWithLastLine(writer, before, line);
    }
    return EndBefore(writer, writer.Digits());
}

} // namespace SafeTextReader
