/*
 * Runs DigitLines::Read over single lines of mail text and checks how it classes each, which
 * digits it hands to the sink and where it says the next line begins. The first test is a table:
 * each case names the expected kind, the digits taken and the counts in the returned Line, and
 * Collect gathers the digits. The second passes no sink and looks only at the position after the
 * line end.
 */
#include "markup/digitlines.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Collects the digits a line gives.
class Collect final : public DigitLines::DigitSink
{
public:
    // Takes the unbroken run of digits from p and returns the first position that is not a digit,
    // or end. Stray characters are thus left to the reader, which may call again for the next run:
    // "0123-AB" adds "0123" and then "AB" to the same string.
    const char16_t* TakeRun(const char16_t* p, const char16_t* end) override
    {
        const char16_t* from = p;
        while (p < end && DigitLines::DigitValue(*p) >= 0)
            ++p;
        digits += QStringView(from, p - from);
        return p;
    }
    QString digits;
};

} // namespace

// How a line of a pasted mail reads: which lines are a block's digits (stray characters inside
// them, quote marks, a soft break, a digit turned to lower case) and which are text (a word of hex
// letters, a start sequence), and where a signed word or number could be cut off.
TEST(DigitLinesTest, TellsDigitLinesFromText)
{
    using DigitLines::Kind;
    // Members a case leaves out keep the defaults below, so a short case also expects no mistyped
    // digits, no typed number, no glued letters and no trailing digits.
    struct Case
    {
        // Shown by SCOPED_TRACE when a check of the case fails.
        const char* name;
        QString line;
        Kind kind;
        QString digits;            // what the sink takes
        qsizetype counted = 0;     // Line::digits
        qsizetype mistyped = 0;
        // Counted in digits, not characters, with -1 for none. "0123AB 12B" gives 6, the digits
        // before the gap, while "0123AB 1B2" gives -1, as a letter between the digits makes the
        // blank a stray one. "0123AB 12345678 123456781" gives 14: the 17 digits after the first
        // gap are too many for a typed number, so the first possible place is after the second.
        qsizetype typedNumberFrom = -1;  // the first place a typed number may begin
        // The upper-case hex letters already taken as digits just before the word's other letters,
        // which may belong to the word. "0123ABest" takes "0123AB" and reports 2, as "AB" may be
        // part of the name.
        qsizetype gluedLetters = 0;
        // For lines read as text, the digits at the line's end after the words. "Results: 5832
        // 4257" gives 8; with a soft break after "5832" it gives 4, because words do not run on
        // over the break.
        qsizetype trailingDigits = 0;
    };
    // Mistyped digits are counted apart and do not reach the sink: "O8A4 12O4" gives the six
    // digits "8A4124" and two mistyped ones. A date or time after a gap counts as digits with a
    // possible cut before it, but the same date glued to the digits, or followed by a word, ends
    // them after its first number: "0123AB16.12.2026" gives "0123AB16" and then text. Groups of
    // four across the whole line read as text, whereas "7E 12 34 56" stays a digit line.
    const Case cases[] = {
        {"digits", u"0123ABCD\n"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"quoted, trailing blanks", u"> > 0123ABCD  \r\n"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"'| ' quote marks", u"| 0123ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a blank inside", u"0123 4567"_s, Kind::Digits, u"01234567"_s, 8, 0, 4},
        {"a non-breaking space and a hyphen", u"01\u00A023-AB"_s, Kind::Digits, u"0123AB"_s, 6},
        {"quote marks of a re-wrapped reply", u"0123 > > ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a zero-width space is no gap", u"0123\u200BABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"direction controls around the line", u"\u2067> \u202A0123ABCD\u202C\u2069\n"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a quotation mark inside", u"0123\u201CABCD'EF"_s, Kind::Digits, u"0123ABCDEF"_s, 10},
        {"a bullet and a tab", u"\u2022\t0123ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a middle dot as a bullet", u"> \u00B7 0123ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a stray full stop at the line's start", u".0123ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a stray character among the digits", u"0123\u2013ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a stray letter among the digits", u"01x23ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a stray letter after two digits, a character that shows nothing between them", u"59\u20605x\n"_s,
         Kind::Digits, u"595"_s, 3},
        {"a stray character at the line's end", u"0123ABCD~\n"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a thin space and a combining mark", u"0123\u2009AB\u034FCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"spacing combining marks", u"0123\u0903AB\u0903CD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"marks outside the Basic Multilingual Plane", u"0123\U0001D165AB\U000E0100CD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"an emoji with its skin tone among the digits", u"0123👍🏽ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a flag at the line's end", u"0123ABCD🇩🇪\n"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"emoji a joiner makes one at the line's start", u"👩‍💻0123ABCD"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"an emoji alone", u"> 😀\n0123"_s, Kind::Blank, QString()},
        {"a stray colon after a character that shows nothing makes no time", u"0123AB0\u200B2:06"_s, Kind::Digits,
         u"0123AB0206"_s, 10},
        {"two strays join a number typed", u"0123 1.2.3"_s, Kind::DigitsThenText, u"01231"_s, 5, 0, 4},
        {"a name glued on before punctuation", u"0123BFEd, Tom"_s, Kind::DigitsThenText, u"0123BFE"_s, 7, 1, -1, 3},
        {"a soft break", u"0123=\n> ABCD\nEF"_s, Kind::Digits, u"0123ABCD"_s, 8},
        {"a soft break after a blank is no gap before a typed number", u"0123AB\u00A0=\n12B"_s, Kind::Digits,
         u"0123AB12B"_s, 9},
        {"a digit turned to lower case", u"01a3ABCD"_s, Kind::Digits, u"013ABCD"_s, 7, 1},
        {"a digit turned to lower case at a line's start", u"a3ABCD"_s, Kind::Digits, u"3ABCD"_s, 5, 1},
        {"a letter O for a zero", u"O8A4 12O4"_s, Kind::Digits, u"8A4124"_s, 6, 2},
        {"a letter O for a zero after two digits, a character that shows nothing between them", u"59\u20605O\n"_s,
         Kind::Digits, u"595"_s, 3, 1},
        {"a word with a letter O", u"OK 8A4"_s, Kind::Text, QString(), 0, 0, -1, 0, 3},
        {"a letter O for a zero, then words", u"OB4D Best, Ada"_s, Kind::DigitsThenText, u"B4DB"_s, 4, 1, -1, 1},
        {"a name of hex letters", u"Ada"_s, Kind::Text, u"A"_s, 0, 0, -1, 1},
        {"a name of hex letters glued on", u"0123DBea"_s, Kind::DigitsThenText, u"0123DB"_s, 6, 0, -1, 2},
        {"a name of two letters glued on, its second a mistyped digit too", u"0123BFEd \n"_s, Kind::Digits,
         u"0123BFE"_s, 7, 1, -1, 3},
        {"a word of hex letters after a gap", u"0123 bad 2"_s, Kind::DigitsThenText, u"0123"_s, 4},
        {"a word glued on", u"0123ABest, Ann"_s, Kind::DigitsThenText, u"0123AB"_s, 6, 0, -1, 2},
        {"a word after a gap", u"0123AB Thanks"_s, Kind::DigitsThenText, u"0123AB"_s, 6},
        {"a number signed after a gap", u"0123AB 12B"_s, Kind::Digits, u"0123AB12B"_s, 9, 0, 6},
        {"a letter A to F inside digits after a gap: a stray blank in the block", u"0123AB 1B2"_s, Kind::Digits,
         u"0123AB1B2"_s, 9},
        {"a date typed after a gap", u"0123AB 2024-05-17"_s, Kind::Digits, u"0123AB20240517"_s, 14, 0, 6},
        {"a phone number typed after a gap", u"0123AB 555-0123"_s, Kind::Digits, u"0123AB5550123"_s, 13, 0, 6},
        {"a date with dots typed after a gap", u"0123AB 16.12.2026 "_s, Kind::Digits, u"0123AB16122026"_s, 14, 0, 6},
        {"a date with slashes, the month first", u"0123AB 12/16/26"_s, Kind::Digits, u"0123AB121626"_s, 12, 0, 6},
        {"a date with slashes, the year first", u"0123AB 2026/12/16"_s, Kind::Digits, u"0123AB20261216"_s, 14, 0, 6},
        {"a day and a month", u"0123AB\u00A016.12."_s, Kind::Digits, u"0123AB1612"_s, 10, 0, 6},
        {"a time", u"0123AB 10:41"_s, Kind::Digits, u"0123AB1041"_s, 10, 0, 6},
        {"a time with AM", u"0123AB 9:41 AM"_s, Kind::Digits, u"0123AB941"_s, 9, 0, 6},
        {"a time with pm glued on", u"0123AB 9:41pm\r\n"_s, Kind::Digits, u"0123AB941"_s, 9, 0, 6},
        {"a date and words", u"0123AB 16.12.2026 Ann"_s, Kind::DigitsThenText, u"0123AB16"_s, 8, 0, 6},
        {"a date glued on is no date typed", u"0123AB16.12.2026"_s, Kind::DigitsThenText, u"0123AB16"_s, 8},
        {"more digits after a gap than a typed number holds", u"0123AB 12345678 123456781"_s, Kind::Digits,
         u"0123AB12345678123456781"_s, 23, 0, 14},
        {"words before digits", u"Results: 5832 4257"_s, Kind::Text, QString(), 0, 0, -1, 0, 8},
        {"a number starting a word", u"2nd period: 583 24257"_s, Kind::Text, u"2"_s, 0, 0, -1, 0, 8},
        {"words end at a soft break", u"Results: 5832=\n4257 Best"_s, Kind::Text, QString(), 0, 0, -1, 0, 4},
        {"lower-case hex letters only", u"cafe"_s, Kind::Text, QString()},
        {"a number typed in groups of four", u"1234 5678 9012 3456"_s, Kind::Text, u"1234567890123456"_s},
        {"hex letters typed in groups of four", u"CAFE BABE DEAD BEEF"_s, Kind::Text, u"CAFEBABEDEADBEEF"_s},
        {"groups of two are a line's", u"7E 12 34 56"_s, Kind::Digits, u"7E123456"_s, 8, 0, 2},
        {"a hash in lower case", u"16a79ab0cc0d3fefba41322fec3e363f"_s, Kind::Text, u"1679"_s},
        {"a digit turned to lower case before a word going on on the next line", u"4FBe\nabc"_s,
         Kind::DigitsThenText, u"4FB"_s, 3, 0, -1, 2},
        {"a letter O beside an invisible character", u"O⁠B4D1"_s, Kind::Digits, u"B4D1"_s, 4, 1},
        {"a letter O beside a stray hyphen", u"O-B4D1"_s, Kind::Digits, u"B4D1"_s, 4, 1},
        {"a hyphen alone", u"> -\n0123"_s, Kind::Blank, QString()},
        {"a dash line", u"-- "_s, Kind::Text, QString()},
        {"blank", u" >  \u200B\n0123"_s, Kind::Blank, QString()},
        {"a start sequence", u"> 58324257ABCD"_s, Kind::StartSequence, QString()},
        {"a start sequence with a zero-width space inside", u"> 5832\u200B4257ABCD"_s, Kind::StartSequence, QString()},
        {"a start sequence with a blank inside", u"5 8324257ABCD"_s, Kind::StartSequence, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collect sink;
        // The pointers lead into the case's own string, which outlives the call. Sizes and offsets
        // are in UTF-16 units, so an emoji outside the basic plane spans at least two.
        const char16_t* begin = QStringView(c.line).utf16();
        const DigitLines::Line line = DigitLines::Read(begin, begin + c.line.size(), true, &sink);
        EXPECT_EQ(line.kind, c.kind);
        // For a start sequence only the kind is checked. The empty digits in those cases are
        // placeholders and promise nothing about the sink or the counts.
        if (c.kind == Kind::StartSequence)
            continue;
        EXPECT_EQ(sink.digits.toStdString(), c.digits.toStdString());
        // The sink and this count can disagree on a text line: "1234 5678 9012 3456" puts all
        // sixteen digits into the sink, yet the line counts none. A caller has to look at the kind
        // before using what its sink collected.
        EXPECT_EQ(line.digits, c.counted);
        EXPECT_EQ(line.mistyped, c.mistyped);
        // Element 0 is the earliest possible cut; later places are not checked here.
        EXPECT_EQ(line.typedNumberFrom[0], c.typedNumberFrom);
        EXPECT_EQ(line.gluedLetters, c.gluedLetters);
        EXPECT_EQ(line.trailingDigits, c.trailingDigits);
    }
}

// CR LF and the CR CR LF that a mail program makes of it end one line; a lone CR ends one too.
TEST(DigitLinesTest, LineEnds)
{
    // LF and U+2028 end a line too. The longest end here has three characters, so a reader that
    // stopped after the first CR would leave the rest to look like blank lines.
    for (const QString& lineEnd : {u"\n"_s, u"\r\n"_s, u"\r\r\n"_s, u"\r"_s, u"\u2028"_s}) {
        const QString text = u"0123"_s + lineEnd + u"ABCD"_s;
        const char16_t* begin = QStringView(text).utf16();
        const DigitLines::Line line = DigitLines::Read(begin, begin + text.size(), true, nullptr);
        // The next line has to begin at "ABCD", after the four digits and the whole line end: 4 +
        // 3 = 7 for CR CR LF.
        EXPECT_EQ(line.next - begin, 4 + lineEnd.size());
    }
}
