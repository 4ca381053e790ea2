#include "markup/safetextreader.h"

#include "markup/digitlines.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace SafeTextReader {

namespace {

using DigitLines::Kind;
using DigitLines::Line;

constexpr qsizetype kStartDigits = 8;
constexpr qsizetype kRoomBytes = 8;
// A mail's lines of a result hold at least this many digits.
constexpr qsizetype kNarrowestLine = 32;
// How many of the ends longer than the layout's are the first ones; the others are the last.
constexpr qsizetype kFirstLongerEnds = 2;
// How many places stray blanks and hyphens may take in a line of a mail's width.
constexpr qsizetype kStrayCharacters = 2;
// The fewest digits, all 0 to 9, of a line that is a number a person typed.
constexpr qsizetype kTypedNumberDigits = 12;
// The fewest digits of a number typed at the end of a last line ("12B"): a digit or two after a
// stray blank are the line's own, but where the rest of the number stands on the next line.
constexpr qsizetype kTypedNumberFewestDigits = 3;
// The most digits of a group a person types a number in ("2024-05-17", "555-0123").
constexpr qsizetype kGroupDigits = 4;
// The most letters of a word of the letters A to F ("FACADE").
constexpr qsizetype kWordLetters = 8;
// The most digits of a date or a phone number typed after a result, on its last line or alone.
constexpr qsizetype kTypedNumberMostDigits = 8;
// No mail program wraps lines wider: a line of more digits was sent on one line.
constexpr qsizetype kWidestWrappedLine = 160;

// A digit line's width: its digits with the mistyped ones.
qsizetype WidthOf(const Line& line)
{
    return line.digits + line.mistyped;
}

// As wide as the width, but for a stray character or two the mail counted on either line; a line
// far wider is no line of it.
bool NearlyAsWide(qsizetype width, qsizetype of)
{
    return qAbs(width - of) <= kStrayCharacters;
}

// A digit at which another result's start may begin: at a whole cipher block's boundary, its
// first digits as one edit leaves a start's; anywhere, a whole start.
struct StartCandidate
{
    const char16_t* at;
    qsizetype digitsBefore;  // after the start sequence
};

// Whether three digits can begin "583?4257" after one digit of it was changed, lost or added:
// "583", "X83", "5X3", "58X", "83?", "53?", "X58", "5X8".
bool StartsAsOne(char16_t a, char16_t b, char16_t c)
{
    return (a == u'5' && (b == u'8' || b == u'3' || c == u'3' || c == u'8')) || (b == u'8' && c == u'3')
           || (a == u'8' && b == u'3') || (b == u'5' && c == u'8');
}

// Digits into bytes, two to a byte; an odd last digit makes a byte on its own. Notes the digits
// at which another result's start may begin.
class DigitWriter final : public DigitLines::DigitSink
{
public:
    explicit DigitWriter(qsizetype maxDigits)
        : mRaw(maxDigits / 2 + 1 + kRoomBytes, Qt::Uninitialized)
        , mOut(reinterpret_cast<uchar*>(mRaw.data()))
    {
    }
    // A digit that begins a byte stands alone in it, as an odd last digit does, until the next.
    void Put(int value)
    {
        uchar& byte = mOut[mDigits / 2];
        if (mDigits % 2 == 0)
            byte = uchar(value);
        else
            byte = uchar((byte << 4) | value);
        ++mDigits;
    }
    // A run of digits, two at a time where it can.
    const char16_t* TakeRun(const char16_t* p, const char16_t* end) override
    {
        const char16_t* runEnd = TakeDigits(p, end);
        NoteStartCandidates(p, runEnd, end);
        return runEnd;
    }
    qsizetype Digits() const { return mDigits; }
    // The digit pairs taken so far (an odd last digit stands alone in the low half of its byte).
    const QByteArray& Raw() const { return mRaw; }
    // The candidates since the last call of ClearStartCandidates.
    const std::vector<StartCandidate>& StartCandidates() const { return mCandidates; }
    void ClearStartCandidates() { mCandidates.clear(); }
    QByteArray Take()
    {
        mRaw.truncate((mDigits + 1) / 2);
        return std::move(mRaw);
    }

private:
    const char16_t* TakeDigits(const char16_t* p, const char16_t* end)
    {
        if (mDigits % 2 != 0 && p < end && DigitLines::DigitValue(*p) >= 0)
            Put(DigitLines::DigitValue(*p++));
        uchar* const from = mOut + mDigits / 2;
        uchar* out = from;  // a local, which the byte stores cannot alias
        for (; p + 1 < end; p += 2) {
            const int high = DigitLines::DigitValue(p[0]);
            const int low = DigitLines::DigitValue(p[1]);
            if ((high | low) < 0)
                break;
            *out++ = uchar((high << 4) | low);
        }
        mDigits += 2 * (out - from);
        if (p < end && DigitLines::DigitValue(*p) >= 0)
            Put(DigitLines::DigitValue(*p++));
        return p;
    }

    // The run from p to runEnd just taken: its digits at whole cipher blocks' boundaries, and
    // wherever a whole start of any key length begins (one of another key length than the block's
    // is a damaged one, wherever it stands), in order.
    void NoteStartCandidates(const char16_t* p, const char16_t* runEnd, const char16_t* end)
    {
        const qsizetype after = Digits(), before = after - (runEnd - p);
        qsizetype boundary = kHeaderDigits + kBlockDigits;
        if (before > boundary)
            boundary += (before - boundary + kBlockDigits - 1) / kBlockDigits * kBlockDigits;
        const auto from = qsizetype(mCandidates.size());
        for (; boundary < after; boundary += kBlockDigits) {
            const char16_t* at = p + (boundary - before);
            if (runEnd - at < 3 || StartsAsOne(at[0], at[1], at[2]))
                mCandidates.push_back({at, boundary});
        }
        const auto boundaries = qsizetype(mCandidates.size());
        // A whole start: "58" (or something read past between them) and so on.
        for (const char16_t* q = std::find(p, runEnd, u'5'); q < runEnd; q = std::find(q + 1, runEnd, u'5')) {
            if (q + 1 < runEnd && q[1] != u'8')
                continue;
            const qsizetype digits = before + (q - p);
            if (!IsWhole(digits) && DigitLines::ReadStart(q, end).keyLength >= 0)
                mCandidates.push_back({q, digits});
        }
        const auto byPlace = [](const StartCandidate& a, const StartCandidate& b) { return a.at < b.at; };
        std::inplace_merge(mCandidates.begin() + from, mCandidates.begin() + boundaries, mCandidates.end(), byPlace);
    }

