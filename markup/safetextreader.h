#pragma once

#include <QByteArray>
#include <QStringView>

#include <array>

// The one reader of pasted results: a start, the hex digits after it, and where the mail's own
// layout ends them; each rule is stated once. "Whole": the digits after the start make the header
// and whole cipher blocks.
//
// A start: eight digits "X?BW" in hex on one line, the key-length digit 0, 1, 2 or 4, read as a
// line's digits are. A damaged start has a digit changed, lost or added
// (DigitLines::BeginsWithAStart); a re-wrap may break it at a line end (a blank line after it or
// not), or right after its first digit, changed too, which could be the line's last. A start stands
// at a line's start, after words on its line (a name, a greeting), glued to digits inside a line or
// after a gap or a line end, or behind a list number, a bullet or a short note on its line (glued
// on after digits too, or after a word's letter glued to them) or on a line of its own above it
// ("2) ", "94%", "0217/4825712", "7 -"), where the clear header every result sends follows it. No
// note begins as the block's last cipher block does in five digits (what is left of its last line
// of equal blocks cut short, a name glued on). A whole start glued to digits inside a line gives
// its digits to the result before where that holds with them and not without them (a cipher block
// may hold them; the results window tries). None stands inside a whole start of any key length,
// whose first digits are no block's.
//
// A result's line: its upper-case hex digits as DigitLines reads a line, past quote marks, a list's
// bullet of any one symbol, blanks of any kind, hyphens, quotation marks, characters that show
// nothing (a mark that combines with the one before, of any kind), and one stray a copy or a
// keyboard put among its digits (what may stand between them aside): one character as the teacher
// sees it, with its marks, modifiers and joiners, never a part of one (".", "x", "–", "«", "😀",
// "👍🏽", "🇩🇪"); one more inside or in place of the first digit of a start glued on, at which the
// digits after the first may end. A stray has digits on both sides, or on one side and the line's
// start or end on the other ("7x“1", "x 3B", "…42 x", "Cx"). No stray is:
// - a to f or O (a mistyped digit or a word: "7a", "Ed");
// - a word's: its end after its capital A to F set apart by a blank, no digit glued on after it
//   (" Al"); its letter with only letters A to F between it and other text ("IBAN"; a word glued on
//   after other digits is one of its own: "…x57E9Tom"); its start going on below, but for a
//   capital under a lower-case letter ("…FBBx" over "Thanks"); a character with no digit before it
//   and a word of its first letters A to F after it ("☺ Ann": words start there);
// - what joins a number typed (the same character after digits 0 to 9, no blank between,
//   "16.12.2026"; not inside a start glued on) or a date or a time ("9:41": each group a day, a
//   month, an hour or a minute can be, no digit glued on before or after it, characters that show
//   nothing, quotation marks and a soft break aside, and no start begun by its last group); but a
//   time alone on a line under a line of the width is the rest of that line that a re-wrap broke
//   off, its colon a stray, where the digits before it make no whole blocks and a digit line goes
//   on under it (of the width, or where the digits with the time make none either).
// A letter a to f or O alone among the digits is a mistyped digit: the block is damaged, and no end
// leaves it out but for a name glued on the last line. A soft break ("=" ending a line) joins a
// digit line to the next, never to a start, and ends a line of words. A line of nothing but one
// hyphen or one other character, not a letter that may be a word (upper case, a to f or o: "I",
// "a"), is no line at all: a re-wrap broke it off the digits.
//
// The block's lines run from the start, blank lines between them, up to:
// - a line of words: a word of the letters A to F at its start, a number typed in groups of four, a
//   lower-case hex number (a hash), a phone number with a country code after a plus or an area code
//   in parentheses ("+49 30 1234567", "(555) 123-4567"); after a gap up to a line's end, too, such
//   a phone number, a date with a time or a time with a word; after a blank line where the block is
//   whole, words of the letters A to F one under another ("ABBA", "FACADE"; else the first may be
//   the block's last line);
// - another start, whole or damaged; the block ends right before it, and so before the text of a
//   line of digits and then words: what follows is read for results whose start could not be read.
//   Where the block is whole, the first and the last such start each make an end (a cipher block's
//   digits may look like one). Where it is not, a start at a line's start ends it whatever the
//   digits before, for a damaged block must not swallow the next result: a damaged one only with
//   the clear header every result sends after it (else it is the block's digits); behind a note on
//   its line too, but where the digits before it on the line make whole blocks, or all the line's
//   do as the start goes on under it. A line of the block's layout is its own whatever its first
//   digits, a whole start's too: of its width between its full lines, blank lines between or not;
//   between re-wrapped lines where it or the line under it is as wide as the widest of them (a
//   stray or two the mail counted aside); the second or third part of a line a reply broke in three
//   as it broke the line before; joined by a soft break;
// - a signature's separator ("-- "). Digit lines right under it that begin no other result are read
//   on as digits the end leaves out, for they may be the block's own; one of fewer digits than a
//   cipher block with no such line under it (a class, initials) is words.
//
// The layout's end: the block's lines are of one width but the first and the last. A number typed
// at a line's end is no part of the width (else a last line of blocks that cancel hides damage).
// - Narrower lines. Characters the mail counted make a line of the width narrower: by no more than
//   the invisible characters among its digits, with a digit line under it (while the width is not
//   known, by exactly as many as the line under it is wider, which gives the width, where with them
//   it is no narrower than the first line with the words before the start); or by a digit or two,
//   with lines of the width going on. Wider lines that go on make the width theirs: a digit or two
//   wider (the first was such a narrower line), or any wider before a second line of the width,
//   with digit lines under it (a reply broke the first early).
// - Re-wraps. A narrower line is the last unless lines of the width go on after it, up to another
//   start (a narrower line after digits that are not whole is a part of a line a reply broke,
//   whatever its first digits). A reply re-wrapped the lines then: each line of the width may break
//   in two, or in three (at a stray blank, as the line before broke, or with a line of the width
//   under its third part, blank lines between or not, where the block is not whole up to it, as the
//   first line may), its parts as wide together. A number a person typed alone on a line is no part
//   (for a last part not typed for certain, see the last line). Over a blank line with a line of
//   the width under it, a narrower line is a part where the block is not whole up to it, or as the
//   line before broke.
// - Wider lines. A wider line is after the block, but for one wider only by a damaged start glued
//   on after digits no wider than the block's, the next result's digits after it (its clear header
//   first): it is the last line, up to that start. A line wider than mail programs wrap, or joined
//   by soft breaks, is the whole block. Lines an edit joined, every digit still there, are the
//   lines they hold where the width shows it: a line exactly as wide as the two lines of one width
//   under it is two full lines, however wide (a first line with words before the start: its digits,
//   or they with the words but for the blanks between); so is one exactly twice the width with
//   digit lines under it (while that is not known, twice the line above it, with digit lines no
//   wider under it); a line more than a digit or two wider than the block's but narrower than two,
//   with no digit line under it, is a full line with the last joined on.
// - Blank lines. One ends the block where it is whole (a date or a time typed on the line before
//   aside), unless a line of the width follows (while that is not known, one as wide as the first
//   line with the words before the start, the last line too), or, under a line of the width, a
//   narrower line that is no number a person typed alone on a line (12 digits 0 to 9 or more, a
//   phone or reference number, a date or a time typed after it aside; or in groups of four): that
//   is the last line, whole or not, as damage may leave it (a shorter number may be its rest).
// - A number typed on the last line after a gap (digits 0 to 9, a letter at most at its end, three
//   characters at least but where a re-wrap broke its rest off: a phone number, a class, a date or
//   a time typed with hyphens, dots, slashes or colons) is not the block's where the block is whole
//   without it. A soft break is no gap: the number stands on the last part of the lines it joins.
//   It ends the block where the line is narrower than the block's; where no line of the width
//   follows (but for one stray blank on a line exactly as wide, a narrower line under it); where a
//   blank line follows and none stands between the block's lines (one with a line of the width
//   under it, counted as the layout counts it, does); anywhere when typed for certain: more gaps
//   than a mail's line has strays, a date or a time, or a phone number as people type it
//   ("555-0123"; alone on a line, three groups, "12 34 56"), as it must be to end the last part of
//   a line a reply broke in three; and on a first line, where the line under it is wider than the
//   first without the number and narrower than with it (by more than the invisible characters the
//   mail counted in it).
// - Under the last line, a number a re-wrap may have broken off is not the block's either: a number
//   alone on a line in the groups people type dates and phone numbers in ("2024-05-17", "555-0123",
//   "12 34 56"; where the lines were re-wrapped, two groups or one; a date or a time after it
//   aside: "2026-12-16 09:41"), or the rest of a number typed on the line above (no line on which
//   another start begins, behind a note too). The other way round, the block's last digits may
//   stand glued to a line of words under the last line (after blank lines too, which stand between
//   the block's lines where it is not whole before them, past an end the layout misjudged too): a
//   short number ("3" of "3Regards"; elsewhere words: "2nd period"), or a time or a date a stray
//   mark made of them at a line's start ("2:10"), is the block's where it is whole with it and not
//   without.
// - A word glued to the last digits or broken off them: of the letters A to F the digits run into,
//   the block ends where whole blocks fall among them, the rest are the word's. On the last line,
//   glued on or its lower-case rest on the line under, the word may start with the last of them
//   only ("…03BFEd", "…4FB" over "ea"; a name's last letter is then no mistyped digit): an end
//   further back could leave out blocks that cancel. Under the last line, the block may take all
//   but the last before the word's lower-case rest ("DF" of "DFBea"), or all before a filler or a
//   word in capitals ("EA" of "EA____").
//
// Which end is taken: each end above is a reading of the block, which holds where the checksum, the
// padding and the text do. Of those that hold, the one that leaves out the least is taken: first
// none of the layout's lines (the layout's end, the first and last few longer ones, every digit
// line's, its last read as a last line is; none is shorter than the layout's), then only the next
// result, its start damaged and glued on. Two alike tie, and the result is asked about, but where
// the layout decides: it cannot with one digit line right under the last line (a date and a time
// aside), whole blocks right under a first line, a narrower line after a blank line, or digit lines
// after a blank line under re-wrapped lines. The end before a narrower last line that may be a
// number typed (after a blank line not between all the block's lines, under re-wrapped lines with a
// digit line under it, the same digits again under it) ties so, never taken alone. The checksum
// cannot rank ends that differ by blocks that cancel in it:
// - two equal lines under a narrower one (a number signed twice) are left out where a longer end
//   holds too, and told of as a result whose start could not be read;
// - no end is taken where the digits it leaves out (but the next result's and a date or a time
//   typed for certain at the end of a line read as the last, with a date in groups alone on the
//   line before it too, "2026-12-16 09:41"; not the digits before it, "…AE'2 2024-05-17"), read as
//   cipher blocks from any digit on (a lost digit or a swapped line shifts them), hold one that
//   would cancel: one deciphering to two equal words, or equal to one of the last four kept (a run
//   of one character repeats its blocks every block or three);
// - nor where they begin as the last block kept does (a line of equal blocks cut short) in five
//   digits, or fewer where that block is a run's (it repeats one before it or deciphers to two
//   equal words), on the layout's last line only (a date or a number under it is no part of the
//   line cut; elsewhere fewer are chance, a class or initials: "7", "3B", "DEB").
//
// What is told of digits no start led to (a heading too many is better than a result lost): each of
// these is a result whose start could not be read.
// - A run of digit lines that begins with a damaged start (where the block before it ended, on the
//   line or before its digits) with the clear header after it (nine characters, each sent as two
//   digits, "30" to "39" or "41" to "46"; one may be damaged), holding digits enough for what is
//   left of the shortest result.
// - A run of digit lines with no start that could be a result whose start was lost: as many digits
//   as a result in lines as wide as a mail's, or lines of one such width between a first holding a
//   cipher block's digits at least and a last no wider (a number typed on its last line, or one or
//   two narrower lines at its end, left out).
// - The digit lines between a block's end and a longer one that holds as well, not read into it
//   (the text the student wrote reads whole first) but maybe its own blocks that cancel in the
//   checksum (TEA::Decipher gives where they end).
// Blank lines may stand inside a run; words end it, and a damaged start begins the next. No run
// begins with fewer digits than a cipher block next to words: right under them (their rest, a
// number typed after them that a re-wrap broke off), after them on their line, or with words after
// them on their line (a class or initials signed, a word of the letters A to F).
namespace SafeTextReader {

// Hex digits of the clear header after the start sequence (pad digit and checksum), and of
// one cipher block.
constexpr qsizetype kHeaderDigits = 18;
constexpr qsizetype kBlockDigits = 16;
// Digits left out that begin as the last cipher block kept does and so tell a line cut short.
constexpr qsizetype kCutShortDigits = 5;
// The most characters that show (blanks and those that show nothing aside) of a note before
// another result's start: a list number, a phone number.
constexpr qsizetype kNoteCharacters = 16;
// How many ends longer than the layout's are tried besides every digit line's: the first few and
// the last few.
constexpr qsizetype kLongerEnds = 6;

struct StartSequence
{
    int keyLength = -1;      // -1: none found
    qsizetype at = 0;        // text index of its first digit
    qsizetype after = 0;     // text index after its eight digits
    bool beginsLine = false; // only quote marks and blanks stand before it on its line
};

// The first "X?BW" in hex from the index on whose key-length digit is 0, 1, 2 or 4, its digits
// read as the block's are.
StartSequence FindStartSequence(QStringView text, qsizetype from = 0);

// The value of an upper-case hex digit; -1 for any other character.
int DigitValue(char16_t c);

// How many upper-case hex digits the text holds.
qsizetype CountDigits(QStringView text);

// Every upper-case hex digit from the index on, whatever stands between them, as bytes (digit
// pairs; an odd last digit makes a byte of its own), with room for a block behind them.
QByteArray ReadAllDigits(QStringView text, qsizetype from);

// The bullet of a list that leads the line of the start, its quote marks aside ("• 5832…"), as a
// webmail copy puts one before every line; 0 for none.
char16_t ListBullet(QStringView text, const StartSequence& start);

// Whether a line's text (its quote marks aside) is a note that may stand on a line of its own
// before another start ("A start"; also "= 42", "3B"), not after the bullet of the list the
// result's lines stand in. raw: the digit pairs of the result above, up to kept digits after its
// start sequence; no note begins as its last cipher block does in kCutShortDigits digits, or in
// all of a line of digits alone that holds fewer than a block (what is left of a line cut short).
bool IsNote(QStringView line, char16_t listBullet, const QByteArray& raw, qsizetype kept);

// True when the digits after the start sequence make the header and whole cipher blocks.
bool IsWhole(qsizetype digits);

// What the digits that a reading of the block leaves out may be, which ranks it (see "Which end is
// taken").
enum class EndKind : unsigned char {
    Own,          // none of the layout's lines
    BeforeStart,  // the next result's, a damaged start glued on
    Doubt,        // a narrower last line that may be a number typed under the result
    SignedTwice,  // a number signed twice under a narrower last line
};

// Where a block may end: the digits after the start sequence up to there, and the text index
// after the last line read for them; -1 digits: no such end.
struct BlockEnd
{
    qsizetype digits = -1;
    qsizetype at = 0;
    EndKind kind = EndKind::Own;
};

struct Block
{
    QByteArray raw;        // the digit pairs of the block, up to its end
    qsizetype rawDigits = 0;  // the digits raw holds (an odd last one is a byte of its own)
    qsizetype digits = 0;  // digits after the start sequence in every digit line of the block
    qsizetype end = 0;     // text index after the last line read for them
    // The layout's end (none where a digit was mistyped), whether it decides a tie, and the digits
    // up to the end of its last line, a number typed on it included (a date or a time aside).
    BlockEnd layout;
    bool layoutDecides = false;
    qsizetype layoutLineDigits = -1;
    // The other ends, by the rules above: the first and last few longer ones, every digit line's,
    // before a doubtful last line, before a number signed twice, before the first and the last
    // damaged start glued on.
    std::array<BlockEnd, kLongerEnds> longerEnds;
    BlockEnd lastLine, beforeBlankLine, beforeSignedTwice, gluedStart, lastGluedStart;
};

// Every end of the block with its kind; of two of one length, the first stands for both.
constexpr qsizetype kEnds = 6 + kLongerEnds;
std::array<BlockEnd, kEnds> Ends(const Block& block);

// The enciphered block as the mail gives it, by the rules above.
Block ReadBlock(QStringView text, const StartSequence& start);

// How many results whose start could not be read stand in text that no start led to (before a
// block's start, after its end), by the rules above.
qsizetype CountUnreadResults(QStringView text);

} // namespace SafeTextReader
