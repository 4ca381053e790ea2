/*
 * Checks the coding of text for XML and its way back. XMLEncode, XMLEncodeStrict and
 * WriteXMLEncodedUtf8 must drop the same characters that WithoutNonXMLCharacters drops, so that
 * decoding a coded text gives the filtered original. QXmlStreamReader serves as an independent
 * judge of whether the coded text is well formed. The decoding tests fix which references and
 * names are replaced and which text stays as it is, and the last test covers the check on raw
 * UTF-8 bytes.
 */
#include "markup/xmltoolbox.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace XMLToolbox;

namespace {

QString Ch(char32_t c)
{
    // A code point above U+FFFF becomes two QChars, so the result may have size 2.
    return QString::fromUcs4(&c, 1);
}

TEST(XMLEncode, EscapesMarkupQuotesAndControlCharacters)
{
    EXPECT_EQ(XMLEncode(u"a<b & \"c\""_s), u"a&lt;b &amp; &quot;c&quot;"_s);
    EXPECT_EQ(XMLEncode(u"it's"_s), u"it's"_s);
    // Tab and line feed become references, but a carriage return stays unless the second argument
    // asks for "<br />".
    EXPECT_EQ(XMLEncode(u"\t\n\r"_s), u"&#9;&#10;\r"_s);
    EXPECT_EQ(XMLEncode(u"\r"_s, true), u"<br />"_s);
    EXPECT_EQ(XMLEncode(u"é😀"_s), u"é😀"_s);
    EXPECT_EQ(XMLEncode(QString()), QString());
}

// Whether a strict reader takes the text as an element's content, from its UTF-8 bytes.
testing::AssertionResult WellFormed(const QByteArray& content)
{
    // The root element lets plain or empty content form a whole document. The loop below also ends
    // on bad input, because atEnd() turns true after an error.
    QXmlStreamReader reader("<a>" + content + "</a>");
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return testing::AssertionFailure() << reader.errorString().toStdString();
    return testing::AssertionSuccess();
}

QByteArray WrittenUtf8(const QString& text)
{
    // WriteXMLEncodedUtf8 gets only a pointer and no size, so the buffer must hold the longest
    // coding of every UTF-16 unit before the call. The pointer it returns marks the end of the
    // output, and the rest is cut off.
    QByteArray bytes(text.size() * kMaxXMLEncodedUtf8BytesPerUnit, Qt::Uninitialized);
    uchar* begin = reinterpret_cast<uchar*>(bytes.data());
    bytes.truncate(WriteXMLEncodedUtf8(begin, text) - begin);
    return bytes;
}

} // namespace