    std::vector<StartCandidate> mCandidates;
    QByteArray mRaw;
    uchar* mOut;
    qsizetype mDigits = 0;
};

// Where the block's digits end among the letters A to F of a word glued on or broken off its last
// digit line, from the digits without the letters to the digits with them: at whole blocks, with
// as many letters as may be; with all of them where whole blocks fall nowhere among them.
qsizetype CutWordLetters(qsizetype without, qsizetype with)
{
    // The end of the last cipher block at or before the digits with them (none whole where they
    // hold no block).
    const qsizetype cut = kHeaderDigits + (with - kHeaderDigits) / kBlockDigits * kBlockDigits;
    return IsWhole(cut) && cut >= without ? cut : with;
}

// Whether the line's first digits, as many as given, are those of the last cipher block of the digit
// pairs up to kept digits.
bool BeginsAsLastBlock(QStringView line, const QByteArray& raw, qsizetype kept, qsizetype digits)
{
    if (!IsWhole(kept))
        return false;
    qsizetype compared = 0;
    for (const QChar c : line) {
        const int value = DigitLines::DigitValue(c.unicode());
        if (value < 0)
            continue;
        const qsizetype digit = kept - kBlockDigits + compared;
        const uchar byte = uchar(raw.at(digit / 2));
        if ((digit % 2 != 0 ? byte & 0xF : byte >> 4) != value)
            return false;
        if (++compared == digits)
            return true;
    }
    return false;
}

// Whether the line from p starts, after its quote marks, with lower-case letters that no digit
// follows: the rest of a word (not a lower-case hex number, a hash).
bool BeginsWithLowerCase(const char16_t* p, const char16_t* end)
{
    p = DigitLines::SkipQuoteMarks(p, end);
    const char16_t* afterLetters = std::find_if_not(p, end, [](char16_t c) { return QChar(c).isLower(); });
    return afterLetters > p && (afterLetters == end || !QChar(*afterLetters).isDigit());
}

// Whether a letter A to F ends the line from p to next, its line end and invisible characters aside.
bool EndsWithLetter(const char16_t* p, const char16_t* next)
{
    while (next > p && (DigitLines::IsLineEnd(next[-1]) || (DigitLines::IsQuoteMark(next[-1]) && next[-1] != u'>' && next[-1] != u'|')))
        --next;
    return next > p && next[-1] >= u'A' && next[-1] <= u'F';
}

// The digits of a number alone on a line before a date or a time typed after it ("2026-12-16
// 09:41"), which is none of its groups.
qsizetype BeforeDateOrTime(const Line& line)
{
    return line.dateOrTimeFrom >= 0 ? line.dateOrTimeFrom : line.digits;
}

// A number a person typed alone on a line (a phone or reference number), by the header's rule: a
// line of cipher digits that long is nearly never all 0 to 9, and a shorter one may be what is
// left of the block's last line, cut short.
bool IsTypedNumber(const Line& line)
{
    return line.decimal && BeforeDateOrTime(line) >= kTypedNumberDigits;
}

// Whether the digits of a number alone on a line stand in groups as a person types them, by the
// header's rule for numbers under the last line (broken: a re-wrap may have broken the number).
bool IsTypedInGroups(const Line& line, bool broken)
{
    const qsizetype digits = BeforeDateOrTime(line);
    qsizetype groups[4] = {};
    qsizetype count = 0, before = 0;
    for (const qsizetype from : line.typedNumberFrom) {
        if (from < 0 || from >= digits)
            break;
        groups[count++] = from - before;
        before = from;
    }
    groups[count++] = digits - before;
    const bool typedGroups = std::all_of(groups, groups + count, [](qsizetype g) { return g >= 2 && g <= kGroupDigits; });
    return (count == 1 && broken && digits <= kGroupDigits)
           || (count == 2 && ((groups[0] == 3 && groups[1] == 4) || (broken && typedGroups))) || (count == 3 && typedGroups);
}

// Whether a number typed at a line's end is no mail's strays among a block's digits: typed for
// certain, by the header's rule for the last line.
bool TypedForCertain(const Line& line)
{
    return line.gaps > kStrayCharacters || line.dateOrTimeFrom >= 0 || (line.gaps > 1 && IsTypedInGroups(line, false));
}

// Whether a line is a date in groups and a time after it ("2026-12-16 09:41"), alone on the line:
// typed for certain, none of its digits may be a block's.
bool IsDateAndTime(const Line& line)
{
    return line.kind == Kind::Digits && line.decimal && line.dateOrTimeFrom >= 0 && IsTypedInGroups(line, false);
}

// The lines of the text, each read once for the many times a block's layout looks at the few after
// the line it reads (what follows it, the rest of a number typed on it): some twenty times for a
// line of one digit.
class LinesAhead
{
public:
    explicit LinesAhead(const char16_t* end)
        : mEnd(end)
    {
    }

    // The line from p, read from its start; held until the next line is asked for.
    const Line& At(const char16_t* p)
    {
        Entry& entry = mEntries[(quintptr(p) / sizeof(char16_t) * kSpread) >> (64 - kSlotBits)];
        if (entry.at != p) {
            entry.at = p;
            entry.line = DigitLines::Read(p, mEnd, true, nullptr);
        }
        return entry.line;
    }

    // Where the next line that is not blank starts.
    const char16_t* NextFilledLineStart(const char16_t* p)
    {
        for (const Line* line = &At(p); line->kind == Kind::Blank && line->next < mEnd; line = &At(p))
            p = line->next;
        return p;
    }

private:
    static constexpr int kSlotBits = 6;
    static constexpr quint64 kSpread = 0x9E3779B97F4A7C15ull;
    struct Entry
    {
        const char16_t* at = nullptr;
        Line line;
    };
    const char16_t* mEnd;
    std::array<Entry, size_t(1) << kSlotBits> mEntries;
};

// Words of the letters A to F one under another ("ABBA", "FACADE"): no two lines of a block are
// both that short and of letters alone.
bool AreWordsOfHexLetters(const char16_t* p, LinesAhead& lines)
{
    const auto isWord = [](const Line& line) {
        return line.kind == Kind::Digits && line.letters && line.digits <= kWordLetters;
    };
    const Line first = lines.At(p);
    return isWord(first) && isWord(lines.At(first.next));
}

bool IsDigitLine(const Line& line)
{
    return line.kind == Kind::Digits || line.kind == Kind::DigitsThenText;
}

// The text of a line, without its quote marks and the blanks around it.
QStringView LineText(const Line& line)
{
    return QStringView(DigitLines::SkipQuoteMarks(line.at, line.next), line.next).trimmed();
}

// Whether the line starting at p begins with another result's start, whole or damaged.
bool BeginsAnotherResult(const char16_t* p, const char16_t* end)
{
    return DigitLines::BeginsWithAStart(DigitLines::SkipQuoteMarks(p, end), end) != nullptr;
}

// Whether a clear header follows the start whose digits begin at p, as it does every start a
// result sends: nine characters, a pad digit and a checksum of upper-case hex digits, each sent as
// its two digits "30" to "39" or "41" to "46". The start may have lost or gained a digit, and one
// of the header's may be damaged too; cipher digits and a number typed seldom read so.
bool ClearHeaderFollows(const char16_t* p, const char16_t* end)
{
    constexpr qsizetype kPairs = kHeaderDigits / 2;
    std::array<char16_t, kStartDigits + 1 + kHeaderDigits> digits{};
    qsizetype count = 0;
    for (qsizetype skipped = 0; p < end && count < qsizetype(digits.size()) && skipped < kWidestWrappedLine; ++p) {
        if (DigitLines::DigitValue(*p) >= 0)
            digits[count++] = *p;
        else
            ++skipped;
    }
    const auto isHeaderCharacter = [](char16_t high, char16_t low) {
        return (high == u'3' && low >= u'0' && low <= u'9') || (high == u'4' && low >= u'1' && low <= u'6');
    };
    for (qsizetype from = kStartDigits - 1; from <= kStartDigits + 1; ++from) {
        qsizetype good = 0;
        for (qsizetype pair = 0; pair < kPairs && from + 2 * pair + 1 < count; ++pair)
            good += isHeaderCharacter(digits[from + 2 * pair], digits[from + 2 * pair + 1]) ? 1 : 0;
        if (good >= kPairs - 1)
            return true;
    }
    return false;
}

// Reads a block line by line and decides its end by the rules in the header.
class BlockReader
{
public:
    BlockReader(QStringView text, const StartSequence& start)
        : mBegin(text.utf16())
        , mEnd(mBegin + text.size())
        , mStart(start)
        , mWriter(text.size() - start.after)
        , mLines(mEnd)
        , mListBullet(ListBullet(text, start))
    {
    }

