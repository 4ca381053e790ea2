#include "markup/digitlines.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

namespace DigitLines {

namespace {

// The most digits of a number that starts a word ("2nd", "10am").
constexpr qsizetype kNumberInAWord = 3;
// A number a person types in groups ("1234 5678 9012 3456", "CAFE BABE DEAD BEEF"): three gaps or
// more between groups of this many digits. A mail's line has a stray gap or two.
constexpr qsizetype kGroupDigits = 4;
constexpr qsizetype kGroupGaps = 3;
// The fewest characters of a lower-case hex number (a hash, an ID) written in a line.
constexpr qsizetype kLowerCaseNumber = 16;
// The fewest and the most digits of a phone number.
constexpr qsizetype kPhoneNumberFewestDigits = 7;
constexpr qsizetype kPhoneNumberMostDigits = 15;
// The most digits a number typed after a result's digits on its line holds.
constexpr qsizetype kTypedNumberDigits = 16;

// Any space but a line end: tabs, no-break, thin and other spaces.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || (c >= 0x80 && !IsLineEnd(c) && QChar::isSpace(c));
}

// What is no character of its own on the screen: format characters (zero-width spaces, joiners,
// direction marks and the embeddings, overrides and isolates a right-to-left mail wraps lines in,
// soft hyphens, byte-order marks) and the marks that combine with the character before them, of
// every kind: non-spacing, spacing and enclosing.
bool IsInvisible(char32_t c)
{
    if (c < 0xA0)
        return false;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Mark_NonSpacing
           || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
}

// Quote marks a webmail copy or a person left between two digits.
bool IsQuotationMark(char16_t c)
{
    return c == u'"' || c == u'\'' || c == u'`' || (c >= u'\u2018' && c <= u'\u201F');
}

bool IsHyphen(char16_t c)
{
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

bool IsDigit(char16_t c)
{
    return DigitValue(c) >= 0;
}

bool IsDecimal(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A digit of the letters A to F.
bool IsLetterDigit(char32_t c)
{
    return c >= U'A' && c <= U'F';
}

bool IsLowerCaseDigit(char32_t c)
{
    return c >= u'a' && c <= u'f';
}

// A letter a to f is a digit turned to lower case, and a letter O may be one typed for a zero.
bool MayBeMistypedDigit(char32_t c)
{
    return IsLowerCaseDigit(c) || c == u'O' || c == u'o';
}

bool IsLetterBesideADigit(char32_t c)
{
    return QChar::isLetter(c) && !IsLetterDigit(c);
}

// The code point that begins at p: a surrogate pair's, or the unit's.
char32_t CodePointAt(const char16_t* p, const char16_t* end)
{
    return QChar::isHighSurrogate(*p) && p + 1 < end && QChar::isLowSurrogate(p[1]) ? QChar::surrogateToUcs4(p[0], p[1])
                                                                                   : *p;
}

// The code point that ends right before p, back to lineStart at most; a blank where none does.
char32_t CodePointBefore(const char16_t* p, const char16_t* lineStart)
{
    if (p == lineStart)
        return u' ';
    return p - 1 > lineStart && QChar::isLowSurrogate(p[-1]) && QChar::isHighSurrogate(p[-2])
               ? QChar::surrogateToUcs4(p[-2], p[-1])
               : p[-1];
}

// Where the character that begins at p ends: one character as the teacher sees it, a code point
// with the marks, modifiers and joiners that go with it, or a flag's pair (a grapheme cluster). It
// takes in no digit and no line end after it, which a mark that goes before a character would.
const char16_t* CharacterEnd(const char16_t* p, const char16_t* end)
{
    // Nothing below the combining marks goes with another character.
    if (p + 1 == end || (*p < 0x300 && p[1] < 0x300))
        return p + 1;
    // Longer clusters are read in parts, their marks and joiners then as characters that show nothing.
    constexpr qsizetype kLongest = 32;
    unsigned char attributes[kLongest + 1];
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, QStringView(p, std::min<qsizetype>(end - p, kLongest)),
                                 attributes, sizeof attributes);
    const char16_t* after = p + std::max<qsizetype>(clusters.toNextBoundary(), 1);
    return std::find_if(p + 1, after, [](char16_t c) { return IsDigit(c) || IsLineEnd(c); });
}

// Where what may stand between digits at p ends, a character outside the Basic Multilingual Plane
// that shows nothing too (a mark of a script or of music, a tag); nullptr where none stands there.
const char16_t* BetweenDigitsEnd(const char16_t* p, const char16_t* end)
{
    if (IsBetweenDigits(*p))
        return p + 1;
    return QChar::isHighSurrogate(*p) && IsInvisible(CodePointAt(p, end)) ? p + 2 : nullptr;
}

// The start of the run of characters that `accepts` takes right before p, back to lineStart at most.
template <typename Accepts>
const char16_t* BackOver(const char16_t* p, const char16_t* lineStart, Accepts accepts)
{
    while (p > lineStart && accepts(p[-1]))
        --p;
    return p;
}

// The end of the run of characters that `accepts` takes from p on, up to end at most. Small enough
// to inline with its test, which the standard library's searches are not.
template <typename Accepts>
const char16_t* On(const char16_t* p, const char16_t* end, Accepts accepts)
{
    while (p < end && accepts(*p))
        ++p;
    return p;
}

// Where the line ends when nothing but blanks and characters that show nothing stand from p up to
// there; nullptr where something else stands.
const char16_t* LineEndPastBlanks(const char16_t* p, const char16_t* end)
{
    p = On(p, end, [](char16_t c) { return IsBlank(c) || IsInvisible(c); });
    return p == end || IsLineEnd(*p) ? p : nullptr;
}

// After "=" at p: where the next line starts when the "=" is a soft break (only blanks and
// invisible characters after it on its line); nullptr when it is not.
const char16_t* AfterSoftBreak(const char16_t* p, const char16_t* end)
{
    p = LineEndPastBlanks(p + 1, end);
    return p && p < end ? SkipQuoteMarks(AfterLineEnd(p, end), end) : p;
}

// A list's bullet at p, which a mail program or a webmail copy puts before every line of a list:
// one symbol ("•", "·", "▪", "–", "*") with a blank or the line's digits right after it. Not a
// hyphen, which begins a signature's separator.
bool IsBulletAt(const char16_t* p, const char16_t* end)
{
    const char16_t c = *p;
    if (p + 1 == end || c == u'-' || IsLineEnd(c) || QChar::isLetterOrNumber(c))
        return false;
    return IsBlank(p[1]) || IsDigit(p[1]);
}

// Whether a word that the line ends with at p, its last letter `last`, goes on at the next line's
// start, which a reply's re-wrap broke ("4FBe" over "a"): not with a capital after a lower-case
// letter ("…FBBx" over "Thanks").
bool WordGoesOnBelow(char32_t last, const char16_t* p, const char16_t* end)
{
    if (p == end || !IsLineEnd(*p))
        return false;
    const char16_t* next = SkipQuoteMarks(AfterLineEnd(p, end), end);
    const char32_t first = next < end ? CodePointAt(next, end) : U' ';
    return IsLetterBesideADigit(first) && !(QChar::isLower(last) && QChar::isUpper(first));
}

// A letter that may be a mistyped digit is one where it stands alone among upper-case digits: no
// other letter beside it, and an upper-case digit after it or two before it ("01a3", "a3F", "4Fb",
// "O8A4"; not "Bea", "bad", "Ed" or "OK"). Invisible characters and quotation marks may stand
// beside it ("3b’4D"), and beside a letter O stray blanks and hyphens too ("O-3F"; but "Ed 583" is
// a name).
bool IsMistypedDigit(const char16_t* p, const char16_t* lineStart, const char16_t* end)
{
    if (!MayBeMistypedDigit(*p))
        return false;
    const bool o = *p == u'O' || *p == u'o';
    const auto isStray = [o](char16_t c) {
        return IsInvisible(c) || IsQuotationMark(c) || (o && (IsBlank(c) || IsHyphen(c)));
    };
    const char16_t* b = BackOver(p, lineStart, isStray);
    const char16_t* a = On(p + 1, end, isStray);
    if (IsLetterBesideADigit(CodePointBefore(b, lineStart)) || (a < end && IsLetterBesideADigit(CodePointAt(a, end)))
        || WordGoesOnBelow(*p, a, end))
        return false;
    // The two digits before it may have characters that show nothing between them.
    const char16_t* first = b > lineStart && IsDigit(b[-1]) ? BackOver(b - 1, lineStart, IsInvisible) : lineStart;
    return (a < end && IsDigit(*a)) || (first > lineStart && IsDigit(first[-1]));
}

// The letters A to F before a lower-case letter read as a mistyped digit, where nothing but what
// may stand between digits follows it up to `until` (the line's end or its words): they and it may
// be a name glued on ("…03BFEd", "…03BFEd.", "…03BFEd - Tom"); 0 where they are none.
qsizetype NameGluedOn(const char16_t* mistyped, const char16_t* textStart, const char16_t* until)
{
    if (!mistyped || *mistyped == u'O' || On(mistyped + 1, until, IsBetweenDigits) < until)
        return 0;
    return mistyped - BackOver(mistyped, textStart, IsLetterDigit);
}

// Where a date, a time or a phone number typed from p ends; nullptr where none stands there. A
// date is groups of digits 0 to 9 joined by dots or slashes: a day and a month, either first, and
// a year of two or four digits ("16.12.2026", "12/16/26"), a year first ("2026/12/16", with
// hyphens too, "2024-05-17"), or a day and a month with a dot after ("16.12."). A time is hours
// and minutes, seconds perhaps, as a clock shows them, joined by colons, AM or PM after it
// ("10:41", "9:41 AM"). Each group a day, a month, an hour or a minute can be. A phone number is
// three digits and four joined by a hyphen ("555-0123").
const char16_t* DateOrTimeAt(const char16_t* p, const char16_t* end)
{
    qsizetype groups[3] = {};
    int values[3] = {};
    int count = 0;
    char16_t joiner = 0;
    bool joinerAfter = false;
    const char16_t* from = p;
    while (count < 3) {
        from = p;
        for (; p < end && IsDecimal(*p); ++p)
            values[count] = qMin(values[count] * 10 + (*p - u'0'), 10000);
        groups[count++] = p - from;
        if (p == end || (*p != u'.' && *p != u'/' && *p != u':' && *p != u'-') || (joiner && *p != joiner))
            break;
        joiner = *p++;
        if (p == end || !IsDecimal(*p)) {
            joinerAfter = true;
            break;
        }
    }
    const auto inRange = [&groups](int i, qsizetype fewest, qsizetype most) {
        return groups[i] >= fewest && groups[i] <= most;
    };
    const auto dayOrMonth = [&values](int day, int month) {
        return values[day] >= 1 && values[day] <= 31 && values[month] >= 1 && values[month] <= 12;
    };
    const bool yearFirst = count == 3 && groups[0] == 4 && inRange(1, 1, 2) && inRange(2, 1, 2) && dayOrMonth(2, 1);
    bool typed = false;
    if (joiner == u':') {
        // Hours and minutes a clock shows: "36:13" is digits with a stray colon.
        typed = !joinerAfter && inRange(0, 1, 2) && inRange(1, 2, 2) && (count == 2 || inRange(2, 2, 2)) && values[0] <= 24
                && values[1] <= 59 && values[2] <= 59;
        const char16_t* q = On(p, end, IsBlank);
        if (typed && end - q >= 2 && (q[0] == u'A' || q[0] == u'P' || q[0] == u'a' || q[0] == u'p')
            && (q[1] == u'M' || q[1] == u'm'))
            p = q + 2;
    } else if (joiner == u'-') {
        typed = !joinerAfter && ((count == 2 && groups[0] == 3 && groups[1] == 4) || yearFirst);
    } else {
        // Dots or slashes; a group alone is none.
        const bool dayAndMonth = inRange(0, 1, 2) && inRange(1, 1, 2) && (dayOrMonth(0, 1) || dayOrMonth(1, 0));
        typed = yearFirst
                || (count == 3 ? dayAndMonth && (groups[2] == 2 || groups[2] == 4)
                               : count == 2 && joinerAfter && joiner == u'.' && dayAndMonth);
    }
    // Digits glued on after it, characters that show nothing and quotation marks aside, make it
    // part of a longer run ("…67“6:12C8…", "11:32"CFCB…"), a soft break that joins the next line's
    // on too ("…974`0:44=" over "DAD6…"); so does a result's start, damaged, that its last group
    // begins ("0:58Z242" over "57…").
    const char16_t* after = On(p, end, [](char16_t c) { return IsInvisible(c) || IsQuotationMark(c); });
    if (const char16_t* next = after < end && *after == u'=' ? AfterSoftBreak(after, end) : nullptr)
        after = next;
    return typed && (after == end || !IsDigit(*after)) && !BeginsWithAStart(from, end) ? p : nullptr;
}

// Whether the character at p stands inside the start of a result glued on after digits, which it
// damaged: what is left of a start begins right after it, where it may stand for the first digit
// ("…996S" over "8324257…"), or among the eight digits before it and goes on past it ("…4A583242Z"
// over "57…", "…4x548…583242Z7…").
bool InsideAStartGluedOn(const char16_t* p, const char16_t* lineStart, const char16_t* end)
{
    // Read from right after it, then from each place back to the eighth digit before it: a start
    // takes one stray character at most, so none from before another reads on past this one.
    qsizetype digits = 0;
    for (qsizetype i = CharacterEnd(p, end) - lineStart; i >= 0 && digits < 8; --i) {
        const char16_t* after = BeginsWithAStart(lineStart + i, end);
        if (after && after > p)
            return true;
        digits += lineStart + i < p && IsDigit(lineStart[i]) ? 1 : 0;
    }
    return false;
}

// A character that a copy or a keyboard put among a line's digits ("…3F.0A…", "…42~", "…3Fx0A…",
// "E x 5", "x\u00AD3B3", "…42\u00A0x"; a soft break ends a line), by the rule of a block's digits
// in safetextreader.h.
bool IsStrayAmongDigits(const char16_t* p, const char16_t* lineStart, const char16_t* end)
{
    const auto endsLine = [end](const char16_t* r) {
        return r == end || IsLineEnd(*r) || (*r == u'=' && AfterSoftBreak(r, end));
    };
    // What may stand beside it: a line end or a soft break, digits, what may stand between them.
    const auto fits = [&endsLine](const char16_t* r) {
        return endsLine(r) || IsDigit(*r) || IsBetweenDigits(*r);
    };
    const auto alone = [&fits, &endsLine, lineStart, end](const char16_t* q) {
        const char16_t* qEnd = CharacterEnd(q, end);
        // What may stand between digits aside ("…3F ,", "‹\"B", "E x 5").
        const char16_t* b = BackOver(q, lineStart, IsBetweenDigits);
        const char16_t* a = On(qEnd, end, IsBetweenDigits);
        const bool digitBefore = b > lineStart && IsDigit(b[-1]);
        const bool digitAfter = a < end && IsDigit(*a);
        if (!digitBefore && !digitAfter)
            return false;
        // Nor one with no digit before it and a word whose first letters are A to F after it ("☺
        // Ann"): a line of words starts there.
        if (const char16_t* word = On(a, end, IsLetterDigit);
            !digitBefore && word > a && word < end && IsLetterBesideADigit(CodePointAt(word, end)))
            return false;
        // A character but a letter, where what stands right beside it fits: for a letter, the
        // rules below hold that too.
        if (!QChar::isLetter(CodePointAt(q, end)))
            return (q == lineStart || fits(q - 1)) && fits(qEnd);
        // A word's letter where letters A to F alone stand between it and other text after them
        // ("IBAN"), unless a damaged start glued on ends them; after other digits, that text is a
        // word glued on of its own ("…x57E9Tom").
        const char16_t* after = On(a, end, IsDigit);
        if (digitAfter && !fits(after) && std::all_of(a, after, IsLetterDigit)
            && !InsideAStartGluedOn(after, lineStart, end))
            return false;
        // Its line's first character, past quote marks and a bullet, after a soft break too.
        const char16_t* first = SkipQuoteMarks(BackOver(q, lineStart, [](char16_t c) { return !IsLineEnd(c); }), end);
        // A mistyped digit or a word ("7a", "Ed"), or a word's end after its capital set apart by a
        // blank, no digit glued on after it ("…F2 Al", not "…9 FxD1").
        if (MayBeMistypedDigit(*q)
            || (q - 1 > first && IsLetterDigit(q[-1]) && IsBlank(q[-2]) && !(qEnd < end && IsDigit(*qEnd))))
            return false;
        return (digitBefore || first >= b) && (digitAfter || (endsLine(a) && !WordGoesOnBelow(CodePointAt(q, end), a, end)));
    };
    if (!alone(p))
        return false;
    // Nor does it join the digits of a date or a time ("9:41"), whose first group takes in the
    // digits glued on before it, characters that show nothing between them ("…9AD0\u200B2:06").
    const char16_t* group = On(
        BackOver(p, lineStart, [](char16_t c) { return IsDigit(c) || IsInvisible(c); }), p, IsInvisible);
    if (DateOrTimeAt(group, end))
        return false;
    // Nor the same character again after digits 0 to 9, which joins a number typed ("16.12.2026"),
    // unless a start glued on goes on past it.
    const char16_t* pEnd = CharacterEnd(p, end);
    const char16_t* next =
        On(pEnd, end, [](char16_t c) { return IsDecimal(c) || (IsBetweenDigits(c) && !IsBlank(c)); });
    return next == end || QStringView(next, CharacterEnd(next, end)) != QStringView(p, pEnd)
           || AfterSoftBreak(next, end) || !alone(next) || InsideAStartGluedOn(next, lineStart, end);
}

// A character that a re-wrap broke off the digits beside it onto a line of its own ("…3F" over ","
// or "x" over "0A…"): nothing but blanks and characters that show nothing after it on its line. Not
// a letter that may be a word alone: upper case ("I", an initial), or a to f or o ("a"), which may
// be a mistyped digit too.
bool IsLeftAloneOnItsLine(const char16_t* p, const char16_t* end)
{
    const char32_t c = CodePointAt(p, end);
    if (QChar::isLetter(c) && (!QChar::isLower(c) || MayBeMistypedDigit(c)))
        return false;
    return LineEndPastBlanks(CharacterEnd(p, end), end) != nullptr;
}

// Whether the line from p is a phone number as people type it with a country code after a plus or
// an area code in parentheses ("+49 30 1234567", "(555) 123-4567"): digits 0 to 9 and the blanks,
// hyphens, dots, slashes, parentheses and characters that show nothing between them up to the
// line's end. Neither a plus nor parentheses stand among a mail's digits.
bool IsPhoneNumber(const char16_t* p, const char16_t* end)
{
    if (p == end || (*p != u'+' && *p != u'('))
        return false;
    bool closed = *p == u'+';
    qsizetype digits = 0;
    for (++p; p < end && !IsLineEnd(*p); ++p) {
        if (IsDecimal(*p))
            ++digits;
        else if (*p == u')')
            closed = true;
        else if (!IsBlank(*p) && !IsHyphen(*p) && *p != u'.' && *p != u'/' && *p != u'(' && !IsInvisible(*p))
            return false;
    }
    return closed && digits >= kPhoneNumberFewestDigits && digits <= kPhoneNumberMostDigits;
}

// Whether the text holds a hex number written in lower case (a hash): a run of digits 0 to 9 and
// letters a to f, two of them letters at least, and no upper-case letter in it. A digit turned to
// lower case stands alone among upper-case digits.
bool IsLowerCaseNumber(const char16_t* p, const char16_t* end)
{
    const auto inRun = [](char16_t c) { return IsDecimal(c) || IsLowerCaseDigit(c) || IsLetterDigit(c); };
    while ((p = std::find_if(p, end, inRun)) < end) {
        const char16_t* runEnd = On(p, end, inRun);
        if (runEnd - p >= kLowerCaseNumber && std::count_if(p, runEnd, IsLowerCaseDigit) >= 2
            && std::none_of(p, runEnd, IsLetterDigit))
            return true;
        p = runEnd;
    }
    return false;
}

// Whether what stands from p up to the line's end is what a person typed there, more than a date
// or a time alone (which the block's reader sets aside itself): a date and a time ("17.12.2026
// 09:41"), a time with a word after it ("09:41 Uhr"), or a phone number with a country or an area
// code ("+33 1 23 45 67 89", "(02) 9876 5432").
bool IsTypedToLineEnd(const char16_t* p, const char16_t* end)
{
    if (IsPhoneNumber(p, end))
        return true;
    int parts = 0;
    for (const char16_t* after; (after = DateOrTimeAt(p, end)); ++parts)
        p = On(after, end, IsBlank);
    const char16_t* word = On(p, end, [](char16_t c) { return QChar::isLetter(c) && !IsDigit(c); });
    return parts > 0 && (parts > 1 || word > p) && LineEndPastBlanks(word, end);
}

// The gaps between the digits of a line, as the digits before each; the last few are kept.
class Gaps
{
public:
    void Add(qsizetype digitsBefore) { mBefore[mCount++ % kKept] = digitsBefore; }
    void Clear() { mCount = 0; }
    // The gaps that may begin a typed number at the end of a line of the digits: no more than a
    // typed number's digits after them, and no letter A to F but at its end (a class, "12B").
    std::array<qsizetype, 3> TypedNumberFrom(qsizetype digits, qsizetype lettersUpTo) const
    {
        std::array<qsizetype, 3> from{-1, -1, -1};
        qsizetype found = 0;
        for (qsizetype i = qMax(qsizetype(0), mCount - kKept); i < mCount && found < 3; ++i) {
            const qsizetype before = mBefore[i % kKept];
            if (digits - before <= kTypedNumberDigits && before >= lettersUpTo)
                from[found++] = before;
        }
        return from;
    }

private:
    static constexpr qsizetype kKept = 5;
    std::array<qsizetype, kKept> mBefore{};
    qsizetype mCount = 0;
};

// True when the two are equal but for at most one digit changed, lost or added: what they begin
// and end with alike leaves no more than one digit of the longer between.
bool WithinOneEdit(std::u16string_view a, std::u16string_view b)
{
    const size_t shorter = std::min(a.size(), b.size());
    const size_t same = std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first - a.begin();
    const size_t tail = std::mismatch(a.rbegin(), a.rbegin() + (shorter - same), b.rbegin()).first - a.rbegin();
    return same + tail + 1 >= std::max(a.size(), b.size());
}

} // namespace

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// CR LF is one line end, and so is CR CR LF, which a mail program makes of it by adding a CR.
const char16_t* AfterLineEnd(const char16_t* p, const char16_t* end)
{
    const char16_t* lf = std::find_if(p, std::min(p + 2, end), [](char16_t c) { return c != u'\r'; });
    return lf < end && *lf == u'\n' ? lf + 1 : p + 1;
}

bool IsQuoteMark(char16_t c)
{
    return c == u'>' || c == u'|' || IsBlank(c) || IsInvisible(c);
}

const char16_t* SkipQuoteMarks(const char16_t* p, const char16_t* end)
{
    while (p < end && (IsQuoteMark(*p) || IsBulletAt(p, end)))
        ++p;
    return p;
}

bool IsBetweenDigits(char16_t c)
{
    return IsQuoteMark(c) || IsHyphen(c) || IsQuotationMark(c);
}

bool IsWordLetter(const char16_t* p, const char16_t* end)
{
    const char32_t c = CodePointAt(p, end);
    return IsLetterBesideADigit(c) && !MayBeMistypedDigit(c);
}

Start ReadStart(const char16_t* p, const char16_t* end)
{
    // The digits each place takes, a bit for each value; the key length's, 0, 1, 2 or 4, fourth.
    constexpr unsigned kDigits[] = {1 << 5, 1 << 8, 1 << 3, 1 << 0 | 1 << 1 | 1 << 2 | 1 << 4,
                                    1 << 4, 1 << 2, 1 << 5, 1 << 7};
    const char16_t* at[std::size(kDigits)];
    for (size_t i = 0; i < std::size(kDigits); ++i, ++p) {
        for (const char16_t* past; i > 0 && p < end && (past = BetweenDigitsEnd(p, end));)
            p = past;
        if (p == end || !IsDigit(*p) || !(kDigits[i] >> DigitValue(*p) & 1))
            return {};
        at[i] = p;
    }
    return {*at[3] - u'0', p};
}

const char16_t* BeginsWithAStart(const char16_t* p, const char16_t* end, bool loneDigitEndsLine)
{
    // A start sequence is eight digits; one more may have been added.
    char16_t digits[9];
    size_t count = 0;
    // A re-wrapped reply may break it more than once, a few of its characters alone on each line
    // between: another line end only after one, while too few digits for a start were read. The
    // digits before the first line end, none while no line ended.
    constexpr size_t kNoLineEnd = std::numeric_limits<size_t>::max();
    size_t beforeLineEnd = kNoLineEnd;
    bool readSinceLineEnd = false;
    // A line of nothing but one hyphen or stray character, which a re-wrap broke off, is no line:
    // the digits when the last line ended, and the characters that show since.
    size_t countAtLineEnd = 0;
    int shownSinceLineEnd = 0;
    // One character that a copy or a keyboard put inside it ("5832x4257", a thin space, a
    // combining mark, a letter for a digit) leaves it damaged, not gone.
    bool strayed = false;
    while (p < end && count < std::size(digits)) {
        if (IsDigit(*p)) {
            digits[count++] = *p++;
            readSinceLineEnd = true;
            // One edit leaves a 5 or an 8 among the first two digits.
            if (count == 2 && digits[0] != u'5' && digits[0] != u'8' && digits[1] != u'5' && digits[1] != u'8')
                return nullptr;
        } else if (const char16_t* past = BetweenDigitsEnd(p, end)) {
            shownSinceLineEnd += IsBlank(*p) || IsInvisible(CodePointAt(p, end)) ? 0 : 1;
            p = past;
        } else if (IsLineEnd(*p)
                   && (beforeLineEnd == kNoLineEnd || (count < 7 && readSinceLineEnd)
                       || (count == countAtLineEnd && shownSinceLineEnd == 1))) {
            beforeLineEnd = std::min(beforeLineEnd, count);
            readSinceLineEnd = false;
            countAtLineEnd = count;
            shownSinceLineEnd = 0;
            p = SkipQuoteMarks(AfterLineEnd(p, end), end);
            // A blank line a mail put between the lines, or one a re-wrap left of what showed
            // nothing, while too few digits for a start were read.
            if (p < end && IsLineEnd(*p) && count < 7)
                p = SkipQuoteMarks(AfterLineEnd(p, end), end);
        } else if (!IsLineEnd(*p) && !strayed && count > 0 && count < 8) {
            strayed = readSinceLineEnd = true;
            ++shownSinceLineEnd;
            p = CharacterEnd(p, end);
        } else {
            break;
        }
    }
    const auto isAStart = [&digits, count](size_t from) {
        for (const char16_t key : {u'0', u'1', u'2', u'4'}) {
            const char16_t start[] = {u'5', u'8', u'3', key, u'4', u'2', u'5', u'7'};
            for (size_t length = 7; from + length <= count; ++length) {
                if (WithinOneEdit(std::u16string_view(digits + from, length), std::u16string_view(start, 8)))
                    return true;
            }
        }
        return false;
    };
    // A digit alone before a line end over a start ends the line above (a result's last digit),
    // but for a 5 that the start under it lacks.
    if (loneDigitEndsLine && beforeLineEnd == 1 && (digits[0] != u'5' || digits[1] == u'5') && isAStart(1))
        return nullptr;
    return isAStart(0) ? p : nullptr;
}

Line Read(const char16_t* p, const char16_t* end, bool atLineStart, DigitSink* sink)
{
    Line line;
    line.at = p;
    bool phoneNumber = false;
    if (atLineStart) {
        phoneNumber = IsPhoneNumber(On(p, end, IsQuoteMark), end);
        p = SkipQuoteMarks(p, end);
        if (ReadStart(p, end).keyLength >= 0) {
            line.kind = Kind::StartSequence;
            line.next = p;
            return line;
        }
    }
    const char16_t* textStart = p;
    qsizetype upper = 0, lower = 0, trailing = 0;
    // The digits up to the last of the letters A to F that another digit follows (a class typed
    // after a gap may end in one, "12B").
    qsizetype lettersUpTo = 0;
    bool endsInLetter = false;
    Gaps gaps;
    bool text = false;
    qsizetype shown = 0;     // characters but blanks and invisible ones (a digit run as one)
    bool separated = false;  // a separator stands since the last digit
    bool gapPending = false;
    // The digits before the last gap, and the groups' size while every group is of one size (0 when
    // they are not).
    qsizetype groupFrom = 0, groupSize = -1;
    bool lowerCase = false;                  // a letter a to f stands in the line
    const char16_t* afterWords = nullptr;    // where a line of words ended at a soft break
    const char16_t* lastMistyped = nullptr;
    bool strayed = false;                    // a stray character among the digits was read past
    qsizetype invisiblesPending = 0;         // invisible characters since the last digit
    // Where a date or a time typed after a gap ends: what joins its digits is a gap, as a hyphen is.
    const char16_t* dateOrTimeEnd = nullptr;
    while (p < end && !IsLineEnd(*p)) {
        const char16_t c = *p;
        // What a person typed after a gap up to the line's end is words after the digits.
        if (!text && gapPending && lower == 0 && IsTypedToLineEnd(p, end)) {
            text = true;
            line.textAt = p;
            line.digits = upper;
            p = std::find_if(p, end, IsLineEnd);
            break;
        }
        const bool inDateOrTime = p < dateOrTimeEnd && !IsDecimal(c);
        if (IsDigit(c) && !inDateOrTime) {
            const char16_t* from = p;
            p = sink && !text ? sink->TakeRun(p, end) : On(p, end, IsDigit);
            trailing += p - from;
            ++shown;
            separated = false;
            if (text)
                continue;
            line.invisibles += invisiblesPending;
            invisiblesPending = 0;
            // Gaps count only among the digits before a mistyped digit or words; a date or a time
            // typed at the line's end, up to blanks, begins after one.
            if (gapPending && lower == 0) {
                if (!dateOrTimeEnd) {
                    const char16_t* after = DateOrTimeAt(from, end);
                    dateOrTimeEnd = after && LineEndPastBlanks(after, end) ? after : nullptr;
                    line.dateOrTimeFrom = dateOrTimeEnd ? upper : -1;
                }
                gaps.Add(upper);
                ++line.gaps;
                groupSize = groupSize < 0 || groupSize == upper - groupFrom ? upper - groupFrom : 0;
                groupFrom = upper;
            }
            gapPending = false;
            // A letter that ended the digits before this run has a digit after it now; so has the
            // run's last letter before its last digit.
            lettersUpTo = endsInLetter ? upper : lettersUpTo;
            if (const char16_t* followed = BackOver(p - 1, from, IsDecimal); followed > from)
                lettersUpTo = upper + (followed - from);
            line.decimal = line.decimal && On(from, p, IsDecimal) == p;
            line.letters = line.letters && On(from, p, IsLetterDigit) == p;
            upper += p - from;
            endsInLetter = p[-1] >= u'A';
            continue;
        }
        if (const char16_t* next = c == u'=' ? AfterSoftBreak(p, end) : nullptr) {
            // A line of words ends at a soft break: the digits that end it may be a damaged
            // start, which the lines after the break go on from as a result's lines do. Nor does
            // a soft break join a line to the next result's start, whole or damaged.
            line.beforeStart = BeginsWithAStart(next, end) != nullptr;
            if ((text && line.digits == 0) || line.beforeStart) {
                afterWords = next;
                break;
            }
            // A number typed on a line stands after a gap on the line's last part.
            p = next;
            line.softBroken = true;
            gaps.Clear();
            gapPending = false;
            continue;
        }
        const char16_t* between = BetweenDigitsEnd(p, end);
        if (between || inDateOrTime) {
            const bool shows = !IsInvisible(CodePointAt(p, end));
            invisiblesPending += !shows && upper > 0 ? 1 : 0;
            shown += shows && !IsBlank(c) ? 1 : 0;
            gapPending = gapPending || (shows && upper > 0);
            separated = separated || shows;
            p = between ? between : p + 1;
            continue;
        }
        const bool alone = atLineStart && shown == 0 && IsLeftAloneOnItsLine(p, end);
        ++shown;
        const bool mistyped = !text && IsMistypedDigit(p, textStart, end);
        // One such character on a line, and one more inside the start of a result glued on.
        if (!text && !mistyped && (!strayed || InsideAStartGluedOn(p, textStart, end))
            && (alone || IsStrayAmongDigits(p, textStart, end))) {
            // Read past, as an invisible character is, and counted in the line's width as one.
            strayed = true;
            invisiblesPending += upper > 0 ? 1 : 0;
            p = CharacterEnd(p, end);
            continue;
        }
        lowerCase = lowerCase || IsLowerCaseDigit(c);
        if (mistyped) {
            ++lower;
            lastMistyped = p;
        } else if (!text) {
            text = true;
            line.textAt = p;
            line.digits = upper;
            line.glued = upper > 0 && !separated;
            line.gluedLetters = line.glued ? p - BackOver(p, textStart, IsLetterDigit) : 0;
        }
        // The digits that end a line of words count from its last other character (a mistyped
        // digit stands before the words, which start the count again).
        trailing = 0;
        ++p;
    }
    line.next = afterWords ? afterWords : p == end ? end : AfterLineEnd(p, end);
    // A number a person typed is words (see Kind::Text); digits in groups of four have none after.
    if (phoneNumber || (lowerCase && IsLowerCaseNumber(textStart, p))
        || (!text && line.gaps >= kGroupGaps && groupSize == kGroupDigits && upper - groupFrom == kGroupDigits)) {
        line.kind = Kind::Text;
        line.digits = 0;
        return line;
    }
    if (text) {
        // A line starting with a word whose first letters are A to F ("Bea", "From:"), with a
        // short number glued to a word, no gap before it ("2nd period", "5th"), or with a date or a
        // time ("2026/12/16 09:41"), is words.
        const bool numberAtStart = line.glued && line.decimal && line.digits <= kNumberInAWord && line.gaps == 0;
        const char16_t* dateEnd = line.glued && line.decimal ? DateOrTimeAt(textStart, end) : nullptr;
        if (line.digits <= line.gluedLetters || numberAtStart || dateEnd) {
            line.kind = Kind::Text;
            line.gluedNumber = dateEnd ? std::count_if(textStart, dateEnd, IsDecimal) : numberAtStart ? line.digits : 0;
            line.timeAlone = dateEnd && line.gluedNumber == dateEnd - textStart - 1 && LineEndPastBlanks(dateEnd, end);
            line.digits = 0;
            line.trailingDigits = trailing;
            return line;
        }
        line.kind = Kind::DigitsThenText;
    } else if (upper == 0) {
        // A stray hyphen or other character a reply's re-wrap left alone on a line is nothing.
        line.strayMark = shown == 1;
        line.kind = shown > 1 ? Kind::Text : Kind::Blank;
        return line;
    } else {
        line.kind = Kind::Digits;
        line.digits = upper;
    }
    line.typedNumberFrom = gaps.TypedNumberFrom(upper, lettersUpTo);
    line.mistyped = lower;
    // A mistyped digit after letters A to F may end a name glued on instead; the block's reader tells.
    if (const qsizetype letters = NameGluedOn(lastMistyped, textStart, text ? line.textAt : p)) {
        line.glued = true;
        line.gluedLetters = letters;
    }
    return line;
}

} // namespace DigitLines
