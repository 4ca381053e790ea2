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

// The line read as the digits before its first lower-case letter, then words.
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
// the start sequence), whether it is at least the narrowest the block's lines can be and the next
// line goes on with digits no wider.
bool OfTheBlockWidth(const Line& line, qsizetype width, qsizetype narrowest, const char16_t* end)
{
    if (line.kind != Kind::Digits)
        return false;
    const qsizetype lineWidth = line.digits + line.lowerCased;
    if (width >= 0)
        return lineWidth == width;
    if (lineWidth < narrowest)
        return false;
    const Line following = NextFilledLine(line.next, end);
    return IsDigitLine(following) && following.digits <= lineWidth;
}

// Reads a block line by line and keeps what its ends need: the end that the widths of the lines
// give, the last digit lines, the last blank line between digit lines and the gap that ends the
// last digit line.
class BlockReader
{
public:
    BlockReader(QStringView text, const StartSequence& start)
        : mBegin(text.utf16())
        , mEnd(mBegin + text.size())
        , mStart(start)
        , mWriter(text.size() - start.after)
    {
    }

    Block Read()
    {
        mFirst = DigitLines::Read(mBegin + mStart.after, mEnd, false, &mWriter);
        // Hex digits of either case right after a start sequence are the block's, one turned to
        // lower case.
        mDamagedLine = mFirst.lowerCased > 0;
        NoteGap(mFirst);
        if (mFirst.kind == Kind::DigitsThenText)
            return Finish(GluedEnd(mFirst.digits, mFirst), mFirst.next);
        // The first line's width counts only when nothing but quote marks stands before it.
        const qsizetype firstWidth = kStartDigits + mFirst.digits + mFirst.lowerCased;
        mWidth = mStart.beginsLine && mFirst.digits > 0 ? firstWidth : -1;
        // The mail wrapped text before the start sequence with the digits after it: the block's
        // full lines are as wide as the first line with that text (the blanks between the text and
        // the digits aside: they may be a mark at every line's start). A narrower line is the last.
        mNarrowest = mFirst.digits > 0 ? LeadWidth() + firstWidth : 1;
        mWidest = firstWidth;
        // Soft breaks join a result sent on one line: what follows the line is not its.
        if (mFirst.softBroken)
            EndLayout(mFirst.digits, mFirst.next);
        mBefore = mFirst.digits;
        for (const char16_t* p = mFirst.next; p < mEnd;) {
            Line line = DigitLines::Read(p, mEnd, true, &mWriter);
            if (line.kind == Kind::Digits && line.lowerCased > 0) {
                if (DigitTurnedToLowerCase(line, mBefore, mWidth, NextFilledLine(line.next, mEnd)))
                    mDamagedLine = true;
                else
                    line = AsWords(line);
            }
            if (line.kind == Kind::StartSequence)
                return Finish(mBefore, line.next);
            if (line.kind == Kind::Text || IsWordLine(line))
                return Finish(mBefore, p);
            if (line.kind == Kind::Blank) {
                ReadBlankLine(p);
                p = line.next;
                continue;
            }
            const qsizetype after = GluedEnd(mBefore + line.digits, line);
            ReadDigitLine(p, line, after);
            if (line.kind == Kind::DigitsThenText)
                return Finish(after, line.next);
            mBefore += line.digits;
            p = line.next;
        }
        return Finish(mBefore, mEnd);
    }

private:
    // The last two digit lines: where they start, the digits before them, their widths and the
    // widest line before them.
    struct DigitLine
    {
        BlockEnd before;
        qsizetype width = 0, widestBefore = 0;
    };

    // The text before the start sequence on its line, without the quote marks and blanks on either
    // side of it.
    qsizetype LeadWidth() const
    {
        const char16_t* start = mBegin + mStart.after - kStartDigits;
        const char16_t* leadEnd = start;
        while (leadEnd > mBegin && DigitLines::IsQuoteMark(leadEnd[-1]))
            --leadEnd;
        const char16_t* lineStart = leadEnd;
        while (lineStart > mBegin && !DigitLines::IsLineEnd(lineStart[-1]))
            --lineStart;
        return leadEnd - DigitLines::SkipQuoteMarks(lineStart, leadEnd);
    }

