/*
 * Checks that text written to an UberMemoryBlock can be read back, and that the write methods
 * append exactly the expected UTF-8 bytes. The encoding matters when bytes are turned back into
 * text, not when they are written. Read moves a head that IsEOF looks at, while ReadAll takes the
 * whole block and leaves the head alone. The later tests compare Bytes() with what toUtf8 and
 * XMLEncode give for the same text.
 */
#include "markup/ubermemoryblock.h"

#include "foundation/appinfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(UberMemoryBlock, NewBufferIsEmptyAndAtEnd)
{
    UberMemoryBlock block(TextEncoding::UTF8);
    EXPECT_EQ(block.ToString(), QString());
    EXPECT_TRUE(block.IsEOF());
    EXPECT_FALSE(block.WriteError());
    EXPECT_FALSE(block.ReadError());
}

TEST(UberMemoryBlock, GrowsByExactlyTheBytesWritten)
{
    UberMemoryBlock block(TextEncoding::UTF8);
    block.Write(u"ab"_s);
    block.WriteLine(u"c"_s);
    EXPECT_EQ(block.Size(), 3 + AppInfo::EndOfLine().toUtf8().size());
    EXPECT_EQ(block.ToString(), u"abc"_s + AppInfo::EndOfLine());
}

TEST(UberMemoryBlock, Utf8TextRoundTrips)
{
    const QString text = u"Ödönka ♮⼣ 😀 <x>"_s;
    UberMemoryBlock block(TextEncoding::UTF8);
    block.Write(text);
    EXPECT_EQ(block.ToString(), text);
    EXPECT_EQ(block.ReadAll(TextEncoding::UTF8), text);
}

TEST(UberMemoryBlock, ReadMovesHeadButReadAllDoesNot)
{
    UberMemoryBlock block;
    block.Write(u"abcd"_s);
    EXPECT_EQ(block.Read(2, TextEncoding::UTF8), u"ab"_s);
    EXPECT_FALSE(block.IsEOF());
    // The head stands at 2 here, yet all four bytes come back, and the next Read still goes on
    // with "cd".
    EXPECT_EQ(block.ReadAll(TextEncoding::UTF8), u"abcd"_s);
    EXPECT_EQ(block.Read(2, TextEncoding::UTF8), u"cd"_s);
    EXPECT_TRUE(block.IsEOF());
    // Reading at the end gives an empty text and does not count as a read error.
    EXPECT_EQ(block.Read(5, TextEncoding::UTF8), QString());
    EXPECT_FALSE(block.ReadError());
}

TEST(UberMemoryBlock, ReadingWithoutEncodingGivesMacRoman)
{
    UberMemoryBlock block;
    block.Write(u"é"_s);  // UTF-8 C3 A9 read as Mac OS Roman
    EXPECT_EQ(block.ReadAll(TextEncoding::None), u"√©"_s);
    // A count of -1 takes everything here, since ReadAll has left the head at the start.
    EXPECT_EQ(block.Read(-1, TextEncoding::None), u"√©"_s);
    // Without an encoding the conversion keeps one character per byte.
    EXPECT_EQ(block.ToString(), QString::fromLatin1("\xC3\xA9"));
}

TEST(UberWriteable, WritesTheBytesOfToUtf8)
{
    // Together these are U+1D11E; alone or in reverse order each half counts as unpaired. In high,
    // low, low the first two make the character and the last becomes "?".
    const QChar high(char16_t(0xD834));
    const QChar low(char16_t(0xDD1E));
    const QString texts[] = {
        QString(), u"plain <ascii> & more"_s, u"é ß ♮⼣ 😀 𝄞"_s,
        // A surrogate without its partner becomes "?", as QString::toUtf8 writes it.
        QString(high), QString(low), u"a"_s + high, QString(high) + u"a"_s, QString(low) + high,
        QString(high) + low + low,
    };
    for (const QString& text : texts) {
        UberMemoryBlock block;
        // Text already in the block shows that the next write appends after it and does not
        // overwrite it.
        block.Write(u"before"_s);
        block.Write(text);
        EXPECT_EQ(block.Bytes(), "before" + text.toUtf8()) << text.toStdString();
    }
    // ASCII goes over in blocks: one other character at every place of a longer text.
    for (const QString& other : {u"é"_s, u"😀"_s, QString(high), u"\u007f\u0080"_s}) {
        // The text has twenty letters, so 20 puts the other character at the very end.
        for (qsizetype at = 0; at <= 20; ++at) {
            const QString text = u"abcdefghijklmnopqrst"_s.insert(at, other);
            UberMemoryBlock block;
            block.Write(text);
            EXPECT_EQ(block.Bytes(), text.toUtf8()) << text.toStdString();
        }
    }
}

// The tag writes give the bytes of the tags built as text, with the content coded or not.
TEST(UberWriteable, TagWritesGiveTheBytesOfTheTextForms)
{
    const QString texts[] = {
        QString(), u"plain words and digits 0123456789"_s,
        u"a&b<c>d\"e'f\tg\u0001h\ri\u001fj \u00e9\u4e2d\U0001F600 more text after"_s,
        QString(QChar(char16_t(0xD800))) + u"&<>"_s,
    };
    // An attribute without a name is left out, and values go out as they stand: "R&amp;ight" is
    // already coded and must not become "R&amp;amp;ight".
    const XMLToolbox::StringAttributes attributes = {{u"isCorrect"_s, u"1"_s}, {QString(), u"skipped"_s},
                                                     {u"explanation"_s, u"R&amp;ight"_s}};
    const QByteArray lineEnd = AppInfo::EndOfLine().toUtf8();
    for (const QString& text : texts) {
        UberMemoryBlock block(TextEncoding::UTF8);
        // The last argument decides whether the content is coded: true turns "a&b" into "a&amp;b",
        // false writes it unchanged.
        block.WriteRegionLine(u"Choice"_s, text, attributes, true);
        block.WriteRegionLine(u"Choice"_s, text, {}, false);
        block.WriteCoded(text);
        block.WriteStartTag(u"Answer"_s, attributes, false);
        block.WriteEndTagLine(u"Answer"_s);
        block.WriteEmptyTagLine(u"M"_s, attributes);
        const QByteArray coded = XMLToolbox::XMLEncode(text).toUtf8();
        const QByteArray start = "<Choice isCorrect=\"1\" explanation=\"R&amp;ight\">";
        EXPECT_EQ(block.Bytes(), start + coded + "</Choice>" + lineEnd + "<Choice>" + text.toUtf8() + "</Choice>"
                                     + lineEnd + coded + "<Answer isCorrect=\"1\" explanation=\"R&amp;ight\">"
                                     + "</Answer>" + lineEnd + "<M isCorrect=\"1\" explanation=\"R&amp;ight\"/>" + lineEnd)
            << text.toStdString();
    }
}
