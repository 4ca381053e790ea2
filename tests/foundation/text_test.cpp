#include "foundation/globals.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(IntStr, WritesSignAndDigitsWithoutGrouping)
{
    EXPECT_EQ(Globals::IntStr(-42), u"-42"_s);
    EXPECT_EQ(Globals::IntStr(1000), u"1000"_s);
    EXPECT_EQ(Globals::IntStr(0), u"0"_s);
}

TEST(StrIntStr, KeepsTheIntegerPartOfTheLeadingNumber)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {u"12"_s, u"12"_s}, {u"12.9"_s, u"12"_s}, {u"-3.7pts"_s, u"-3"_s}, {u"  7"_s, u"7"_s},
        {u"abc"_s, u"0"_s}, {u""_s, u"0"_s}, {u"1e3"_s, u"1000"_s}, {u"99999999999"_s, u"2147483647"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(Globals::StrIntStr(c.input), c.expected);
    }
}

TEST(JoinN, JoinsUpToAndIncludingTheLastIndex)
{
    const QStringList items = {u"A"_s, u"B"_s, u"C"_s};
    EXPECT_EQ(Globals::JoinN(items, u", "_s, 1), u"A, B"_s);
    EXPECT_EQ(Globals::JoinN(items, u", "_s, 5), u"A, B, C"_s);
    EXPECT_EQ(Globals::JoinN(items, u", "_s, -1), u"A, B, C"_s);
    EXPECT_EQ(Globals::JoinN(items, u", "_s, 0), u"A"_s);
    EXPECT_EQ(Globals::JoinN({}, u", "_s, 3), QString());
}

TEST(TextBuffer, WritesAndChopsOneTrailingDelimiter)
{
    QString buffer;
    Globals::WriteLine(buffer, u"a"_s, u"\n"_s);
    Globals::Write(buffer, u"b,,"_s);
    Globals::ChopLastDelimiter(buffer, u","_s);
    EXPECT_EQ(buffer, u"a\nb,"_s);
    Globals::ChopLastDelimiter(buffer, u";"_s);
    Globals::ChopLastDelimiter(buffer, QString());
    EXPECT_EQ(buffer, u"a\nb,"_s);
}

TEST(GetSafeFileName, RemovesForbiddenCharactersAndNeverComesOutEmpty)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {u""_s, u"untitled"_s}, {u".."_s, u"untitled"_s}, {u"."_s, u"untitled"_s},
        {QString(40, u'x'), QString(31, u'x')},
        {u"a:b/c.d"_s, u"abc_d"_s},
        {u"???"_s, u"untitled"_s}, {u"..."_s, u"untitled"_s}, {u"*/_"_s, u"untitled"_s},
        {u"My Quiz"_s, u"My Quiz"_s},
        {u"a\u0000b\nc"_s, u"abc"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(Globals::GetSafeFileName(c.input), c.expected);
    }
}

TEST(GetSafeFileName, CutsBeforeRemovingAndKeepsSurrogatePairsWhole)
{
    // The cut at 31 comes first, so removed characters shorten the result.
    EXPECT_EQ(Globals::GetSafeFileName(QString(30, u'?') + u"abc"_s), u"a"_s);
    const QString emoji = u"\U0001F600"_s;
    const QString name = QString(30, u'x') + emoji;
    EXPECT_EQ(Globals::GetSafeFileName(name), QString(30, u'x'));
}

TEST(GetSafeURLAndFileName, LowersTrimsAndHyphenatesWhiteSpace)
{
    EXPECT_EQ(Globals::GetSafeURLAndFileName(u"  My First  Quiz"_s), u"my-first-quiz"_s);
    EXPECT_EQ(Globals::GetSafeURLAndFileName(u"???"_s), u"untitled"_s);
    // A title of blanks must not come out as the empty name (the folder it would go into).
    EXPECT_EQ(Globals::GetSafeURLAndFileName(u"   "_s), u"untitled"_s);
}

TEST(ByteOrderMark, NamesTheEncodingAndTrimsItsBytes)
{
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<QStringConverter::Encoding> encoding;
        QByteArray rest;
    };
    const Case cases[] = {
        {"utf8", QByteArray("\xEF\xBB\xBFhi", 5), QStringConverter::Utf8, "hi"},
        {"ucs4 be", QByteArray("\x00\x00\xFE\xFFx", 5), QStringConverter::Utf32BE, "x"},
        {"utf16 be", QByteArray("\xFE\xFFx", 3), QStringConverter::Utf16BE, "x"},
        {"utf32 le", QByteArray("\xFF\xFE\x00\x00x\x00\x00\x00", 8), QStringConverter::Utf32LE,
         QByteArray("x\x00\x00\x00", 4)},
        // The same four bytes begin UTF-16LE text from U+0000 unless whole UTF-32 follows.
        {"utf16 le from U+0000", QByteArray("\xFF\xFE\x00\x00x\x00", 6), QStringConverter::Utf16LE,
         QByteArray("\x00\x00x\x00", 4)},
        {"utf16 le, no utf32 code point", QByteArray("\xFF\xFE\x00\x00\x00\x00\x11\x00", 8),
         QStringConverter::Utf16LE, QByteArray("\x00\x00\x00\x00\x11\x00", 6)},
        {"utf16 le", QByteArray("\xFF\xFEx\x00", 4), QStringConverter::Utf16LE, QByteArray("x\x00", 2)},
        {"one byte", QByteArray("\xEF", 1), std::nullopt, QByteArray("\xEF", 1)},
        {"none", "plain", std::nullopt, "plain"},
        {"empty", QByteArray(), std::nullopt, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Globals::GetTextEncodingFromBOM(c.text), c.encoding);
        EXPECT_EQ(Globals::TrimBOMFromString(c.text), c.rest);
        QByteArray inPlace = c.text;
        EXPECT_EQ(Globals::GetBOMTextEncodingNTrimString(inPlace), c.encoding);
        EXPECT_EQ(inPlace, c.rest);
    }
}

TEST(FontAttributes, UnspecifiedMatchesAnything)
{
    EXPECT_TRUE(Globals::FontsEqual(QString(), u"Helvetica"_s));
    EXPECT_TRUE(Globals::FontsEqual(u"Times"_s, u"Times"_s));
    EXPECT_FALSE(Globals::FontsEqual(u"Times"_s, u"Helvetica"_s));
    EXPECT_TRUE(Globals::SizesEqual(0, 12));
    EXPECT_FALSE(Globals::SizesEqual(10, 12));
}

TEST(Delay, WaitsAtLeastTheTicksAndNotAtAllForNone)
{
    QElapsedTimer clock;
    clock.start();
    Globals::Delay(0);
    Globals::Delay(-5);
    // A sleep step is 16 ms: one step in each call would exceed this bound.
    EXPECT_LT(clock.elapsed(), 30);

    clock.restart();
    Globals::Delay(3);
    EXPECT_GE(clock.elapsed(), 50) << "3 ticks of 1/60 s";
}