// XML cannot hold the other controls, U+FFFE, U+FFFF or a surrogate without its partner, not
// even as references: a reader stops at "&#1;". Every coding leaves them out.
TEST(XMLEncode, LeavesOutTheCharactersXMLCannotHold)
{
    const QString pair = Ch(0x1F600);
    struct Case { const char* name; QString text; QString coded; };
    // The text that starts with a null needs its length of 8 given, or it would end at once. A
    // high surrogate before "<" must go without taking the "<" along, and U+007F stays because XML
    // allows it.
    const Case cases[] = {
        {"alone", u"\x01"_s, QString()},
        {"around text", QStringView(u"\0a\x07" "b\x0b\x0c\x1f\x7f", 8).toString(), u"ab\x7f"_s},
        {"with references", u"\x01\x01\x01\t"_s, u"&#9;"_s},
        {"with entities", u"\x1b<\x08"_s, u"&lt;"_s},
        {"kept line ends", u"\x0e\r\n"_s, u"\r&#10;"_s},
        {"U+FFFE and U+FFFF", u"a"_s + Ch(0xFFFE) + u"b"_s + Ch(0xFFFF), u"ab"_s},
        {"last before them", Ch(0xFFFD) + Ch(0xFFFE) + Ch(0xE000), Ch(0xFFFD) + Ch(0xE000)},
        {"lone high surrogate", u"x"_s + QChar(0xD83D) + u"<"_s, u"x&lt;"_s},
        {"lone low surrogate", QString(QChar(0xDE00)) + u"y"_s, u"y"_s},
        {"pair kept", u"&"_s + pair + QChar(0xDE00), u"&amp;"_s + pair},
        {"pair reversed", QString(QChar(0xDE00)) + QChar(0xD83D), QString()},
        {"high at the end", u"z"_s + QChar(0xD83D), u"z"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XMLEncode(c.text), c.coded);
        EXPECT_EQ(WrittenUtf8(c.text), c.coded.toUtf8());
        // Filtering and coding must agree on what to drop: "\x1b<\x08" filters to "<", and its
        // coding "&lt;" decodes to "<" as well.
        EXPECT_EQ(WithoutNonXMLCharacters(c.text), XMLDecode(c.coded));
        EXPECT_EQ(XMLEncodeStrict(c.text), XMLEncodeStrict(XMLDecode(c.coded)));
    }
    QString all;
    // Counting up puts DBFF right before DC00, so those two form a valid pair and stay; the other
    // surrogates of the loop are unpaired.
    for (char32_t c = 0; c < 0x10000; ++c)
        all += QChar(char16_t(c));
    // The whole pair must survive next to the unpaired D800 that ends the text, which the last
    // check below relies on.
    all += pair + QChar(0xD800);
    EXPECT_TRUE(WellFormed(XMLEncode(all).toUtf8()));
    EXPECT_TRUE(WellFormed(WrittenUtf8(all)));
    EXPECT_TRUE(WellFormed(XMLEncodeStrict(all).toUtf8()));
    const QString kept = WithoutNonXMLCharacters(all);
    EXPECT_TRUE(WellFormed(XMLEncodeStrict(kept).toUtf8()));
    EXPECT_FALSE(kept.contains(QChar(0xFFFE)) || kept.contains(QChar(0xFFFF)) || kept.contains(QChar(0xD800)));
    EXPECT_TRUE(kept.endsWith(pair));
}

TEST(XMLEncodeStrict, EscapesOnlyAmpersandAndAngles)
{
    EXPECT_EQ(XMLEncodeStrict(u"\"q\"\na&b<c>"_s), u"\"q\"\na&amp;b&lt;c&gt;"_s);
}

TEST(TrimAndEncode, TrimsWhiteSpaceThenEncodes)
{
    EXPECT_EQ(TrimAndEncode(u" \t2.5 & co\r\n"_s), u"2.5 &amp; co"_s);
}

TEST(XMLDecode, UndoesEncodeForAnyTextXMLCanHold)
{
    QString all;
    for (char32_t c = 1; c < 0x300; ++c)
        all += Ch(c);
    // Text that already looks like entities must come back literally, so its "&" has to be coded
    // too.
    all += u"😀 &amp; &lt;x&gt; \r\n&"_s;
    EXPECT_EQ(XMLDecode(XMLEncode(all)), WithoutNonXMLCharacters(all));
    EXPECT_EQ(XMLDecode(XMLEncodeStrict(all)), WithoutNonXMLCharacters(all));
}