    Block Read()
    {
        const Line first = DigitLines::Read(mBegin + mStart.after, mEnd, false, &mWriter);
        NoteGluedStart(first, nullptr);
        mDamaged = first.mistyped > 0 && !EndsWithNameGluedOn(first);
        mLineDigits = first.digits - DateOrTimeLeftOut(first);
        const qsizetype firstWidth = kStartDigits + WidthOf(first);
        // The first line's width counts only when nothing but quote marks stands before it; else
        // the block's full lines are as wide as the first line with the text before the start (the
        // blanks between them aside: they may be a mark at every line's start).
        mWidth = mStart.beginsLine && first.digits > 0 ? firstWidth : -1;
        // A first line as wide as the two full lines under it is two lines joined, however wide: its
        // digits, or with words before the start, they with them.
        const bool joined = TwoLinesJoined(first, firstWidth, false)
                            || (!mStart.beginsLine && TwoLinesJoined(first, LeadWidth() + firstWidth, true));
        if (joined)
            mWidth = WidthOf(LineBelow(first));
        mAfterFullLine = first.digits > 0;
        mNarrowest = first.digits > 0 ? LeadWidth() + firstWidth : 1;
        mFirstDigits = first.digits;
        if (first.softBroken || (firstWidth > kWidestWrappedLine && !joined)
            || !DigitLineBelow(first) || EndsWithTypedNumber(first, true))
            EndLayout(LastLineDigits(first), AfterTypedNumber(first));
        if (first.kind == Kind::DigitsThenText || EndsWithNameGluedOn(first))
            return FinishOnLine(first);
        NoteLastLine(first, mNarrowest);
        Line line = first;
        for (const char16_t* p = first.next; p < mEnd; p = line.next) {
            mWriter.ClearStartCandidates();
            line = DigitLines::Read(p, mEnd, true, &mWriter);
            // Read on as digits: the start may be a cipher block's (another result's start, below).
            const bool wholeStart = line.kind == Kind::StartSequence;
            if (wholeStart)
                line = DigitLines::Read(line.next, mEnd, false, &mWriter);
            if (!mLayoutKnown && mAfterFullLine && StrayColonTime(line, mBefore)) {
                // A digit line, its colon read past.
                TakeDigitsOfWords(p, line.gluedNumber);
                line.kind = Kind::Digits;
                line.digits = line.gluedNumber;
                line.glued = false;
            } else if (line.kind == Kind::Text) {
                // Under a signature's separator ("-- "), the digit lines may be the block's own: read
                // on, past the layout's end, as digits an end leaves out.
                if (LineText(line) != u"--" || !BlockGoesOnUnderSignature(line))
                    return FinishAfterLastLine(p);
                EndLayout(mLastLineEnd, p);
                continue;
            }
            if (line.strayMark)
                continue;
            if (line.kind == Kind::Blank) {
                // Every blank line of a run has the same line after it: asked once, at the first.
                // Where the digits before it make no whole blocks, the first word may be the last line.
                if (!mBlankLine && IsWhole(mKeptBefore)
                    && AreWordsOfHexLetters(mLines.NextFilledLineStart(p), mLines))
                    return FinishAfterLastLine(p);
                ReadBlankLine(p);
                mBlankLine = mBlankLine ? mBlankLine : p;
                mAfterFullLine = false;  // a reply puts a line's parts right under each other
                continue;
            }
            mLineDigits = mBefore + line.digits - DateOrTimeLeftOut(line);
            // A wider line with a damaged start glued on is the last line, up to that start.
            const BlockEnd glued = NoteGluedStart(line, p);
            if (glued.digits >= 0 && !mLayoutKnown && mWidth >= 0 && WithoutTypedNumber(line) > mWidth
                && ClearHeaderFollows(mBegin + glued.at, mEnd)) {
                line.kind = Kind::DigitsThenText;
                line.digits = glued.digits - mBefore;
                line.textAt = mBegin + glued.at;
                line.typedNumberFrom = {-1, -1, -1};
                line.glued = false;
            }
            // Another result's start, by the header's rule: an end where the block is whole (but for a
            // date or a time typed on its last line, where its clear header follows); else the block's
            // end, but on a line of its layout.
            const bool beginsAnother = BeginsAnotherResult(p, mEnd);
            const char16_t* start = StartBehindANote(p, mKeptBefore);
            const bool startOnLine = start && start < line.next;
            if (beginsAnother && IsWhole(mBefore))
                NoteStart(mBefore, p);
            else if (start && IsWhole(mKeptBefore))
                NoteStart(mKeptBefore, p);
            else if (!mLastLine.beforeStart && startOnLine && glued.digits < 0) {
                // Behind a note on the line: an end where the digits before it make whole blocks, or,
                // as it goes on under the line, all the line's do (that start lost its first digits).
                if (!IsWhole(mBefore + CountDigits(QStringView(p, start)))) {
                    if (DigitLines::BeginsWithAStart(start, mEnd) <= line.next || !IsWhole(LastLineDigits(line)))
                        return FinishAfterLastLine(p);
                    NoteLastLine(line, WidthOf(line));
                    return FinishAfterLastLine(line.next);
                }
            } else if (!mLastLine.beforeStart && !startOnLine && wholeStart && !LaterPartOfABrokenLine(line)
                       && !BetweenFullLines(line))
                return FinishAfterLastLine(p);
            // A mistyped digit after the layout's end spoils only the longer ends.
            if (line.mistyped > 0 && !EndsWithNameGluedOn(line))
                (mLayoutKnown ? mMistypedAfterLayout : mDamaged) = true;
            if (!mLayoutKnown)
                ReadDigitLine(p, line);
            // Past an end the layout misjudged, the block's lines may stand between blank lines too.
            mBlanksInside = mBlanksInside || (mLayoutKnown && mBlankLine);
            if (line.kind == Kind::DigitsThenText || EndsWithNameGluedOn(line))
                return FinishOnLine(line);
            NoteLastLine(line, WidthOf(line));
            NoteSignedTwiceUnder(line);
            NoteLongerEnd(mLastLineEnd, line.next);
            mLinesAdjacent = mLinesAdjacent || !mBlankLine;
            mBlankLine = nullptr;
        }
        return FinishAfterLastLine(mEnd);
    }

private:
    // The digit line, of the width given, is the last read: the block's last line so far.
    void NoteLastLine(const Line& line, qsizetype width)
    {
        mLastWidth = width;
        mWidest = qMax(mWidest, width);
        mLastLineEnd = LastLineDigits(line);
        mNumberFrom = TypedNumberStart(line);
        mLastLine = line;
        mKeptBefore = mBefore + line.digits - DateOrTimeLeftOut(line);
        mBefore += line.digits;
    }

    // The text before the start sequence on its line, without the quote marks and blanks on either
    // side of it.
    qsizetype LeadWidth() const
    {
        const char16_t* leadEnd = mBegin + mStart.at;
        while (leadEnd > mBegin && DigitLines::IsQuoteMark(leadEnd[-1]))
            --leadEnd;
        const char16_t* lineStart = leadEnd;
        while (lineStart > mBegin && !DigitLines::IsLineEnd(lineStart[-1]))
            --lineStart;
        return leadEnd - DigitLines::SkipQuoteMarks(lineStart, leadEnd);
    }

    // Whether the lines under a signature's separator may be the block's own, by the header's rule:
    // no short line alone (a class, initials).
    bool BlockGoesOnUnderSignature(const Line& separator) const
    {
        const auto ownDigitLine = [this](const Line& line) {
            return IsDigitLine(line) && !BeginsAnotherResult(line.at, mEnd);
        };
        const Line under = mLines.At(separator.next);
        return ownDigitLine(under) && (WidthOf(under) >= kBlockDigits || ownDigitLine(mLines.At(under.next)));
    }

    // A digit line's width with the invisible characters among its digits, which the mail may have
    // counted where a digit line follows it.
    qsizetype CountedWidth(const Line& line) const
    {
        return WidthOf(line) + (DigitLineBelow(line) ? line.invisibles : 0);
    }

    // A line's width as the layout reads it: a number typed after a gap at its end left out.
    static qsizetype WithoutTypedNumber(const Line& line)
    {
        return line.typedNumberFrom[0] >= 0 ? line.typedNumberFrom[0] + line.mistyped : WidthOf(line);
    }

    // Whether a digit line is of the block's width; while that is not known, whether it is at
    // least the narrowest given and the next line goes on with digits no wider.
    bool OfTheBlockWidth(const Line& line, qsizetype narrowest) const
    {
        if (line.kind != Kind::Digits)
            return false;
        if (mWidth >= 0)
            return WidthOf(line) == mWidth;
        if (WidthOf(line) < narrowest)
            return false;
        const Line following = LineBelow(line);
        return IsDigitLine(following) && WithoutTypedNumber(following) <= WidthOf(line);
    }

    // Whether the lines after a narrower one go on at the block's width (the mail wrapped it early, or
    // a reply re-wrapped the lines), by the header's rule for re-wraps; a line of the width with no
    // digit line under it is a number signed under the result.
    bool WidthGoesOnAfter(const Line& line) const
    {
        const Line next = LineBelow(line);
        if (next.kind != Kind::Digits || BeginsAnotherResult(next.at, mEnd))
            return false;
        const qsizetype width = mWidth >= 0 ? FullWidth() : mNarrowest;
        const auto goesOnUnder = [&](const Line& full, qsizetype digits) {
            const Line under = LineBelow(full);
            return (IsDigitLine(under) || StrayColonTime(under, digits))
                   && (!BeginsAnotherResult(under.at, mEnd) || (!IsWhole(digits) && WidthOf(under) < width));
        };
        if (WidthOf(next) >= width)
            return goesOnUnder(next, mBefore + line.digits + next.digits);
        // A line of the width broken in three, this its second part, by the header's rule for re-wraps.
        const Line third = LineBelow(next);
        if (third.kind == Kind::Digits && WidthOf(third) >= width && !IsTypedNumber(line) && !IsTypedNumber(next)
            && !IsWhole(mBefore + line.digits + next.digits)
            && !BeginsAnotherResult(third.at, mEnd) && goesOnUnder(third, mBefore + line.digits + next.digits + third.digits))
            return true;
        // The next line of the width broken in two at a stray blank: its parts hold as many digits
        // as the line before and this rest of it.
        const Line second = mLines.At(next.next);
        return mWidth >= kNarrowestLine && second.kind == Kind::Digits && !IsTypedNumber(next) && !IsTypedNumber(second)
               && !BeginsAnotherResult(next.next, mEnd)
               && NearlyAsWide(WidthOf(next) + WidthOf(second), mWidth + WidthOf(line));
    }