    void EndLayout(qsizetype digits, const char16_t* at, bool decides = true)
    {
        if (mLayoutKnown)
            return;
        mLayoutKnown = true;
        mWidestAtLayout = mWidest;
        mBlock.layout = {digits, at - mBegin};
        mBlock.layoutDecides = decides;
    }

    // A last line that would spoil a block already whole is not the block's. A narrower line of
    // whole blocks after a whole block is its last line where lines of the block's width came
    // before or a blank line between the block's lines stands before it; right after the first
    // line, it may as well be a signed number.
    void EndLayoutWithLastLine(const char16_t* lineStart, qsizetype after, const char16_t* next)
    {
        if (IsWhole(mBefore) && !IsWhole(after))
            EndLayout(mBefore, lineStart);
        else
            EndLayout(after, next, !IsWhole(mBefore) || mWidthSeen || mBlanksInside);
    }

    // The digit line's end before the gap that ends it, where that leaves whole blocks.
    void NoteGap(const Line& line, qsizetype before = 0)
    {
        const qsizetype digits = before + line.beforeLastGap;
        mBeforeGap = line.beforeLastGap >= 0 && IsWhole(digits) ? BlockEnd{digits, line.next - mBegin} : BlockEnd{};
    }

    // A line starting with a word of the letters A to F ("From", "Best", "Ed") is text: its
    // letters are not the block's digits, unless a line of the block's width came before and
    // they complete the block (its last digits, a word glued on).
    bool IsWordLine(const Line& line) const
    {
        return line.kind == Kind::DigitsThenText && line.digits == line.gluedLetters
               && !(mLastLineFull && IsWhole(GluedEnd(mBefore + line.digits, line)));
    }

    // A blank line ends the block where that leaves whole blocks, unless a line of the block's
    // width follows (while that is not known, one wider than the digits after the start sequence
    // on its line): blank lines then stand between its lines (a mail program's doubled line ends).
    // Whether it stands between digit lines at all, only the next digit line tells.
    void ReadBlankLine(const char16_t* p)
    {
        mBlankAfterLayout = mLayoutKnown;
        mLastLineFull = false;
        if (IsWhole(mBefore) && mBlankLine.digits < 0)
            mBlankLine = {mBefore, p - mBegin};
        if (mLayoutKnown || mBlanksInside)
            return;
        mBlanksInside = !IsWhole(mBefore) || OfTheBlockWidth(NextFilledLine(p, mEnd), mWidth, mFirst.digits + 1, mEnd);
        if (!mBlanksInside)
            EndLayout(mBefore, p);
    }

    void ReadDigitLine(const char16_t* p, const Line& line, qsizetype after)
    {
        const qsizetype lineWidth = line.digits + line.lowerCased;
        if (mBlankLine.digits >= 0) {
            mBlock.beforeBlankLine = mBlankLine;
            mBlankLine = {};
            mWidestBeforeBlankLine = mWidest;
            mWidestAfterBlankLine = 0;
        }
        mLastLines[1] = mLastLines[0];
        mLastLines[0] = {{mBefore, p - mBegin}, lineWidth, mWidest};
        mWidest = qMax(mWidest, lineWidth);
        mWidestAfterBlankLine = qMax(mWidestAfterBlankLine, lineWidth);
        if (mLayoutKnown && !mBlankAfterLayout) {
            mWidthsVary = mWidthsVary || mWideAfterLayout;
            mWideAfterLayout = lineWidth >= mWidestAtLayout;
        }
        NoteGap(line, mBefore);
        mLastLineFull = false;
        if (mLayoutKnown)
            return;
        // After a first line of unknown width, a line is of the block's width when the next goes
        // on with it.
        const bool fullWidth = OfTheBlockWidth(line, mWidth, mNarrowest, mEnd);
        mLastLineFull = fullWidth;
        if (fullWidth)
            mWidth = lineWidth;
        mWidthSeen = mWidthSeen || fullWidth;
        if (fullWidth)
            return;
        // A word or number signed on the block's last line, after a gap, ends the block there.
        // Glued text may add hex letters to the line's digits; cutting back takes them away.
        if (!IsWhole(after) && mBeforeGap.digits >= 0)
            EndLayout(mBeforeGap.digits, line.next);
        else if (mWidth >= 0 && lineWidth > mWidth && !line.glued)
            EndLayout(mBefore, p);
        else
            EndLayoutWithLastLine(p, after, line.next);
    }