TEST(XMLDecode, NamedEntities)
{
    struct Case { QString in; QString out; };
    // The expected values are this decoder's own and differ in places from HTML's: "&times;" gives
    // U+00B7 and "&yacute;" U+00FF. Some names give markup instead of a character, such as
    // "&sup2;". In "&eACUTE;" and "&EACUTE;" the first letter settles the case of the result.
    const Case cases[] = {
        {u"&eacute;"_s, u"é"_s}, {u"&Eacute;"_s, u"É"_s}, {u"&EACUTE;"_s, u"É"_s}, {u"&eACUTE;"_s, u"é"_s},
        {u"&Igrave;"_s, u"Ì"_s}, {u"&ETH;"_s, u"D"_s}, {u"&eth;"_s, Ch(0x2202)}, {u"&ucirc;"_s, u"û"_s},
        {u"&NBSP;"_s, Ch(0xA0)}, {u"&times;"_s, Ch(0xB7)}, {u"&nl;"_s, u"\r"_s}, {u"&euro;"_s, Ch(0x20AC)},
        {u"&yacute;"_s, Ch(0xFF)}, {u"&Yacute;"_s, Ch(0x178)}, {u"&apple;"_s, Ch(0xF8FF)},
        {u"&sup2;"_s, u"<sup>2</sup>"_s}, {u"&frac12;"_s, u"<sup>1</sup>/<sub>2</sub>"_s},
        {u"&perc;&quot;&brvbar;"_s, u"%\"|"_s}, {u"&LT;&Gt;&AMP;&Quot;&lt;&gt;"_s, u"<>&\"<>"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLDecode(c.in), c.out) << c.in.toStdString();
}

TEST(XMLDecode, DecimalReferences)
{
    EXPECT_EQ(XMLDecode(u"&#65;&#233;&#9;"_s), u"Aé\t"_s);
    // References to characters that XML cannot hold (as older saves wrote controls) give nothing.
    EXPECT_EQ(XMLDecode(u"&#x41;"_s), QString());
    EXPECT_EQ(XMLDecode(u"&#;"_s), QString());
    EXPECT_EQ(XMLDecode(u"A&#1;B&#31;&#65534;&#65535;C"_s), u"ABC"_s);
    // Five digits can pass U+FFFF, and the result is then a surrogate pair; the seven-digit number
    // below stays as text.
    EXPECT_EQ(XMLDecode(u"&#99999;"_s), Ch(99999));
    EXPECT_EQ(XMLDecode(u"&#1234567;"_s), u"&#1234567;"_s);
    // 55357 is D83D, half of a pair; it and the negative number each give U+FFFD, unlike the
    // controls above, which give nothing.
    EXPECT_EQ(XMLDecode(u"&#55357;&#-1;"_s), Ch(0xFFFD) + Ch(0xFFFD));
}

TEST(XMLDecode, TextThatIsNoEntityStays)
{
    for (const QString& text : {u"&percent;"_s, u"&unknown;"_s, u"&foo;"_s, u"Q&A"_s, u"a & b; c"_s,
                                u"&"_s, u"x&"_s, u"&;"_s, QString()})
        EXPECT_EQ(XMLDecode(text), text) << text.toStdString();
    EXPECT_EQ(XMLDecode(u"&&&lt;"_s), u"&&&lt;"_s);  // the candidate runs from the first "&"
    // A name that is not known costs only its own text: decoding goes on after its semicolon.
    EXPECT_EQ(XMLDecode(u"&farawayentity;&lt;"_s), u"&farawayentity;<"_s);
}

TEST(XMLDecode, ResultIsNeverDecodedAgain)
{
    // The "&" that comes out of "&amp;" is not joined with the "amp;" after it; otherwise text
    // that shows an entity would change its meaning.
    EXPECT_EQ(XMLDecode(u"&amp;amp;"_s), u"&amp;"_s);
    EXPECT_EQ(XMLDecode(u"&amp;lt;"_s), u"&lt;"_s);
}

// Deciphered bytes count as text only when they are well-formed UTF-8 of characters XML can hold,
// wherever a control or a bad sequence stands among the eight-byte words read at once.
TEST(XMLTextFromUtf8, TakesWellFormedUtf8OfXMLCharactersOnly)
{
    const QByteArray text = QString(u"Ça a changé — 😀 \t\r\n\uFFFD ok"_s).toUtf8();
    EXPECT_EQ(XMLTextFromUtf8(text), QString::fromUtf8(text));
    // No bytes are a valid empty text, not a refusal.
    EXPECT_EQ(XMLTextFromUtf8(QByteArray()), QString());
    // The null byte needs its length given. The last three are a lead byte without its
    // continuation, a coded surrogate and an overlong "/".
    for (const QByteArray& bad : {QByteArray("\x01", 1), QByteArray("\x00", 1), QByteArray("\x1F"), QByteArray("\xEF\xBF\xBE"),
                                  QByteArray("\xEF\xBF\xBF"), QByteArray("\xC3"), QByteArray("\xED\xA0\x80"),
                                  QByteArray("\xC0\xAF")}) {
        // With words of eight bytes, 7 and 15 make longer sequences straddle two words, 8 starts a
        // word, and 20 falls in the bytes left after two whole words.
        for (const qsizetype at : {0, 5, 7, 8, 15, 20}) {
            QByteArray bytes = QByteArray(21, 'a').insert(at, bad);
            SCOPED_TRACE(bytes.toHex().toStdString());
            EXPECT_FALSE(XMLTextFromUtf8(bytes).has_value());
        }
    }
}