    // Whether a time alone on a line ("1:29") is the rest of a line a re-wrap broke, its colon a
    // stray, by the header's rule for a result's line, the digits before it given.
    bool StrayColonTime(const Line& line, qsizetype before) const
    {
        if (!line.timeAlone || IsWhole(before))
            return false;
        const Line next = NextLine(line);
        return next.kind == Kind::Digits && (WidthOf(next) >= FullWidth() || !IsWhole(before + line.gluedNumber))
               && !BeginsAnotherResult(next.at, mEnd);
    }

    // Whether a digit line is of the block's layout between its full lines or re-wrapped lines, by
    // the header's rule for a line that begins another start.
    bool BetweenFullLines(const Line& line) const
    {
        const Line next = NextLine(line);
        if (mLayoutKnown || line.kind != Kind::Digits || !IsDigitLine(next))
            return false;
        // The digit line before it, blank lines between or not.
        const bool afterFullLine = mAfterFullLine || mLastWidth == mWidth;
        return mRewrapped ? NearlyAsWide(WidthOf(line), mWidest) || NearlyAsWide(WidthOf(next), mWidest)
                          : mWidthSeen && afterFullLine && WidthOf(line) == mWidth;
    }

    // Whether a digit line is the second or the third part of a line of the width that a reply broke
    // in three as it broke the line before: no line's start in the mail as written.
    bool LaterPartOfABrokenLine(const Line& line) const
    {
        const Line next = NextLine(line);
        return EndsBrokenLine(line) || (next.kind == Kind::Digits && EndsBrokenLine(line, 1, WidthOf(next)));
    }

    // The next line under this one that is not blank, and whether it is a digit line.
    Line LineBelow(const Line& line) const
    {
        return mLines.At(mLines.NextFilledLineStart(line.next));
    }
    bool DigitLineBelow(const Line& line) const
    {
        return IsDigitLine(LineBelow(line));
    }

    // The fewest digits a line of the block's width may hold: stray blanks and hyphens among the
    // digits of a mail's lines may have taken some places.
    qsizetype FullWidth() const
    {
        return mWidth >= kNarrowestLine ? mWidth - kStrayCharacters : mWidth;
    }

    void FullLine(qsizetype width)
    {
        mWidth = width;
        mWidthSeen = mAfterFullLine = true;
        mFirstPart = false;
        mLastBrokenLine = mBrokenLines == 3 ? mBrokenLine : 0;
        mBrokenLine = mBrokenLines = 0;
    }

    // Whether the line read is right under a full line of the block's width (the first line aside).
    bool RightUnderAFullLine() const
    {
        return mAfterFullLine && mBrokenLines == 1 && mBrokenLine >= FullWidth();
    }

    // Whether a narrower line of re-wrapped lines is not the last: the rest of a line of the width
    // that the reply broke, or its first part, broken at a stray blank, whose rest follows.
    bool GoesOnRewrapped(const Line& line)
    {
        if (mAfterFullLine || mFirstPart) {
            mFirstPart = false;
            return true;
        }
        // The reply puts a line's parts right under each other, whatever blank lines stand between lines.
        const Line next = mLines.At(line.next);
        if (next.kind == Kind::Digits && WidthOf(line) + WidthOf(next) >= FullWidth()) {
            mFirstPart = true;
            return true;
        }
        // Over a blank line with a line of the width under it: a part where the block is not whole up
        // to it or as the line before broke (right under it, a line of the width is a first part's rest).
        const Line after = LineBelow(line);
        const bool whole = IsWhole(mBefore + line.digits);
        return after.kind == Kind::Digits && WidthOf(after) >= FullWidth()
               && (!BeginsAnotherResult(after.at, mEnd) || (!whole && BetweenFullLines(after)))
               && (!whole || EndsBrokenLine(line));
    }

    // Whether a digit line of re-wrapped lines, with the lines under it given (none, or one of the
    // width given), ends the three parts of a line of the width while the layout is read: with the
    // parts above it, as wide as the line before was with its parts.
    bool EndsBrokenLine(const Line& line, qsizetype linesUnder = 0, qsizetype widthUnder = 0) const
    {
        return !mLayoutKnown && mRewrapped && line.kind == Kind::Digits && mBrokenLines + linesUnder == 2
               && mBrokenLine + WidthOf(line) + widthUnder == mLastBrokenLine;
    }

    // Whether the line after this one holds the same text: two equal numbers signed, whose cipher
    // blocks would cancel in the checksum.
    bool SameLineUnder(const Line& line) const
    {
        return LineText(line) == LineText(NextLine(line));
    }

    // The line after this one: the next that is not blank where blank lines stand between the
    // block's lines.
    Line NextLine(const Line& line) const
    {
        return mLines.At(mBlanksInside ? mLines.NextFilledLineStart(line.next) : line.next);
    }

    // The block's digits with the line as its last: without what is after its digits and not the
    // block's: text glued on, cut back to the last whole cipher block where only the letter that
    // starts its word is cut (a name: "Bea", "Ed"); a number typed after a gap, where without it
    // the digits make whole blocks and with it they do not.
    qsizetype LastLineDigits(const Line& line) const
    {
        const qsizetype all = mBefore + line.digits;
        if (IsWhole(all))
            return all;
        if (const qsizetype from = TypedNumberStart(line); from >= 0)
            return from;
        return CutWordLetters(all - qMin<qsizetype>(line.gluedLetters, 1), all);
    }

    // The digits of a date or a time typed at the end of the line that the line read as a last line
    // leaves out: none of the block's digits a shorter end may leave out, by "Which end is taken" in
    // the header (not those before it, "…AE'2 2024-05-17", but for a date: "2026-12-16 09:41").
    qsizetype DateOrTimeLeftOut(const Line& line) const
    {
        if (line.kind != Kind::Digits || line.dateOrTimeFrom < 0)
            return 0;
        const qsizetype from = LastLineDigits(line) - mBefore;
        return from == 0 && IsDateAndTime(line) ? line.digits
               : from <= line.dateOrTimeFrom    ? line.digits - line.dateOrTimeFrom
                                                : 0;
    }

    // Whether a letter read as a mistyped digit at the end of the last digit line ends a name glued
    // on ("…03BFEd"): without it and the letters A to F before it, the digits make whole blocks.
    bool EndsWithNameGluedOn(const Line& line) const
    {
        return line.glued && line.mistyped == 1 && LastLineDigits(line) < mBefore + line.digits
               && !DigitLineBelow(line);
    }

    // Whether a number typed at the end of the line makes it the block's last, by the header's rule
    // for the last line. The first line's width counts the words before the start; no block's
    // second line is wider than the first without the number.
    bool EndsWithTypedNumber(const Line& line, bool first) const
    {
        const qsizetype end = LastLineDigits(line);
        if (end == mBefore + line.digits)
            return false;
        if (EndsBrokenLine(line))
            return TypedForCertain(line);
        // A short number alone on a line, with no gap in it ("12"), with its rest on the lines
        // under it: digit lines no more.
        if (end == mBefore && line.gaps == 0)
            return !IsDigitLine(mLines.At(AfterNumberGoesOn(line.next, line.digits)));
        const qsizetype width = first ? mNarrowest : WidthOf(line);
        const qsizetype full = mWidth >= 0 ? FullWidth() : mNarrowest;
        const Line next = LineBelow(line);
        // A blank line with a line of the block's width under it stands between the block's lines.
        const bool blankLineUnder = !mBlanksInside && next.at != line.next
                                    && !(WidthOf(next) <= mWidth && CountedWidth(next) >= mWidth);
        const bool strayBlankOnFullLine = width == mWidth && line.gaps == 1;
        // The line's width with the number and without it, its mistyped digits aside.
        const qsizetype withNumber = width - line.mistyped, withoutNumber = withNumber - (mBefore + line.digits - end);
        return !IsDigitLine(next) || width < full || (WidthOf(next) < full && !strayBlankOnFullLine)
               || (mWidth >= 0 && WidthOf(next) > mWidth + kStrayCharacters) || blankLineUnder
               || TypedForCertain(line)
               || (first && WidthOf(next) > withoutNumber + kStrayCharacters && CountedWidth(next) < withNumber);
    }

