#include "markup/safetextreader.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Hex digits that repeat no start: "0123456789ABCDEF" over and over from an offset.
QString Digits(qsizetype count, qsizetype offset = 0)
{
    QString digits;
    for (qsizetype i = 0; i < count; ++i)
        digits += QChar(u"0123456789ABCDEF"[(offset + i) % 16]);
    return digits;
}

} // namespace

// A line of a block's width between full lines, or of the widest of re-wrapped lines, is the
// block's own, however its first digits look like another result's start, damaged; such digits
// after the block's last line still begin one.
TEST(SafeTextReaderTest, ALineOfTheBlocksWidthIsItsOwnWhateverItsFirstDigits)
{
    struct Case
    {
        const char* name;
        QString startLike;  // the first digits of the fourth line
    };
    const Case cases[] = {
        {"a digit lost", u"5831257"_s},
        {"a digit changed", u"58314258"_s},
        {"a digit added", u"583242057"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines{u"58324257"_s + Digits(56)};
        for (int i = 1; i < 6; ++i)
            lines.append(Digits(64, 3 * i));
        lines[3].replace(0, c.startLike.size(), c.startLike);
        lines.append(Digits(18, 5));
        const QString text = u"Hello,\n"_s + lines.join(u'\n') + u"\n\nAnn\n"_s;
        const SafeTextReader::StartSequence start = SafeTextReader::FindStartSequence(text);
        const SafeTextReader::Block block = SafeTextReader::ReadBlock(text, start);
        EXPECT_EQ(block.layout.digits, 56 + 5 * 64 + 18);
        // Lines of 64 a reply re-wrapped into parts of 54 and 10 digits.
        QStringList parts{u"> 58324257"_s + Digits(46)};
        for (int i = 1; i < 12; ++i)
            parts.append(u"> "_s + Digits(i % 2 == 0 ? 54 : 10, 5 * i));
        parts[6].replace(2, c.startLike.size(), c.startLike);
        parts[7].replace(2, c.startLike.size(), c.startLike);
        const QString rewrapped = u"Hello,\n"_s + parts.join(u'\n') + u"\n\nAnn\n"_s;
        EXPECT_EQ(SafeTextReader::ReadBlock(rewrapped, SafeTextReader::FindStartSequence(rewrapped)).digits,
                  46 + 6 * 10 + 5 * 54);
        // Under the last line, the same digits with the clear header after them begin another result.
        const QString another = QString(lines[3]).replace(c.startLike.size(), 18, u"303132333435363738"_s);
        const QString under = u"Hello,\n"_s + lines.join(u'\n') + u"\n"_s + another + u"\n"_s + lines[4] + u"\n"_s;
        EXPECT_EQ(SafeTextReader::ReadBlock(under, SafeTextReader::FindStartSequence(under)).digits, 56 + 5 * 64 + 18);
        // A mail that put blank lines between the lines, with words before the start on its line.
        QStringList spacedLines = lines;
        spacedLines.first() = u"2nd period: 58324257"_s + Digits(44);
        spacedLines.last() = Digits(22, 5);
        const QString spaced = u"Here are my results:\n\n"_s + spacedLines.join(u"\n\n\n"_s) + u"\n\nAnn\n"_s;
        EXPECT_EQ(SafeTextReader::ReadBlock(spaced, SafeTextReader::FindStartSequence(spaced)).layout.digits,
                  44 + 5 * 64 + 22);
    }
}

// So is such a line whose first digits are a whole start.
TEST(SafeTextReaderTest, ALineOfTheBlocksWidthThatBeginsAsAWholeStartIsItsOwn)
{
    QStringList lines{u"58324257"_s + Digits(56)};
    for (int i = 1; i < 6; ++i)
        lines.append(Digits(64, 3 * i));
    lines[3].replace(0, 8, u"58324257"_s);
    lines.append(Digits(18, 5));
    const QString text = u"Hello,\n"_s + lines.join(u'\n') + u"\n\nAnn\n"_s;
    EXPECT_EQ(SafeTextReader::ReadBlock(text, SafeTextReader::FindStartSequence(text)).layout.digits, 56 + 5 * 64 + 18);
}

// Where the layout misjudged a re-wrapped line for the last, the block's last digit broken off onto
// a line of its own after a blank line, glued to a name, still makes the block whole.
TEST(SafeTextReaderTest, TheLastDigitGluedToANameAfterABlankLineCompletesTheBlockPastAMisjudgedEnd)
{
    // Lines of 69 digits that two re-wraps broke into parts of 58, 1 and 10, blank lines between.
    QStringList parts{u"> 58324257"_s + Digits(50)};
    for (int line = 0; line < 5; ++line) {
        if (line > 0)
            parts.append(u"> "_s + Digits(58, line));
        parts.append(u"> "_s + Digits(1, line + 2));
        parts.append(u"> "_s + Digits(10, line + 3));
        parts.append(u">"_s);
    }
    const QString text = u"Fabian wrote:\n"_s + parts.join(u'\n') + u"\n> EBea\n> Deb\n> 5th period\n"_s;
    const auto ends = SafeTextReader::Ends(SafeTextReader::ReadBlock(text, SafeTextReader::FindStartSequence(text)));
    EXPECT_TRUE(std::any_of(ends.cbegin(), ends.cend(), [](const SafeTextReader::BlockEnd& end) { return end.digits == 338; }));
}

// Digits 0 to 9 after a stray blank at the end of a first line of whole blocks, with a blank line
// under it, are the line's own where a line of its width follows the blank line: a mail that puts
// blank lines between lines, not a number typed under a one-line result.
TEST(SafeTextReaderTest, DigitsAfterAStrayBlankOnTheFirstLineAreItsOwnWhereALineOfItsWidthFollows)
{
    struct Case
    {
        const char* name;
        QString second;  // the line after the first blank line
    };
    const Case cases[] = {
        {"as wide", Digits(69, 7)},
        {"narrower by a soft hyphen the mail counted", Digits(30, 7) + u"\u00AD"_s + Digits(38, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype second = SafeTextReader::CountDigits(c.second);
        const qsizetype last = 194 - 61 - second;
        const QString text = u"Here are my results:\n58324257"_s + Digits(50) + u" 8912967612C\n\n"_s + c.second
                             + u"\n\n"_s + Digits(last, 3) + u"\n\nTel. +4917612345678\n"_s;
        const SafeTextReader::Block block = SafeTextReader::ReadBlock(text, SafeTextReader::FindStartSequence(text));
        EXPECT_EQ(block.layout.digits, 194);
    }
}

// A short number alone on a line under re-wrapped lines is typed there, a date or a time typed after
// it or not: the layout ends before it, and a date or a time is none of the block's digits, which a
// shorter end must not leave out where they could cancel.
TEST(SafeTextReaderTest, AShortNumberAloneUnderReWrappedLinesLeavesADateOrTimeAfterItAside)
{
    struct Case
    {
        QString sign;
        qsizetype numberDigits;
    };
    const Case cases[] = {{u"7"_s, 1}, {u"12"_s, 2}, {u"7 09:41"_s, 1}, {u"12 09:41"_s, 2}, {u"7 2026-12-16"_s, 1}};
    // Lines of 76 a reply re-wrapped into parts of 70 and 6; 306 digits after the start.
    QStringList lines{u"58324257"_s + Digits(68)};
    for (int i = 0; i < 3; ++i)
        lines.append(Digits(76, i + 1));
    lines.append(Digits(10, 7));
    QStringList parts;
    for (const QString& line : lines) {
        parts.append(line.left(70));
        if (line.size() > 70)
            parts.append(line.mid(70));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign.toStdString());
        const QString text = u"Ann wrote:\n> "_s + parts.join(u"\n> "_s) + u"\n> "_s + c.sign + u"\n> \n> Ann\n"_s;
        const SafeTextReader::Block block = SafeTextReader::ReadBlock(text, SafeTextReader::FindStartSequence(text));
        EXPECT_EQ(block.layout.digits, 306);
        EXPECT_EQ(block.digits, 306 + c.numberDigits);
    }
}
