#pragma once

#include <QtGlobal>

#include <array>

// Telling a line of an enciphered block's digits from other text in a pasted mail, by the rules of
// "A result's line" and "The block's lines" at the top of safetextreader.h. The reader of a
// result's block and the search for results whose start could not be read both go by it.
namespace DigitLines {

namespace Detail {
inline constexpr std::array<signed char, 128> kDigitValues = [] {
    std::array<signed char, 128> values{};
    for (int c = 0; c < 128; ++c)
        values[c] = static_cast<signed char>(c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    return values;
}();
} // namespace Detail

// The value of an upper-case hex digit; -1 for any other character. Inline: it is asked of every
// character of a paste.
inline int DigitValue(char16_t c)
{
    return c < 128 ? Detail::kDigitValues[c] : -1;
}

bool IsLineEnd(char16_t c);
// Where the next line starts after the line end at p.
const char16_t* AfterLineEnd(const char16_t* p, const char16_t* end);
// Quote marks and blanks that may stand before a line's text; skipped with a list's bullet.
bool IsQuoteMark(char16_t c);
const char16_t* SkipQuoteMarks(const char16_t* p, const char16_t* end);

// What may stand between the digits of one line without ending it (a stray aside): a blank or a
// hyphen, quote marks a re-wrapped reply left inside the line, a character that shows nothing.
bool IsBetweenDigits(char16_t c);

// Whether the character at p is a letter no digit may be (not A to F, a to f or O): a word's.
bool IsWordLetter(const char16_t* p, const char16_t* end);

// The start sequence "X?BW" in hex ("583?4257") read from p, its digits read as a line's are (what
// may stand between them aside), and where it ends; key length -1 when none stands there or its
// key-length digit is not 0, 1, 2 or 4.
struct Start
{
    int keyLength = -1;
    const char16_t* end = nullptr;
};
Start ReadStart(const char16_t* p, const char16_t* end);

// Where the digits of a start sequence of any key length that begins at p end (with the next digit
// or two), or of what is left of one after one of its digits was changed, lost or added; nullptr
// where none begins there. Its digits are read as a line's, past one other stray character and
// past the line ends a re-wrapped reply put inside it, each with the next line's quote marks and a
// blank line, or a line of nothing but a hyphen or that stray. A digit alone before a line end is
// the last of the line above, not the start's, but for a 5 that the start under it lacks, or where
// loneDigitEndsLine is false.
const char16_t* BeginsWithAStart(const char16_t* p, const char16_t* end, bool loneDigitEndsLine = true);

// Takes each run of upper-case hex digits of a line, in order.
class DigitSink
{
public:
    // Takes the digits from p on, up to the first character that is not one; returns where that
    // stands.
    virtual const char16_t* TakeRun(const char16_t* p, const char16_t* end) = 0;

protected:
    ~DigitSink() = default;
};

enum class Kind {
    Blank,          // nothing but blanks, quote marks and invisible characters
    Digits,         // a digit line
    DigitsThenText, // a digit line's start, then other text
    Text,           // other text, a line of words as the block's lines end at one
    StartSequence,  // another enciphered block starts here
};

struct Line
{
    Kind kind = Kind::Text;
    // The upper-case digits of a digit line, or of the digits before the text.
    qsizetype digits = 0;
    // Digits turned to lower case or typed as a letter O, standing alone among the digits of a
    // digit line (digits does not count them).
    qsizetype mistyped = 0;
    // Where a number typed at the line's end may begin, earliest first: the digits before a gap
    // (blanks, a hyphen) after which no more than a cipher block's worth of digits stand, 0 to 9
    // but a letter at the end (a phone number, a class, a date or a time, whose dots, slashes and
    // colons are gaps too); -1 for none.
    std::array<qsizetype, 3> typedNumberFrom{-1, -1, -1};
    // The gaps between its digits: a mail's line has a stray one or two.
    qsizetype gaps = 0;
    // Invisible characters between its digits, which a mail may count in the line's width.
    qsizetype invisibles = 0;
    // The digits before a date or a time typed at its end ("16.12.2026", "10:41"), whose dots,
    // slashes and colons are no mail's strays; -1 for none.
    qsizetype dateOrTimeFrom = -1;
    // Other text directly after the digits, with no gap, and the letters A to F that end the
    // digits there: the start of a word glued on. On a digit line, the letters A to F before a
    // lower-case letter read as a mistyped digit that ends the line or stands before its words,
    // which may be a name glued on ("…03BFEd", "…03BFEd, Tom").
    bool glued = false;
    qsizetype gluedLetters = 0;
    // A line of words that starts with a short number glued to a word ("2nd", "3Regards") or with a
    // date or a time ("4:42"): its digits; and whether it is a time alone on the line, hours and
    // minutes, which one stray colon among a line's digits makes ("1:29").
    qsizetype gluedNumber = 0;
    bool timeAlone = false;
    // The digits (and gaps) that end a line of text: a result's start with words before it.
    qsizetype trailingDigits = 0;
    // Where the text after the digits begins (for a digit line then text, where its block ends).
    const char16_t* textAt = nullptr;
    bool softBroken = false;        // joined to the next line by a soft break
    bool beforeStart = false;       // ends at a soft break right before a start, whole or damaged
    bool strayMark = false;         // a blank line but for one hyphen or stray: no line at all
    bool decimal = true;            // its digits are 0 to 9 only
    bool letters = true;            // its digits are A to F only
    const char16_t* at = nullptr;   // where it was read from
    const char16_t* next = nullptr; // where the next line starts (at a start sequence: there)
};

// Reads one line from p: from its start (its quote marks are skipped first, and a start sequence
// there is told) or, with atLineStart false, from right after a start sequence. The sink, when
// given, takes every upper-case digit of the line, of a digit line's lower-case stretch too.
Line Read(const char16_t* p, const char16_t* end, bool atLineStart, DigitSink* sink);

} // namespace DigitLines
