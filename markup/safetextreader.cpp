#include "markup/safetextreader.h"

#include "markup/digitlines.h"

namespace SafeTextReader {

namespace {

using DigitLines::Kind;
using DigitLines::Line;

constexpr qsizetype kStartDigits = 8;
constexpr qsizetype kRoomBytes = 8;

// Digits into bytes, two to a byte; an odd last digit makes a byte on its own.
class DigitWriter final : public DigitLines::DigitSink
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
    // A run of digits, two at a time where it can.
    const char16_t* TakeRun(const char16_t* p, const char16_t* end) override
    {
        if (mHigh >= 0 && p < end && DigitLines::DigitValue(*p) >= 0)
            Put(DigitLines::DigitValue(*p++));
        uchar* out = mOut + mBytes;  // a local, which the byte stores cannot alias
        for (; p + 1 < end; p += 2) {
            const int high = DigitLines::DigitValue(p[0]);
            const int low = DigitLines::DigitValue(p[1]);
            if ((high | low) < 0)
                break;
            *out++ = uchar((high << 4) | low);
        }
        mBytes = out - mOut;
        if (p < end && DigitLines::DigitValue(*p) >= 0)
            Put(DigitLines::DigitValue(*p++));
        return p;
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

bool IsDigitLine(const Line& line)
{
    return line.kind == Kind::Digits || line.kind == Kind::DigitsThenText;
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
// leaves the block as it is, damaged.
qsizetype GluedEnd(qsizetype digits, const Line& line)
{
    if (!line.glued || digits - CutBackToWholeBlocks(digits) > line.gluedLetters)
        return digits;
    return CutBackToWholeBlocks(digits);
}

// A line holding letters a to f among its digits had a digit turned to lower case where, with
// them, it is as wide as the block's lines or completes the block, or, while the width is not
// known yet, where the next line goes on with digits no wider. Otherwise they are a word under
// the block (a name of those letters), read as text after the digits before it.
bool DigitTurnedToLowerCase(const Line& line, qsizetype before, qsizetype width, const Line& following)
{
    const qsizetype all = line.digits + line.lowerCased;
    if (IsWhole(before + all) || all == width)
        return true;
    return width < 0 && all >= kBlockDigits && following.kind == Kind::Digits
           && following.digits + following.lowerCased <= all;
}

Line AsWords(Line line)
{
    line.digits = line.beforeLowerCase;
    line.lowerCased = 0;
    line.kind = line.digits > 0 ? Kind::DigitsThenText : Kind::Text;
    return line;
}

// The next line that is not blank.
Line NextFilledLine(const char16_t* p, const char16_t* end)
{
    Line line = DigitLines::Read(p, end, true, nullptr);
    while (line.kind == Kind::Blank && line.next < end)
        line = DigitLines::Read(line.next, end, true, nullptr);
    return line;
}

// Whether a digit line is of the block's width; while that is not known (-1: text stands before
// the start sequence), whether it is wider than the digits after the start sequence on its line
// and the next line goes on with digits no wider.
bool OfTheBlockWidth(const Line& line, qsizetype width, qsizetype firstDigits, const char16_t* end)
{
    if (line.kind != Kind::Digits)
        return false;
    const qsizetype lineWidth = line.digits + line.lowerCased;
    if (width >= 0)
        return lineWidth == width;
    if (lineWidth <= firstDigits)
        return false;
    const Line following = NextFilledLine(line.next, end);
    return IsDigitLine(following) && following.digits <= lineWidth;
}

} // namespace

int DigitValue(char16_t c)
{
    return DigitLines::DigitValue(c);
}

StartSequence FindStartSequence(QStringView text)
{
    StartSequence start;
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    for (qsizetype at = text.indexOf(u"583"); at >= 0; at = text.indexOf(u"583", at + 1)) {
        const int keyLength = DigitLines::StartSequenceKeyLength(begin + at, end);
        if (keyLength < 0)
            continue;
        start.keyLength = keyLength;
        start.after = at + kStartDigits;
        qsizetype lineStart = at;
        while (lineStart > 0 && DigitLines::IsQuoteMark(begin[lineStart - 1]))
            --lineStart;
        start.beginsLine = lineStart == 0 || DigitLines::IsLineEnd(begin[lineStart - 1]);
        break;
    }
    return start;
}

qsizetype CountDigits(QStringView text)
{
    qsizetype digits = 0;
    for (const QChar c : text)
        digits += DigitLines::DigitValue(c.unicode()) >= 0 ? 1 : 0;
    return digits;
}

QByteArray ReadAllDigits(QStringView text, qsizetype from)
{
    DigitWriter writer(text.size() - from);
    for (const QChar c : text.mid(from)) {
        const int value = DigitLines::DigitValue(c.unicode());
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
    // The widest digit line when the widths ended the block.
    qsizetype widest = 0, widestAtLayout = 0;
    auto endLayout = [&](qsizetype digits, const char16_t* at, bool decides = true) {
        if (layoutKnown)
            return;
        layoutKnown = true;
        widestAtLayout = widest;
        block.layout = {digits, at - begin};
        block.layoutDecides = decides;
    };
    // Lines of the block's width after its first line: the width is the mail's, not the first
    // line's; the last digit line was one.
    bool widthSeen = false, lastLineFull = false;
    // A last line that would spoil a block already whole is not the block's. A narrower line of
    // whole blocks after a whole block is its last line where lines of the block's width came
    // before; right after the first line, it may as well be a signed number.
    auto endLayoutWithLastLine = [&](qsizetype before, const char16_t* lineStart, qsizetype after,
                                     const char16_t* next) {
        if (IsWhole(before) && !IsWhole(after))
            endLayout(before, lineStart);
        else
            endLayout(after, next, !IsWhole(before) || widthSeen);
    };
    // The last two digit lines: where they start, the digits before them, their widths and the
    // widest line before them.
    struct DigitLine
    {
        BlockEnd before;
        qsizetype width = 0, widestBefore = 0;
    };
    DigitLine lastLines[2];
    // The last digit line's end before the gap that ends it, where that leaves whole blocks.
    BlockEnd beforeGap;
    auto noteGap = [&](qsizetype before, const Line& line) {
        const qsizetype digits = before + line.beforeLastGap;
        beforeGap = line.beforeLastGap >= 0 && IsWhole(digits) ? BlockEnd{digits, line.next - begin} : BlockEnd{};
    };
    // A line with a digit turned to lower case: no end leaves the damage out.
    bool damagedLine = false;
    // Blank lines stand between the block's lines.
    bool blanksInside = false;
    // The widest digit lines before and after the last blank line that follows one, where the
    // digits before it are whole blocks: only lines narrower or wider than the result's own are
    // left out there, not its own lines after blank lines between them.
    qsizetype widestBeforeBlankLine = 0, widestAfterBlankLine = 0;
    // After the end the widths gave: the last digit line was as wide as the block's; lines as wide
    // came before more digit lines; a blank line came.
    bool wideAfterLayout = false, widthsVary = false, blankAfterLayout = false;
    auto finish = [&](qsizetype digits, const char16_t* at) {
        endLayout(digits, at);
        block.digits = digits;
        block.end = at - begin;
        // Only lines narrower than the result's own can be left out: not its last line, lost.
        qsizetype widestLeftOut = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            const DigitLine& line = lastLines[i];
            widestLeftOut = qMax(widestLeftOut, line.width);
            if (line.width == 0 || widestLeftOut >= line.widestBefore)
                break;
            if (IsWhole(line.before.digits))
                block.withoutLastLines[i] = line.before;
        }
        block.beforeGap = beforeGap;
        if (widestAfterBlankLine == widestBeforeBlankLine)
            block.beforeBlankLine = {};
        // A line as wide as the block's after the end the widths gave, with more digit lines and
        // no blank line after it: the widths vary (a reply re-wrapped the lines), and the block
        // ends where a blank line stands before lines of other widths, or else with its last digit
        // line. A last wide line may be a number signed under the result.
        if (widthsVary) {
            block.layout = block.beforeBlankLine.digits >= 0 ? block.beforeBlankLine : BlockEnd{digits, at - begin};
            block.layoutDecides = true;
        } else if (!IsWhole(block.layout.digits) && block.beforeBlankLine.digits >= 0) {
            block.layout = block.beforeBlankLine;
            block.layoutDecides = true;
        }
        if (damagedLine) {
            block.layout = {};
            block.withoutLastLines[0] = block.withoutLastLines[1] = block.beforeBlankLine = block.beforeGap = {};
        }
        block.raw = writer.Take();
        return block;
    };

    Line first = DigitLines::Read(begin + start.after, end, false, &writer);
    // Hex digits of either case right after a start sequence are the block's, one turned to lower case.
    damagedLine = first.lowerCased > 0;
    noteGap(0, first);
    if (first.kind == Kind::DigitsThenText)
        return finish(GluedEnd(first.digits, first), first.next);

    // The first line's width counts only when nothing but quote marks stands before it.
    qsizetype width = start.beginsLine && first.digits > 0 ? kStartDigits + first.digits + first.lowerCased : -1;
    widest = widestAfterBlankLine = kStartDigits + first.digits + first.lowerCased;
    // Soft breaks join a result sent on one line: what follows the line is not its.
    if (first.softBroken)
        endLayout(first.digits, first.next);
    qsizetype before = first.digits;
    for (const char16_t* p = first.next; p < end;) {
        Line line = DigitLines::Read(p, end, true, &writer);
        if (line.kind == Kind::Digits && line.lowerCased > 0) {
            if (DigitTurnedToLowerCase(line, before, width, NextFilledLine(line.next, end)))
                damagedLine = true;
            else
                line = AsWords(line);
        }
        // A line starting with a word of the letters A to F ("From", "Best", "Ed") is text: its
        // letters are not the block's digits, unless a line of the block's width came before and
        // they complete the block (its last digits, a word glued on).
        const bool word = line.kind == Kind::DigitsThenText && line.digits == line.gluedLetters
                          && !(lastLineFull && IsWhole(GluedEnd(before + line.digits, line)));
        if (line.kind == Kind::Text || line.kind == Kind::StartSequence || word)
            return finish(before, line.kind == Kind::StartSequence ? line.next : p);
        // A blank line ends the block where that leaves whole blocks, unless a line of the block's
        // width follows: blank lines then stand between its lines (a mail program's doubled line
        // ends).
        if (line.kind == Kind::Blank) {
            blankAfterLayout = layoutKnown;
            lastLineFull = false;
            if (IsWhole(before) && widestAfterBlankLine > 0) {
                block.beforeBlankLine = {before, p - begin};
                widestBeforeBlankLine = widest;
                widestAfterBlankLine = 0;
            }
            if (!layoutKnown && !blanksInside) {
                blanksInside = !IsWhole(before)
                               || OfTheBlockWidth(NextFilledLine(line.next, end), width, first.digits, end);
                if (!blanksInside)
                    endLayout(before, p);
            }
            p = line.next;
            continue;
        }
        const qsizetype lineWidth = line.digits + line.lowerCased;
        lastLines[1] = lastLines[0];
        lastLines[0] = {{before, p - begin}, lineWidth, widest};
        widest = qMax(widest, lineWidth);
        widestAfterBlankLine = qMax(widestAfterBlankLine, lineWidth);
        if (layoutKnown && !blankAfterLayout) {
            widthsVary = widthsVary || wideAfterLayout;
            wideAfterLayout = lineWidth >= widestAtLayout;
        }
        noteGap(before, line);
        const qsizetype after = GluedEnd(before + line.digits, line);
        lastLineFull = false;
        if (!layoutKnown) {
            // After a first line of unknown width, a line is of the block's width when the next
            // goes on with it.
            const bool fullWidth = OfTheBlockWidth(line, width, first.digits, end);
            lastLineFull = fullWidth;
            if (fullWidth)
                width = lineWidth;
            widthSeen = widthSeen || fullWidth;
            // A word or number signed on the block's last line, after a gap, ends the block there.
            // Glued text may add hex letters to the line's digits; cutting back takes them away.
            if (!fullWidth && !IsWhole(after) && beforeGap.digits >= 0)
                endLayout(beforeGap.digits, line.next);
            else if (!fullWidth && width >= 0 && lineWidth > width && !line.glued)
                endLayout(before, p);
            else if (!fullWidth)
                endLayoutWithLastLine(before, p, after, line.next);
        }
        if (line.kind == Kind::DigitsThenText)
            return finish(after, line.next);
        before += line.digits;
        p = line.next;
    }
    return finish(before, end);
}

} // namespace SafeTextReader
