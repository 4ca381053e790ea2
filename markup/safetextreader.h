#pragma once

#include <QByteArray>
#include <QStringView>

#include <array>

// Reading the hex digits of an enciphered text out of pasted text: the start sequence, every
// digit after it, and where a mail's own layout ends the enciphered block. The one reader of
// pasted results; its rules, each decided here alone:
//
// The block of a start sequence:
// - The start sequence: eight digits on one line, read as the block's are. Glued to digits inside
//   a line, they are the digits of the result before where it holds with them, and not without
//   them (a cipher block may hold them), which the results window tries.
// - Its digits: the upper-case hex digits of its digit lines as DigitLines reads a line, past the
//   mail's quote marks, a list's bullet of any one symbol, blanks of any kind, hyphens, quotation
//   marks, characters that show nothing (a mark that combines with the one before, of any kind),
//   and one other character alone among a line's digits (what may stand between them aside) that a
//   copy or a keyboard put there, ".", "x", "–", "«", "😀", "👍🏽", "🇩🇪": one character as the
//   teacher sees it, with its marks, modifiers and joiners, never a part of one; one more
//   inside or in place of the first digit of a result's start glued on, at which the digits after
//   the first may end. Such a letter has digits on both sides, or on one and its line's start or
//   end on the other ("7x“1", "x 3B", "…42 x", "Cx"), and is not a to f or O (a mistyped digit or a
//   word: "7a", "Ed"), a word's end after its capital A to F set apart by a blank, no digit glued
//   on after it (" Al"), a word's letter with letters A to F alone between it and other text
//   ("IBAN"; a word glued on after other digits is one of its own: "…x57E9Tom"), or a word's start
//   going on below. Nor is a character with no digit before it and a word of its first letters A
//   to F after it ("☺ Ann"): a line of words starts there. A character that joins a number typed
//   (the same one after digits 0 to 9, no blank between, "16.12.2026"; not inside such a start) or
//   a date or a time ("9:41": each group a day, a month, an hour or a minute can be, no digit glued
//   on before or after it, characters that show nothing and quotation marks aside, nor a result's
//   start begun by its last group) is theirs. A
//   letter a to f or O alone among the digits is a mistyped digit: the block is damaged, and no end
//   leaves it out, but for a name glued on the last line (see it). A soft break ("=" at a line's
//   end) joins a digit line to the next, not to any result's start, and ends a line of words.
// - Its lines: the digit lines from the start sequence on, with the blank lines between them, up
//   to a line of words (a word of the letters A to F at its start, a number typed in groups of four,
//   a hex number in lower case such as a hash, a phone number with a country code after a plus or
//   an area code in parentheses: DigitLines reads them as words, and so, after a gap up to a
//   line's end, such a phone number, a date with a time or a time with a word), words of the
//   letters A to F one under another after a blank line where the digits before it make whole
//   blocks ("ABBA", "FACADE"; else the first may be the block's last line), or another result's
//   start, whole or damaged. After digits with which the block is whole, such a start (at a
//   line's start, glued to them inside a line or after a gap, a line end or, as a re-wrapped reply
//   breaks it, more inside the start, a blank line after each, or not; a line end right after its
//   first digit, changed, too, which could be the line's last; behind a list number, a bullet or a
//   short note on its line, glued on after digits or on a line of its own above it, "2) ", "94%",
//   "0217/4825712", "7 -", where the clear header every result sends follows it; no note whose
//   digits begin as the block's last cipher block does, five of them: what is left of its last
//   line of equal blocks cut short, a name glued on) makes an end before it, the first such and
//   the last (never one inside a whole start sequence of any key length, whose first digits are
//   no block's); a cipher block's digits may look like one. Where they make no whole blocks, a start
//   at a line's start ends it, whatever the digits before it, for a damaged block must not
//   swallow the next result (behind a note on its line, with the clear header after it, too, but
//   where the digits before it on the line make whole blocks, or all the line's do as the start
//   goes on under it), but on a line of the block's layout (of its width between its full lines, blank lines between them or not; between
//   re-wrapped lines where it or the line under it is as wide as the widest of them, but for a
//   stray character or two the mail counted; the second or third part of a line that a reply
//   broke in three as it broke the line before; joined by a soft break), which is its own
//   whatever its first digits. The block ends right before that start, and so before the text of
//   a line of digits and then words: what stands after it is read for results whose start could
//   not be read. A line of nothing but one hyphen or one other character but a letter that may be
//   a word (upper case, a to f or o: "I", "a"), which a re-wrap broke off the digits, is no line
//   at all. A signature's separator ("-- ") ends them,
//   but digit lines right under it that begin no other result are read on as digits the end
//   leaves out: they may be the block's own (one of fewer digits than a cipher block with no such
//   line under it, a class or initials, is words).
// - Its end, the layout's: the lines are of one width but the first and the last. A number typed
//   after a gap at a line's end (see the last line) does not count in its width: left out with it,
//   a last line of cipher blocks that cancel in the checksum would hide its damage.
//   - Characters the mail counted make a line of the width narrower: by no more than the invisible
//     characters among its digits, a digit line under it (while the width is not known, by exactly
//     as many as the line under it is wider, which gives the width, where with them it is no
//     narrower than the first line with the words before the start), or by a digit or two, lines
//     of the width going on after it. Wider lines that go on make the width theirs: a digit or two
//     wider (the first was such a narrower line), or any wider before a second line of the width,
//     digit lines under it (a reply broke the first early).
//   - A narrower line is the last, unless lines of the width go on after it (up to another
//     result's start, but for a narrower line after digits that make no whole blocks: a part of a
//     line the reply broke, whatever its first digits): a reply re-wrapped the lines, and each
//     line of the width may then break in two (or three, at a stray blank, as the line before
//     broke, or with a line of the width under its third part, blank lines between or not, where
//     the digits up to it make no whole blocks, as the first line may; its parts as wide
//     together; a number a person typed alone on a line is no such part, but for such a last
//     part that is not typed for certain, see the last line), a narrower line being the last
//     where it is no such part. Over a blank line with a line of the width under it, a narrower
//     line is such a part where the digits up to it make no whole blocks, or as the line before
//     broke.
//   - A wider line is after the block (but for one wider only for a damaged start glued on it
//     after digits no wider than the block's lines, the next result's digits after it: it is the
//     last line up to that start); a line wider than mail programs wrap, or joined by soft breaks,
//     is the whole block. But two of the block's lines that an edit joined into one, every digit
//     still there, are the lines they hold where the block's width shows it: a line exactly as
//     wide as the two lines of one width under it is two full lines, however wide (a first line
//     with words before the start, its digits, or they with the words but for the blanks
//     between); so is one exactly twice the block's width with digit lines under it (while that
//     is not known, twice the line above it, with digit lines no wider under it); and a line more
//     than a digit or two wider than the block's but narrower than two, with no digit line under
//     it, is a full line with the last joined on.
//   - A blank line ends the block where the digits before it make whole blocks (a date or a time
//     typed on the line before aside), unless a line of
//     the block's width follows it (while that is not known, one as wide as the first line with
//     the words before the start, the last line too), or, under a line of that width, a narrower
//     line that is not a number a person typed alone on a line (12 digits 0 to 9 at least, a
//     phone or reference number, a date or a time typed after it aside; or in groups of four):
//     that is the block's last line, whether or not its digits make whole blocks, for damage may
//     have left them so (a shorter number may be what is left of it, cut short).
//   - On the last line, a number typed after a gap (digits 0 to 9, a letter at most at its end,
//     three characters at least but where a re-wrap broke its rest off: a phone number, a class,
//     a date or a time typed with hyphens, dots, slashes or colons) is not the block's where
//     without it the digits make whole blocks (a word glued on: see below). A soft break is no
//     such gap: the number stands on the last part of lines it joins. Such a number ends the
//     block where the line is narrower than the block's, no line of the block's width follows
//     (but for one stray blank on a line exactly as wide as the block's, a narrower line under
//     it), or a blank line follows where none stands between the block's lines (one
//     with a line of the block's width under it, counted as the layout counts it, does); wherever
//     it stands where it has more gaps than a mail's line has strays, or is a date or a time, or a
//     phone number typed as people type it ("555-0123"; alone on a line, three groups, "12 34
//     56"): typed for certain, as it must be to end the last part of a line a reply broke in
//     three; on a first line, where the line under it is wider than the first without the number
//     and narrower than with it (by more than the invisible characters the mail counted in it).
//   - A re-wrap may break it off onto the lines under the last: a number alone on a line in the
//     groups people type dates and phone numbers in ("2024-05-17", "555-0123", "12 34 56"; where
//     the lines were re-wrapped, two groups, or a group of one; a date or a time typed after it
//     aside: "2026-12-16 09:41") and the rest of a number typed on the line above (no line on which
//     another result's start begins, behind a note too) are not the block's either. The other way
//     round, the block's last digits may stand glued to a line of words under the last line (after blank lines too, which stand between the block's lines
//     where the digits before them make no whole blocks, past an end the layout misjudged too): a
//     short number ("3" of "3Regards", elsewhere words: "2nd period"), or a time or a date that a
//     stray mark made of them at a line's start ("2:10"), is the block's where with it, and not
//     without, the digits make whole blocks.
//   - A word glued to the last digits or broken off them: of the letters A to F the digits run
//     into, the block's end is where whole blocks fall among them, the rest the word's. On the
//     last line, glued on or its lower-case rest broken onto the line under, the word may start
//     with the last of them only ("…03BFEd", "…4FB" over "ea"; a name's last letter is then no
//     mistyped digit): an end further back could leave out blocks that cancel. Under the last
//     line, the block may take them all but the last before the word's lower-case rest ("DF" of
//     "DFBea"), or all before a filler or a word in capitals ("EA" of "EA____").
// - Which end is taken: each end named above is a reading of the block, which holds where the
//   checksum, the padding and the text do. Of those that hold, the one that leaves out the least
//   is taken: first none of the layout's lines (the layout's end, the first and last few longer
//   ones, every digit line's, its last read as a last line is; none is shorter than the layout's),
//   then only the next result, its start damaged and glued on. Two alike tie, and the result is
//   asked about, but where the layout decides: it cannot with one digit line right under the last
//   line, whole blocks right under a first line, a narrower line after a blank line, or digit
//   lines after a blank line under re-wrapped lines. The end before a narrower last line that may
//   be a number typed (after a blank line not between all the block's lines, under re-wrapped
//   lines with a digit line under it, the same digits again under it) ties so, never taken alone.
//   Where blocks cancel in the checksum, it cannot rank: two equal lines under a narrower one (a
//   number signed twice) are left out where a longer end holds too, and told of as a result whose
//   start could not be read; and no end is taken where the digits it leaves out (but the next
//   result's and a date or a time typed for certain on the last line; not the digits before it,
//   "…AE'2 2024-05-17"), read as cipher blocks from any digit on (a lost digit or a swapped line
//   shifts them), hold one that would cancel: one deciphering to two equal words, or equal to one
//   of the last four kept (a run of one character repeats its blocks every block or three); nor
//   where they begin as the last block kept does (a line of equal blocks cut short) in five digits,
//   or fewer where that block is a run's (it repeats one before it or deciphers to two equal
//   words), on the layout's last line only (a date or a number under it is no part of the line
//   cut; elsewhere fewer are chance, a class or initials: "7", "3B", "DEB").
//
// What is told of digits that no start led to (a heading too many is better than a result lost):
// - A run of digit lines that begins with a damaged start (DigitLines::BeginsWithAStart, at a
//   line's first digits, after words on its line, such as a name or a greeting, or glued on after
//   digits, where the block before it ended on the line or before them) with the clear header
//   every result sends after it (nine characters, each sent as two digits, "30" to "39" or "41"
//   to "46"; one of them may be damaged), and holds digits enough for what is left of the
//   shortest result, is a result whose start could not be read.
// - So is a run of digit lines with no start that could be a result whose start was lost: as
//   many digits as a result in lines as wide as a mail's, or lines of one such width between a
//   first holding a cipher block's digits at least and a last no wider (with a number typed on
//   its last line, or one or two narrower lines at its end, left out).
// - So are the digit lines between a block's end and a longer one that holds as well, which are not
//   read into it (the text the student wrote reads whole first) but may be its own blocks that
//   cancel in the checksum (TEA::Decipher gives where they end).
// - Blank lines may stand inside a run; words end it, and a damaged start begins the next. No run
//   begins with fewer digits than a cipher block next to words: right under them (their rest, a
//   number typed after them that a re-wrap broke off), after them on their line, or with words
//   after them on their line (a class or initials signed, a word of the letters A to F).
namespace SafeTextReader {

// Hex digits of the clear header after the start sequence (pad digit and checksum), and of
// one cipher block.
constexpr qsizetype kHeaderDigits = 18;
constexpr qsizetype kBlockDigits = 16;
// How many digits left out after a block's end that begin as its last cipher block does tell
// a line of equal blocks cut short (fewer are chance but where that block repeats).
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
// before another result's start: a list number, "94%", "= 42", "7 -", "3B", a phone number; not
// after the bullet of the list the result's lines stand in, nor a line whose digits begin as the
// last cipher block of the result above it does (raw: its digit pairs, up to kept digits after the
// start sequence), in kCutShortDigits of them, or in all of a line of digits alone, which holds
// fewer than a block: what is left of a last line cut short.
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
