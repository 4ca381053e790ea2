/*
 * Checks that TextEncodings::Decode turns the same kinds of text into the right characters under
 * each encoding, and that an unmapped byte does not stop it.
 */
#include "markup/textencoding.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextEncodings, DecodesEachOneByteTable)
{
    struct Case { const char* name; QByteArray bytes; TextEncoding encoding; QString expected; };
    // The curly quotes show the tables apart: D2 and D3 in Mac Roman, 93 and 94 in Windows Latin
    // 1.
    const Case cases[] = {
        {"mac roman", "caf\x8E \xD2x\xD3", TextEncoding::MacRoman, u"café “x”"_s},
        {"windows latin 1", "caf\xE9 \x93x\x94 \x80", TextEncoding::WindowsLatin1, u"café “x” €"_s},
        {"utf-8", "caf\xC3\xA9", TextEncoding::UTF8, u"café"_s},
        {"none keeps a character a byte", "\xE9", TextEncoding::None, u"é"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEncodings::Decode(c.bytes, c.encoding), c.expected);
    }
}

TEST(TextEncodings, AByteThatWindowsLatin1LacksBecomesTheReplacementCharacter)
{
    // 0x81 has no character in the table; the bytes after it still come through.
    EXPECT_EQ(TextEncodings::Decode("a\x81" "b", TextEncoding::WindowsLatin1), u"a\uFFFDb"_s);
}
