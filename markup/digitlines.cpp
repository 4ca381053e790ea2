#include "markup/digitlines.h"

namespace DigitLines {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

// What a mail program may put into a line that shows nothing: zero-width spaces, joiners and
// direction marks, soft hyphens, byte-order marks.
bool IsInvisible(char16_t c)
{
    return c == u'\u00AD' || (c >= u'\u200B' && c <= u'\u200F') || c == u'\u2060' || c == u'\uFEFF';
}

// What may stand between the digits of one line without ending it: a blank or a hyphen typed or
// put in by a mail program, quote marks that a re-wrapped reply left inside the line.
bool IsVisibleSeparator(char16_t c)
{
    return IsBlank(c) || c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'>' || c == u'|';
}

bool IsLowerCaseDigit(char16_t c)
{
    return c >= u'a' && c <= u'f';
}

// CR LF is one line end, and so is CR CR LF, which a mail program makes of it by adding a CR.
const char16_t* AfterLineEnd(const char16_t* p, const char16_t* end)
{
    if (*p != u'\r')
        return p + 1;
    if (p + 1 < end && p[1] == u'\n')
        return p + 2;
    return p + 2 < end && p[1] == u'\r' && p[2] == u'\n' ? p + 3 : p + 1;
}

// After "=" at p: where the next line starts when the "=" is a soft break (only blanks and
// invisible characters after it on its line); nullptr when it is not.
const char16_t* AfterSoftBreak(const char16_t* p, const char16_t* end)
{
    ++p;
    while (p < end && (IsBlank(*p) || IsInvisible(*p)))
        ++p;
    if (p == end)
        return end;
    return IsLineEnd(*p) ? SkipQuoteMarks(AfterLineEnd(p, end), end) : nullptr;
}

} // namespace

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

bool IsQuoteMark(char16_t c)
{
    return c == u'>' || c == u'|' || IsBlank(c) || IsInvisible(c);
}

const char16_t* SkipQuoteMarks(const char16_t* p, const char16_t* end)
{
    while (p < end && IsQuoteMark(*p))
        ++p;
    return p;
}

int StartSequenceKeyLength(const char16_t* p, const char16_t* end)
{
    if (end - p < 8 || p[0] != u'5' || p[1] != u'8' || p[2] != u'3' || p[4] != u'4' || p[5] != u'2' || p[6] != u'5'
        || p[7] != u'7')
        return -1;
    const char16_t digit = p[3];
    return digit == u'0' || digit == u'1' || digit == u'2' || digit == u'4' ? digit - u'0' : -1;
}

Line Read(const char16_t* p, const char16_t* end, bool atLineStart, DigitSink* sink)
{
    Line line;
    if (atLineStart) {
        p = SkipQuoteMarks(p, end);
        if (StartSequenceKeyLength(p, end) >= 0) {
            line.kind = Kind::StartSequence;
            line.next = p;
            return line;
        }
    }
    const char16_t* textStart = p;
    qsizetype upper = 0, lower = 0, trailing = 0;
    bool brokenOff = false;  // a lower-case letter or other text came after the digits
    bool text = false;
    bool visible = false;    // anything but blanks and invisible characters
    bool separated = false;  // a separator stands since the last digit
    bool gapPending = false;
    const char16_t* afterWords = nullptr;  // where a line of words ended at a soft break
    while (p < end && !IsLineEnd(*p)) {
        const char16_t c = *p;
        if (DigitValue(c) >= 0) {
            const char16_t* from = p;
            if (sink && !text) {
                p = sink->TakeRun(p, end);
            } else {
                while (p < end && DigitValue(*p) >= 0)
                    ++p;
            }
            if (gapPending && !brokenOff)
                line.beforeLastGap = upper;
            upper += text ? 0 : p - from;
            trailing += p - from;
            visible = true;
            separated = gapPending = false;
            continue;
        }
        if (c == u'=') {
            if (const char16_t* next = AfterSoftBreak(p, end)) {
                // A line of words ends at a soft break: the digits that end it may be a damaged
                // start, which the lines after the break go on from as a result's lines do.
                if (text && line.digits == 0) {
                    afterWords = next;
                    break;
                }
                p = next;
                line.softBroken = true;
                continue;
            }
        }
        if (IsInvisible(c) || IsVisibleSeparator(c)) {
            const bool shows = !IsInvisible(c);
            visible = visible || (shows && !IsBlank(c));
            gapPending = gapPending || (shows && upper > 0);
            separated = separated || shows;
            ++p;
            continue;
        }
        visible = true;
        if (!brokenOff) {
            brokenOff = true;
            line.beforeLowerCase = upper;
            line.glued = upper > 0 && !separated;
            for (const char16_t* r = p; line.glued && r > textStart && r[-1] >= u'A' && r[-1] <= u'F'; --r)
                ++line.gluedLetters;
        }
        if (IsLowerCaseDigit(c) && !text) {
            ++lower;
        } else if (!text) {
            text = true;
            line.digits = line.beforeLowerCase;
        }
        if (text || !IsLowerCaseDigit(c))
            trailing = 0;
        ++p;
    }
    line.next = afterWords ? afterWords : p == end ? end : AfterLineEnd(p, end);
    if (text) {
        line.kind = line.digits > 0 ? Kind::DigitsThenText : Kind::Text;
        if (line.kind == Kind::Text) {
            line.beforeLastGap = -1;
            line.trailingDigits = trailing;
        }
        return line;
    }
    if (upper == 0) {
        line.kind = lower > 0 || visible ? Kind::Text : Kind::Blank;
        return line;
    }
    line.kind = Kind::Digits;
    line.digits = upper;
    line.lowerCased = lower;
    if (lower == 0)
        line.beforeLowerCase = upper;
    return line;
}

} // namespace DigitLines