    Block Finish(qsizetype digits, const char16_t* at)
    {
        EndLayout(digits, at);
        mBlock.digits = digits;
        mBlock.end = at - mBegin;
        // Only lines narrower than the result's own can be left out: not its last line, lost.
        qsizetype widestLeftOut = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            const DigitLine& line = mLastLines[i];
            widestLeftOut = qMax(widestLeftOut, line.width);
            if (line.width == 0 || widestLeftOut >= line.widestBefore)
                break;
            if (IsWhole(line.before.digits))
                mBlock.withoutLastLines[i] = line.before;
        }
        mBlock.beforeGap = mBeforeGap;
        if (mWidestAfterBlankLine == mWidestBeforeBlankLine)
            mBlock.beforeBlankLine = {};
        // A line as wide as the block's after the end the widths gave, with more digit lines and
        // no blank line after it: the widths vary (a reply re-wrapped the lines), and the block
        // ends where a blank line stands before lines of other widths, or else with its last digit
        // line. A last wide line may be a number signed under the result.
        if (mWidthsVary) {
            mBlock.layout = mBlock.beforeBlankLine.digits >= 0 ? mBlock.beforeBlankLine : BlockEnd{digits, at - mBegin};
            mBlock.layoutDecides = true;
        } else if (!IsWhole(mBlock.layout.digits) && mBlock.beforeBlankLine.digits >= 0) {
            mBlock.layout = mBlock.beforeBlankLine;
            mBlock.layoutDecides = true;
        }
        if (mDamagedLine) {
            mBlock.layout = {};
            mBlock.withoutLastLines[0] = mBlock.withoutLastLines[1] = mBlock.beforeBlankLine = mBlock.beforeGap = {};
        }
        mBlock.raw = mWriter.Take();
        return std::move(mBlock);
    }

    const char16_t* mBegin;
    const char16_t* mEnd;
    const StartSequence& mStart;
    DigitWriter mWriter;
    Block mBlock;
    Line mFirst;
    qsizetype mBefore = 0;  // the digits before the line read
    qsizetype mWidth = -1;  // the width of the block's lines; -1 while not known
    qsizetype mNarrowest = 1;  // while it is not known, the narrowest they can be
    // The widest digit line so far, and when the widths ended the block.
    qsizetype mWidest = 0, mWidestAtLayout = 0;
    bool mLayoutKnown = false;
    // Lines of the block's width after its first line: the width is the mail's, not the first
    // line's; the last digit line was one.
    bool mWidthSeen = false, mLastLineFull = false;
    DigitLine mLastLines[2];
    BlockEnd mBeforeGap;
    // A line with a digit turned to lower case: no end leaves the damage out.
    bool mDamagedLine = false;
    // Blank lines stand between the block's lines.
    bool mBlanksInside = false;
    // The first blank line since the last digit line, where the digits before it are whole
    // blocks; a digit line after it makes it the last blank line between digit lines.
    BlockEnd mBlankLine;
    // The widest digit lines before and after the last blank line between digit lines, where the
    // digits before it are whole blocks: only lines narrower or wider than the result's own are
    // left out there, not its own lines after blank lines between them.
    qsizetype mWidestBeforeBlankLine = 0, mWidestAfterBlankLine = 0;
    // After the end the widths gave: the last digit line was as wide as the block's; lines as
    // wide came before more digit lines; a blank line came.
    bool mWideAfterLayout = false, mWidthsVary = false, mBlankAfterLayout = false;
};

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
    return BlockReader(text, start).Read();
}

std::array<EndToTry, 6> EndsToTry(const Block& block)
{
    const bool lastLinesTakeable = !IsWhole(block.digits);
    return {{{block.layout},
             {{block.digits, block.end}},
             {block.beforeGap},
             {block.withoutLastLines[0], lastLinesTakeable},
             {block.withoutLastLines[1], lastLinesTakeable},
             {block.beforeBlankLine, lastLinesTakeable}}};
}

} // namespace SafeTextReader
