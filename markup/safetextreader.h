#pragma once

#include <QByteArray>
#include <QStringView>

#include <array>

// Reading the hex digits of an enciphered text out of pasted text: the start sequence, every
// digit after it, and where a mail's own layout ends the enciphered block.
namespace SafeTextReader {

// Hex digits of the clear header after the start sequence (pad digit and checksum), and of
// one cipher block.
constexpr qsizetype kHeaderDigits = 18;
constexpr qsizetype kBlockDigits = 16;

struct StartSequence
{
    int keyLength = -1;      // -1: none found
    qsizetype after = 0;     // text index after its eight digits
    bool beginsLine = false; // only quote marks and blanks stand before it on its line
};

// The first "X?BW" in hex whose key-length digit is 0, 1, 2 or 4.
StartSequence FindStartSequence(QStringView text);

// The value of an upper-case hex digit; -1 for any other character.
int DigitValue(char16_t c);

// How many upper-case hex digits the text holds.
qsizetype CountDigits(QStringView text);

// Every upper-case hex digit from the index on, whatever stands between them, as bytes (digit
// pairs; an odd last digit makes a byte of its own), with room for a block behind them.
QByteArray ReadAllDigits(QStringView text, qsizetype from);

// True when the digits after the start sequence make the header and whole cipher blocks.
bool IsWhole(qsizetype digits);

// Where a block may end: the digits after the start sequence up to there, and the text index
// after the last line read for them; -1 digits: no such end.
struct BlockEnd
{
    qsizetype digits = -1;
    qsizetype at = 0;
};

struct Block
{
    QByteArray raw;             // the digit pairs of the block, up to its end
    qsizetype digits = 0;       // digits after the start sequence in every digit line the mail gives
    qsizetype end = 0;          // text index after the last line read for them
    // Shorter ends: without the last one or two digit lines, where those are narrower than the
    // result's own, or before the last blank line between digit lines, where those after it are
    // of other widths (numbers signed under a result); before the gap that ends the last digit
    // line (a word or number signed on it).
    BlockEnd withoutLastLines[2], beforeBlankLine, beforeGap;
    // The end the widths of the lines give, and whether they decide it: where several ends hold,
    // only the layout can tell the result's from one that a signature's digits happen to complete.
    BlockEnd layout;
    bool layoutDecides = false;
};

// An end of the block to try, and whether it may be taken when it is the only one that holds:
// an end that leaves out digit lines under the result (a signed number, a key) may not where all
// of them make whole blocks, since they may be the result's own, damaged.
struct EndToTry
{
    BlockEnd end;
    bool takeable = true;
};

// The ends of the block to try, the layout's first.
std::array<EndToTry, 6> EndsToTry(const Block& block);

// The enciphered block as the mail gives it: every digit line (DigitLines), whatever its width,
// and blank lines between them; a line holding other text, starting with a word of the letters A
// to F, or starting another result ends it. No digit inside the block is left out: a digit line
// with a digit turned to lower case is read on, damaged. Other text glued to the digits cuts the
// block back to its last whole cipher block.
// The layout end is what the lines' widths tell: they are all of one width but the first and the
// last, so a shorter line is the last, a longer line or a blank line is after it (unless a line of
// the block's width follows the blank line); a last line that would spoil a block already whole is
// not the block's; a word or number after a gap on the last line is not the block's. Lines whose
// widths vary (re-wrapped by a reply) end at a blank line before lines of other widths, or with
// the last digit line.
Block ReadBlock(QStringView text, const StartSequence& start);

} // namespace SafeTextReader
