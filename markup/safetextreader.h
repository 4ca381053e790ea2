#pragma once

#include <QByteArray>
#include <QStringView>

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

struct Block
{
    QByteArray raw;          // the digit pairs of the block, up to its end
    qsizetype digits = 0;    // digits in the block after the start sequence
    // When the line after a whole block could be its last line and keeps it whole, the end
    // without that line; -1 otherwise.
    qsizetype shorterDigits = -1;
};

// The enciphered block as the mail lays it out. Quote marks and soft breaks ("=" at a line
// end) are taken out; the block's lines are all of one width but the first and the last; a
// shorter line, a line holding other text, a blank line or a line starting another result ends
// it. A last line that would spoil a block already whole is not the block's; other text glued
// to the digits cuts the block back to its last whole cipher block.
Block ReadBlock(QStringView text, const StartSequence& start);

} // namespace SafeTextReader