    // Where the line ends for the block, with the rest of a number typed at its end that a re-wrap
    // broke onto the lines under it; before the text of a digit line then text, which is left to
    // be read for another result's start.
    const char16_t* AfterTypedNumber(const Line& line) const
    {
        if (line.kind == Kind::DigitsThenText)
            return line.textAt;
        const qsizetype left = mBefore + line.digits - LastLineDigits(line);
        return left > 0 ? AfterNumberGoesOn(line.next, left) : line.next;
    }

    // Where another result's start with its clear header stands behind a note at the line from p, by
    // the header's rule for a start, on the line or under a note on a line of its own (kept: the
    // block's digits up to the end the start would give; lines: 1 for the line from p alone); nullptr
    // where none stands so.
    const char16_t* StartBehindANote(const char16_t* p, qsizetype kept, int lines = 2) const
    {
        for (int line = 0; line < lines; ++line) {
            const char16_t* text = std::find_if_not(p, mEnd, DigitLines::IsQuoteMark);
            // The characters that show before it, blanks and those that show nothing aside.
            qsizetype shown = 0;
            const char16_t* lineEnd = text;
            for (; lineEnd < mEnd && !DigitLines::IsLineEnd(*lineEnd) && shown <= kNoteCharacters; ++lineEnd) {
                if (DigitLines::DigitValue(*lineEnd) >= 0 && DigitLines::BeginsWithAStart(lineEnd, mEnd)
                    && ClearHeaderFollows(lineEnd, mEnd))
                    return lineEnd;
                shown += DigitLines::IsQuoteMark(*lineEnd) ? 0 : 1;
            }
            // A line longer than a note is read no further.
            if (lineEnd == mEnd || !DigitLines::IsLineEnd(*lineEnd)
                || !IsNote(QStringView(text, lineEnd), mListBullet, mWriter.Raw(), kept))
                return nullptr;
            // The next line that is not blank.
            for (p = lineEnd; p < mEnd && DigitLines::IsLineEnd(*p);)
                p = std::find_if_not(DigitLines::AfterLineEnd(p, mEnd), mEnd, DigitLines::IsQuoteMark);
        }
        return nullptr;
    }

    // Where the lines from at that go on a number typed with the given digits end: digit lines of
    // 0 to 9 alone, while the number holds no more digits than a typed one, that begin no other
    // result's start (behind a note too: "3.5" over the rest of a start broken after its first digit).
    const char16_t* AfterNumberGoesOn(const char16_t* at, qsizetype digits) const
    {
        for (const Line* next = &mLines.At(at);
             next->kind == Kind::Digits && next->decimal && digits + next->digits <= kTypedNumberMostDigits
             && !BeginsAnotherResult(at, mEnd) && !StartBehindANote(at, mKeptBefore, 1);
             next = &mLines.At(at)) {
            digits += next->digits;
            at = next->next;
        }
        return at;
    }

    // Where a number typed at the end of the line would begin (among the block's digits), where the
    // digits before it make whole blocks; -1 for none. A reply's re-wrap may have put the number on
    // a line of its own.
    qsizetype TypedNumberStart(const Line& line) const
    {
        for (const qsizetype from : line.typedNumberFrom) {
            const qsizetype digits = line.digits - from;
            if (from >= 0 && IsWhole(mBefore + from)
                && (digits >= kTypedNumberFewestDigits || AfterNumberGoesOn(line.next, digits) != line.next))
                return mBefore + from;
        }
        if (line.kind != Kind::Digits || !line.decimal)
            return -1;
        // The rest of a number typed on the line before, which a re-wrap broke.
        if (mNumberFrom >= 0 && mBefore + line.digits - mNumberFrom <= kTypedNumberMostDigits)
            return mNumberFrom;
        // Asked of every line: the lines under it are read only where a number could begin.
        if (!IsWhole(mBefore) || BeforeDateOrTime(line) > kTypedNumberMostDigits)
            return -1;
        // A number alone on a line: typed in groups (a date, a phone number), or where a re-wrap
        // may have broken it (as a short group whose rest, digits 0 to 9, stands on the next line
        // shows), a group of one.
        const char16_t* nextLine = NextLine(line).at;
        const bool broken = mRewrapped || AfterNumberGoesOn(nextLine, line.digits) != nextLine;
        return IsTypedInGroups(line, broken) ? mBefore : -1;
    }

    // The first few ends after the layout's where the digits, up to a line read as a last line,
    // make whole blocks: where the layout's end does not hold, the layout misjudged a line of the
    // block.
    void NoteLongerEnd(qsizetype digits, const char16_t* at)
    {
        if (!mLayoutKnown || mMistypedAfterLayout || !IsWhole(digits) || digits <= mBlock.layout.digits)
            return;
        // The first few, then the last few: the block's own end is the last but for numbers signed
        // under it.
        const qsizetype slot = mLongerEnds < kFirstLongerEnds
                                   ? mLongerEnds
                                   : kFirstLongerEnds + (mLongerEnds - kFirstLongerEnds) % (kLongerEnds - kFirstLongerEnds);
        ++mLongerEnds;
        mBlock.longerEnds[slot] = {digits, at - mBegin};
    }

    // Before the layout's end, a narrower line with the same line twice under it (a number signed
    // twice, whose cipher blocks cancel): the result may read whole first there.
    void NoteSignedTwiceUnder(const Line& line)
    {
        const Line next = NextLine(line);
        if (!mLayoutKnown && WidthOf(line) < FullWidth() && IsWhole(mLastLineEnd)
            && next.kind == Kind::Digits && SameLineUnder(next))
            mBlock.beforeSignedTwice = {mLastLineEnd, mLastLine.next - mBegin, EndKind::SignedTwice};
    }

    void EndLayout(qsizetype digits, const char16_t* at, bool decides = true)
    {
        if (mLayoutKnown)
            return;
        mLayoutKnown = true;
        mBlock.layout = {digits, at - mBegin};
        mBlock.layoutDecides = decides;
        mBlock.layoutLineDigits = mLineDigits;
    }

    // A blank line stands between the block's lines by the header's rule for blank lines (a mail
    // program's doubled line ends; while the width is not known, a line wider than the digits after
    // the start on its line goes for one of the width too); else it ends the block.
    void ReadBlankLine(const char16_t* p)
    {
        if (mLayoutKnown || mBlanksInside)
            return;
        const Line after = mLines.At(mLines.NextFilledLineStart(p));
        const bool digitsAfter = IsDigitLine(after) && !BeginsAnotherResult(after.at, mEnd);
        const bool lastLineAfter = digitsAfter && WithoutTypedNumber(after) < (mWidth >= 0 ? mWidth : mNarrowest);
        // After a line of the block's width, a narrower line is its last: left out, it could
        // hide damage that its checksum would show.
        const bool narrowerLastLine = mAfterFullLine && lastLineAfter && !IsTypedNumber(after);
        mBlanksInside = !IsWhole(mKeptBefore) || narrowerLastLine
                        || (digitsAfter
                            && (OfTheBlockWidth(after, mFirstDigits + 1) || (mWidth < 0 && WidthOf(after) >= mNarrowest)
                                || JoinedFullLines(after) || JoinedLastLine(after)));
        // Nor is the end before the blank line known not to be the block's.
        if (narrowerLastLine && IsWhole(mKeptBefore))
            mBlock.beforeBlankLine = {mKeptBefore, p - mBegin, EndKind::Doubt};
        // The layout does not decide where the line after the blank line may as well be the
        // block's last (a narrower digit line), or, under re-wrapped lines, any digit line.
        if (!mBlanksInside)
            EndLayout(mKeptBefore, p, !(mRewrapped ? IsDigitLine(after) : lastLineAfter));
    }

    // Whether a digit line of the width given is two full lines joined, by the header's rule for
    // wider lines: the two lines under it are of one width, standing alike (right under each other
    // or after blank lines), with more digit lines under them (else they may be a last line and a
    // number signed under it).
    bool TwoLinesJoined(const Line& line, qsizetype width, bool wordsBefore) const
    {
        const Line second = LineBelow(line);
        const Line third = LineBelow(second);
        const qsizetype full = WidthOf(second);
        return line.kind == Kind::Digits && !line.softBroken && second.kind == Kind::Digits
               && third.kind == Kind::Digits && full >= kNarrowestLine && WidthOf(third) == full && width <= 2 * full
               && width >= 2 * full - (wordsBefore ? kStrayCharacters : 0)
               && (second.at == line.next) == (third.at == second.next)
               && DigitLineBelow(third);
    }

    // While the width is not known, whether a digit line is a full line with two full lines joined
    // under it: the line under it exactly twice as wide, digit lines no wider going on under that,
    // the first line's digits no wider than it.
    bool FullLineAboveJoined(const Line& line) const
    {
        const Line joined = LineBelow(line);
        const Line under = LineBelow(joined);
        return mWidth < 0 && joined.kind == Kind::Digits && WidthOf(line) >= kNarrowestLine
               && kStartDigits + mFirstDigits <= WidthOf(line) + kStrayCharacters
               && WidthOf(joined) == 2 * WidthOf(line) && IsDigitLine(under) && WidthOf(under) <= WidthOf(line);
    }

    // Whether a line wider than the block's is two of its lines joined, by the header's rule for
    // wider lines (while the width is not known, the first line's digits no wider than one): two
    // full lines, or a full line and a narrower last one.
    bool JoinedFullLines(const Line& line) const
    {
        return !mRewrapped && line.kind == Kind::Digits
               && (mWidth < 0 ? kStartDigits + mFirstDigits <= WidthOf(LineBelow(line)) + kStrayCharacters
                                    && TwoLinesJoined(line, WidthOf(line), false)
                              : mWidth >= kNarrowestLine && WidthOf(line) == 2 * mWidth
                                    && DigitLineBelow(line));
    }
    bool JoinedLastLine(const Line& line) const
    {
        return mWidth >= kNarrowestLine && !mRewrapped && line.kind == Kind::Digits
               && WithoutTypedNumber(line) > mWidth + kStrayCharacters && WidthOf(line) < 2 * mWidth
               && !DigitLineBelow(line);
    }

    // The width of a full line that the invisible characters among a digit line's digits, which the
    // mail counted, made narrower, by the header's rule for narrower lines; -1 where it is no such line.
    qsizetype CountedFullWidth(const Line& line) const
    {
        const Line next = NextLine(line);
        const qsizetype counted = WidthOf(line) + line.invisibles;
        if (line.invisibles == 0 || !IsDigitLine(next))
            return -1;
        if (mWidth >= 0)
            return WidthOf(line) < mWidth && counted >= mWidth ? mWidth : -1;
        return counted == WidthOf(next) && counted >= mNarrowest ? counted : -1;
    }

    void ReadDigitLine(const char16_t* p, const Line& line)
    {
        const qsizetype width = WidthOf(line);
        if (line.kind == Kind::DigitsThenText || JoinedLastLine(line)
            || EndsWithTypedNumber(line, false)) {
            // Digits and then words, a full line with the last joined onto it, or a number typed at
            // its end: the last line. Under re-wrapped lines, a digit line after it may as well be
            // the block's, the number a line's rest.
            EndLayout(LastLineDigits(line), AfterTypedNumber(line), !(mRewrapped && DigitLineBelow(line)));
        } else if (JoinedFullLines(line)) {
            // Two full lines that a teacher's edit or a mail program joined.
            FullLine(width / 2);
        } else if (FullLineAboveJoined(line) || OfTheBlockWidth(line, mNarrowest)
                   || (mWidth >= 0 && width > mWidth
                       && ((!mWidthSeen && DigitLineBelow(line))
                           || (width <= mWidth + kStrayCharacters && WidthOf(LineBelow(line)) >= width)))
                   || (mRewrapped && width >= FullWidth())) {
            // A full line: of the width, or wider with the lines going on, its width then the
            // block's, by the header's rule for narrower lines (under re-wrapped lines too).
            FullLine(qMax(mWidth, width));
        } else if (mWidth >= 0 && WithoutTypedNumber(line) > mWidth) {
            EndLayout(mBefore, p);
        } else if (mRewrapped && RightUnderAFullLine() && mWidestRest > 0 && width > mWidestRest + kStrayCharacters) {
            // Under a full line of re-wrapped lines, a line wider than the rests the reply left of
            // the full lines above is after the block: a number signed twice decides, else it may as
            // well be the block's.
            EndLayout(mBefore, p, SameLineUnder(line));
        } else if (const qsizetype counted = CountedFullWidth(line);
                   !mRewrapped && (counted >= 0 || (WidthGoesOnAfter(line) && width + kStrayCharacters >= WidthOf(LineBelow(line))))) {
            // A line of the width that a stray or invisible character the mail counted made narrower.
            mWidth = qMax(mWidth, counted);
            mWidthSeen = mAfterFullLine = true;
        } else if (mRewrapped ? GoesOnRewrapped(line) : WidthGoesOnAfter(line)) {
            if (RightUnderAFullLine())
                mWidestRest = qMax(mWidestRest, width);
            mRewrapped = true;
            mAfterFullLine = false;
        } else if (mRewrapped && mBlankLine && IsWhole(mBefore) && IsDigitLine(mLines.At(line.next))) {
            // Under re-wrapped lines, narrower digit lines after a blank line that are not the
            // parts of a line of the width: the first cannot be the last line.
            EndLayout(mBefore, mBlankLine);
        } else {
            // The last line. The layout does not decide (by "Which end is taken" in the header) with
            // whole blocks right under a first line of whole blocks, nor one digit line right under it.
            const bool signedUnderFirstLine = !mWidthSeen && !mBlanksInside && IsWhole(mBefore);
            const Line next = NextLine(line);
            const bool lastLineUnder = IsDigitLine(next) && !IsDateAndTime(next) && !IsDigitLine(NextLine(next));
            EndLayout(LastLineDigits(line), AfterTypedNumber(line),
                      !lastLineUnder && !(signedUnderFirstLine && IsWhole(mBefore + line.digits)));
            // The end before it is in doubt where the line may be a number typed under the result,
            // by the header's rule (after a blank line, under re-wrapped lines, signed twice).
            const bool doubt =
                (mBlankLine && mLinesAdjacent) || (lastLineUnder && (mRewrapped || SameLineUnder(line)));
            if (IsWhole(mBefore) && doubt)
                mBlock.beforeBlankLine = {mBefore, (mBlankLine ? mBlankLine : p) - mBegin, EndKind::Doubt};
        }
        mBrokenLine += width;
        ++mBrokenLines;
    }

    // Notes the first and the last damaged start of another result on the line read, after digits
    // with which the block is whole, by the header's rule for a start glued on: glued to them, after
    // a gap or a line end, or behind a note glued on ("…4FC0A  2) 5😀83…"). Returns the first noted
    // on the line (digits -1: none).
    BlockEnd NoteGluedStart(const Line& line, const char16_t* lineStart)
    {
        BlockEnd first;
        // The note stands apart from the block's digits: none of its digits is the block's. A word's
        // letter glued on sets it apart as a blank does ("…66014x = 42 5x83…").
        const auto behindANote = [this](const StartCandidate& candidate) {
            if (DigitLines::DigitValue(candidate.at[-1]) >= 0 && !DigitLines::IsWordLetter(candidate.at, mEnd))
                return false;
            const char16_t* start = StartBehindANote(candidate.at, candidate.digitsBefore);
            return start && CountDigits(QStringView(candidate.at, start)) < kCutShortDigits;
        };
        const auto note = [&](const StartCandidate& candidate) {
            NoteStart(candidate.digitsBefore, candidate.at);
            first = first.digits < 0 ? BlockEnd{candidate.digitsBefore, candidate.at - mBegin} : first;
        };
        // A whole start of another key length is a damaged one; a digit before a whole start is the
        // block's last, not a digit the start gained.
        const auto damaged = [this](const char16_t* at) { return DigitLines::ReadStart(at, mEnd).keyLength != mStart.keyLength; };
        for (const StartCandidate& candidate : mWriter.StartCandidates()) {
            if (candidate.digitsBefore <= mBefore || !damaged(candidate.at) || InsideAWholeStart(candidate.at))
                continue;
            // A note at the line's start may read a digit of it as the start's.
            const char16_t* behind =
                lineStart && !IsWhole(candidate.digitsBefore) ? StartBehindANote(lineStart, mKeptBefore, 1) : nullptr;
            if (behind && behind <= candidate.at && CountDigits(QStringView(behind, candidate.at)) <= 1)
                continue;
            if (const char16_t* after = DigitLines::BeginsWithAStart(candidate.at, mEnd, false)) {
                const char16_t* next = std::find_if(candidate.at + 1, after, [](char16_t c) { return DigitLines::DigitValue(c) >= 0; });
                if (DigitLines::ReadStart(next, mEnd).keyLength < 0)
                    note(candidate);
                else if (damaged(next))
                    note({next, candidate.digitsBefore + 1});
            } else if (behindANote(candidate)) {
                note(candidate);
            }
        }
        if (const StartCandidate words{line.textAt, mBefore + line.digits};
            first.digits < 0 && line.kind == Kind::DigitsThenText
            && (!line.glued || DigitLines::IsWordLetter(line.textAt, mEnd)) && IsWhole(words.digitsBefore)
            && behindANote(words))
            note(words);
        return first;
    }

    // Whether the digit at p stands inside a whole start sequence of any key length begun before it
    // on its line: its first digits are never the block's last.
    bool InsideAWholeStart(const char16_t* p) const
    {
        for (const char16_t* q = p - 1; q >= mBegin && p - q < 2 * kStartDigits && !DigitLines::IsLineEnd(*q); --q) {
            const DigitLines::Start start = DigitLines::ReadStart(q, mEnd);
            if (start.keyLength >= 0 && start.end > p)
                return true;
        }
        return false;
    }

    // An end before another result's start after whole blocks: the first and the last in the text
    // are tried. A start behind a note at a line's start is noted after those glued on further along
    // the line.
    void NoteStart(qsizetype digitsBefore, const char16_t* at)
    {
        BlockEnd end{digitsBefore, at - mBegin, EndKind::BeforeStart};
        if (mBlock.gluedStart.digits < 0 || end.at < mBlock.gluedStart.at)
            std::swap(end, mBlock.gluedStart);
        if (end.digits >= 0 && (mBlock.lastGluedStart.digits < 0 || end.at >= mBlock.lastGluedStart.at))
            mBlock.lastGluedStart = end;
    }

    // Ends the block at a line of digits and then words: its digits with the words glued on or a
    // number typed before them left out.
    Block FinishOnLine(const Line& line)
    {
        const qsizetype end = LastLineDigits(line);
        const char16_t* at = AfterTypedNumber(line);
        NoteLongerEnd(end, at);
        return Finish(end, qMax(end, mBefore + line.digits - line.gluedLetters), at);
    }

    // Ends the block at the line before at: where the layout did not end it earlier, with the last
    // digit line read as the last line (a number typed at its end left out).
    Block FinishAfterLastLine(const char16_t* at)
    {
        // The block's digits: every digit line's, a date's or a time's aside.
        qsizetype digits = mKeptBefore;
        // A word glued to the last digits that a reply's re-wrap broke ("…4FB" over "ea"): its
        // first letter stands at the digit line's end.
        const qsizetype cut = CutWordLetters(mLastLineEnd - (EndsWithLetter(mLastLine.at, mLastLine.next) ? 1 : 0), mLastLineEnd);
        if (cut != mLastLineEnd && BeginsWithLowerCase(at, mEnd))
            digits = mLastLineEnd = cut;
        // The block's last digits broken off before a word or a filler glued to them, by the
        // header's rules: a short number of a block not damaged, whose line of words stays after
        // the block (it may hold the next result's start), or letters A to F starting the word.
        const bool rightUnder = at == mLines.NextFilledLineStart(mLastLine.next);
        if (!IsWhole(mLastLineEnd) && rightUnder) {
            const Line word = mLines.At(at);
            if (word.gluedNumber > 0 && !mDamaged && IsWhole(mBefore + word.gluedNumber)) {
                TakeDigitsOfWords(at, word.gluedNumber);
                digits = mLastLineEnd = mBefore + word.gluedNumber;
            }
            // All its letters A to F where no lower-case letter follows them ("EA" of "EA____",
            // "EASent"); else all but the last, which starts the word.
            const char16_t* afterLetters = DigitLines::SkipQuoteMarks(at, mEnd) + word.gluedLetters;
            const qsizetype given = word.gluedLetters - (afterLetters < mEnd && QChar(*afterLetters).isLower() ? 1 : 0);
            const qsizetype end = CutWordLetters(mBefore, mBefore + given);
            if (word.kind == Kind::Text && word.glued && end > mBefore && IsWhole(end)) {
                digits = mLastLineEnd = end;
                at = word.next;
            }
        }
        return Finish(mLastLineEnd, digits, at);
    }

    // Gives the block the first digits of the line of words from p on, as many as asked: those after
    // a stray mark of a time or a date ("2:10") were not taken with the line.
    void TakeDigitsOfWords(const char16_t* p, qsizetype digits)
    {
        const qsizetype taken = mWriter.Digits() - mBefore;
        for (qsizetype seen = 0; p < mEnd && seen < digits && !DigitLines::IsLineEnd(*p); ++p) {
            const int value = DigitLines::DigitValue(*p);
            if (value >= 0 && seen++ >= taken)
                mWriter.Put(value);
        }
    }

    // Ends the block before at, the digits up to its last line's end given, with the digits it
    // holds: a number typed left out counts among them, which a shorter end must not leave out where
    // they could cancel; a word's letters glued on and a date or a time do not. A damaged block has
    // no end but all of them.
    Block Finish(qsizetype lastLineDigits, qsizetype digits, const char16_t* at)
    {
        EndLayout(lastLineDigits, at);
        mBlock.digits = digits;
        mBlock.end = at - mBegin;
        mBlock.lastLine = {mDamaged ? digits : lastLineDigits, mBlock.end};
        if (mDamaged)
            mBlock.layout = {}, mBlock.longerEnds = {}, mBlock.beforeSignedTwice = {};
        mBlock.rawDigits = mWriter.Digits();
        mBlock.raw = mWriter.Take();
        return std::move(mBlock);
    }

    const char16_t* mBegin;
    const char16_t* mEnd;
    const StartSequence& mStart;
    DigitWriter mWriter;
    mutable LinesAhead mLines;
    const char16_t mListBullet;  // the bullet of a list that leads the start's line, 0 for none
    Block mBlock;
    qsizetype mBefore = 0;     // the digits before the line read
    Line mLastLine;            // the last digit line read
    qsizetype mLastLineEnd = 0;  // the block's digits with the last digit line read as its last
    qsizetype mNumberFrom = -1;  // where a number typed at the end of that line may begin
    qsizetype mKeptBefore = 0;   // mBefore but for a date or a time typed at that line's end: none of the block's
    // The widths of the last digit line and the widest.
    qsizetype mLastWidth = 0, mWidest = 0;
    qsizetype mWidth = -1;     // the width of the block's full lines; -1 while not known
    qsizetype mNarrowest = 1;  // while it is not known, the narrowest they can be
    qsizetype mFirstDigits = 0;  // after the start on its line
    bool mLayoutKnown = false;
    bool mWidthSeen = false;    // a full line after the first
    bool mBlanksInside = false; // blank lines stand between the block's lines
    // Lines of the width went on after a narrower one (re-wrapped by a reply); the last digit line
    // was of the width, or the first part of one broken at a stray blank, whose rest follows.
    bool mRewrapped = false, mAfterFullLine = false, mFirstPart = false;
    // The digits and the lines from the last line of the width on; the digits of the line before
    // it with its parts, where a reply broke it in three.
    qsizetype mBrokenLine = 0, mBrokenLines = 0, mLastBrokenLine = 0;
    qsizetype mWidestRest = 0;  // of a full line of re-wrapped lines, right under it (the first's aside)
    bool mDamaged = false;      // a mistyped digit: no end leaves the damage out
    qsizetype mLineDigits = 0;  // the digits up to the end of the last digit line read, a date or a time aside
    bool mMistypedAfterLayout = false;
    qsizetype mLongerEnds = 0;
    const char16_t* mBlankLine = nullptr;  // the first of the blank lines right before the line read
    bool mLinesAdjacent = false;  // two digit lines of the block stand with no blank line between them
};

// The digits of the shortest result: start sequence, pad digit and checksum, one cipher block.
constexpr qsizetype kShortestResultDigits = kStartDigits + kHeaderDigits + kBlockDigits;

// Whether digit lines (their widths) with no start could be a result whose start was lost.
bool CouldBeAResult(const QList<qsizetype>& lines)
{
    const qsizetype digits = std::accumulate(lines.cbegin(), lines.cend(), qsizetype(0));
    if (digits < kShortestResultDigits || *std::max_element(lines.cbegin(), lines.cend()) < kNarrowestLine)
        return false;
    if (IsWhole(digits - kStartDigits))
        return true;
    if (lines.size() < 3)
        return false;
    const qsizetype width = lines[1];
    // A first line of fewer digits than a cipher block is a number typed above the run.
    return lines.first() >= kBlockDigits && lines.first() <= width && lines.last() <= width
           && std::all_of(lines.cbegin() + 1, lines.cend() - 1, [width](qsizetype w) { return w == width; });
}

// The runs of digit lines of text that no start led to, told one by one.
class UnreadResults
{
public:
    qsizetype Count(const char16_t* p, const char16_t* end)
    {
        while (p < end) {
            Line line = DigitLines::Read(p, end, true, nullptr);
            // A start, whole or damaged, begins a run with its own digits, whatever stray character
            // stands inside it; the line goes on after them.
            if (const auto [start, afterStart] = StartOn(line, p, end); start) {
                EndRun();
                mAfterStart = true;
                mRun.append(CountDigits(QStringView(start, afterStart)));
                line = DigitLines::Read(afterStart, end, false, nullptr);
            }
            if (IsDigitLine(line))
                Add(WidthOf(line), line.typedNumberFrom[0], mUnderWords || line.kind == Kind::DigitsThenText);
            // Words end the run; the digits after them on their line may begin the next.
            if (line.kind != Kind::Digits && line.kind != Kind::Blank) {
                EndRun();
                Add(line.trailingDigits, -1, true);
            }
            mUnderWords = line.kind == Kind::Text;
            p = line.next;
        }
        EndRun();
        return mCount;
    }

private:
    // Where a start stands on the line read from p, and where its digits end: a whole one at the
    // line's start, or a damaged one at the start of a run of digits or glued on after digits (the
    // end of a result the block before read whole without them).
    static std::pair<const char16_t*, const char16_t*> StartOn(const Line& line, const char16_t* p, const char16_t* end)
    {
        if (line.kind == Kind::StartSequence)
            return {line.next, DigitLines::BeginsWithAStart(line.next, end)};
        for (const char16_t* q = DigitLines::SkipQuoteMarks(p, line.next); q < line.next; ++q) {
            const char16_t* after = DigitLines::DigitValue(*q) >= 0 ? DigitLines::BeginsWithAStart(q, end) : nullptr;
            if (after && ClearHeaderFollows(q, end))
                return {q, after};
        }
        return {};
    }

    // Adds a digit line of the width to the run, where a number typed on it may begin; by the
    // header's rule, no run begins with fewer digits than a cipher block next to words.
    void Add(qsizetype width, qsizetype typedFrom, bool nextToWords)
    {
        if (mRun.isEmpty() && width < kBlockDigits && nextToWords)
            return;
        mRun.append(width);
        mTypedFrom = typedFrom;
    }

    bool RunCouldBeAResult() const
    {
        // A start's own digits count, one of them perhaps lost.
        if (mAfterStart)
            return std::accumulate(mRun.cbegin(), mRun.cend(), qsizetype(0)) >= kShortestResultDigits - 1;
        if (mTypedFrom > 0) {
            QList<qsizetype> withoutTyped = mRun;
            withoutTyped.last() = mTypedFrom;
            if (CouldBeAResult(withoutTyped))
                return true;
        }
        // The run, or the run with one or two lines at its end narrower than the lines kept left out.
        for (qsizetype kept = mRun.size(); kept > 0 && kept >= mRun.size() - 2; --kept) {
            const qsizetype widestKept = *std::max_element(mRun.cbegin(), mRun.cbegin() + kept);
            if (std::all_of(mRun.cbegin() + kept, mRun.cend(), [widestKept](qsizetype w) { return w < widestKept; })
                && CouldBeAResult(mRun.first(kept)))
                return true;
        }
        return false;
    }

    void EndRun()
    {
        mCount += RunCouldBeAResult() ? 1 : 0;
        mRun.clear();
        mAfterStart = false;
        mTypedFrom = -1;
    }

    QList<qsizetype> mRun;  // the widths of the run's digit lines
    bool mUnderWords = false;  // the line before was words
    bool mAfterStart = false;  // the run begins with a start
    qsizetype mTypedFrom = -1;  // where a number typed on the run's last line may begin
    qsizetype mCount = 0;
};

} // namespace

int DigitValue(char16_t c)
{
    return DigitLines::DigitValue(c);
}

StartSequence FindStartSequence(QStringView text, qsizetype from)
{
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    for (qsizetype at = text.indexOf(u'5', from); at >= 0; at = text.indexOf(u'5', at + 1)) {
        const DigitLines::Start found = DigitLines::ReadStart(begin + at, end);
        if (found.keyLength < 0)
            continue;
        // Back over what is neither a line end nor a letter or a digit: quote marks and a bullet.
        qsizetype lineStart = at;
        while (lineStart > 0 && !DigitLines::IsLineEnd(begin[lineStart - 1]) && !QChar::isLetterOrNumber(begin[lineStart - 1]))
            --lineStart;
        const bool beginsLine = (lineStart == 0 || DigitLines::IsLineEnd(begin[lineStart - 1]))
                                && DigitLines::SkipQuoteMarks(begin + lineStart, end) == begin + at;
        return {found.keyLength, at, found.end - begin, beginsLine};
    }
    return {};
}

qsizetype CountDigits(QStringView text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return DigitLines::DigitValue(c.unicode()) >= 0; });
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

char16_t ListBullet(QStringView text, const StartSequence& start)
{
    const char16_t* begin = text.utf16();
    const char16_t* lineStart = begin + start.at;
    while (lineStart > begin && !DigitLines::IsLineEnd(lineStart[-1]))
        --lineStart;
    const char16_t* first = std::find_if_not(lineStart, begin + text.size(), DigitLines::IsQuoteMark);
    return first < begin + start.at && DigitLines::SkipQuoteMarks(first, begin + text.size()) > first ? *first : 0;
}

bool IsNote(QStringView line, char16_t listBullet, const QByteArray& raw, qsizetype kept)
{
    const auto shows = [](QChar c) { return !DigitLines::IsQuoteMark(c.unicode()); };
    const auto isMark = [listBullet](QChar c) {
        return c != listBullet && DigitLines::DigitValue(c.unicode()) < 0 && !DigitLines::IsBetweenDigits(c.unicode());
    };
    const bool marked = std::any_of(line.cbegin(), line.cend(), isMark);
    const qsizetype digits = CountDigits(line);
    // Digits alone may be what is left of a last line cut short: fewer than a block, and not as
    // many as there are (up to kCutShortDigits) of the last block kept.
    return std::count_if(line.cbegin(), line.cend(), shows) <= kNoteCharacters
           && (marked || (digits > 0 && digits < kBlockDigits))
           && !BeginsAsLastBlock(line, raw, kept, marked ? kCutShortDigits : qMin(digits, kCutShortDigits));
}

bool IsWhole(qsizetype digits)
{
    return digits >= kHeaderDigits + kBlockDigits && (digits - kHeaderDigits) % kBlockDigits == 0;
}

Block ReadBlock(QStringView text, const StartSequence& start)
{
    return BlockReader(text, start).Read();
}

qsizetype CountUnreadResults(QStringView text)
{
    return UnreadResults().Count(text.utf16(), text.utf16() + text.size());
}

std::array<BlockEnd, kEnds> Ends(const Block& block)
{
    std::array<BlockEnd, kEnds> ends{block.gluedStart, block.lastGluedStart, block.layout};
    std::copy(block.longerEnds.cbegin(), block.longerEnds.cend(), ends.begin() + 3);
    ends[kEnds - 3] = block.lastLine;
    ends[kEnds - 2] = block.beforeBlankLine;
    ends[kEnds - 1] = block.beforeSignedTwice;
    return ends;
}

} // namespace SafeTextReader
