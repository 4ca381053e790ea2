#include "markup/teakey.h"
#include "markup/teakeysettings.h"

#include "tests/support/fakeapp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEAKey::Words WordsOf(const QByteArray& sixteen)
{
    TEAKey::Words w{};
    for (int i = 0; i < 4; ++i)
        w[i] = (quint32(quint8(sixteen[i * 4])) << 24) | (quint32(quint8(sixteen[i * 4 + 1])) << 16)
            | (quint32(quint8(sixteen[i * 4 + 2])) << 8) | quint32(quint8(sixteen[i * 4 + 3]));
    return w;
}

} // namespace

TEST(TEAKey, PasswordIsCompletedByTheFixedKeyStringToSixteenBytes)
{
    EXPECT_EQ(TEAKey(QString()).GetKey(), WordsOf("k9!Rw&p3;Tz=4vM%"));
    EXPECT_EQ(TEAKey(u"abc"_s).GetKey(), WordsOf("abck9!Rw&p3;Tz=4"));
    EXPECT_EQ(TEAKey(u"0123456789abcdefXYZ"_s).GetKey(), WordsOf("0123456789abcdef"));
    EXPECT_EQ(TEAKey(u"0123456789abcdef"_s).GetKey(), TEAKey(u"0123456789abcdefgh"_s).GetKey());
}

TEST(TEAKey, PasswordIsTakenAsItsUtf8BytesAndMayBeCutInsideACharacter)
{
    // 15 ASCII bytes and then "é" (C3 A9): only its first byte fits.
    EXPECT_EQ(TEAKey(u"0123456789abcdeé"_s).GetKey(), WordsOf("0123456789abcde\xC3"));
    EXPECT_EQ(TEAKey(u"Ödön"_s).GetKey(), WordsOf("\xC3\x96" "d\xC3\xB6" "nk9!Rw&p3;Tz="));
}

TEST(TEAKey, KeyDigitsKeepLeadingZeros)
{
    const TEAKey key(TEAKey::Words{0x1u, 0xABCDEF12u, 0x0u, 0xFFFFFFFFu});
    EXPECT_EQ(key.GetKeyDigitsAsFlashString(), u"0x00000001 0xABCDEF12 0x00000000 0xFFFFFFFF"_s);
    EXPECT_EQ(TEAKey(u"pw"_s).GetKeyDigitsAsFlashString().size(), 43);
    EXPECT_EQ(TEAKey::UByteToHexString(0x0A), u"0A"_s);
    EXPECT_EQ(TEAKey::UInt32ToHexString(0xBEEF), u"0000BEEF"_s);
}

TEST(TEAKey, BuiltInKeysComeFromTheRegisteredSettings)
{
    ScopedFakeApp app;
    EXPECT_EQ(TEAKey(1).GetKey(), TEAKeySettings::DefaultBuiltInKey(1));
    EXPECT_NE(TEAKey(1).GetKey(), TEAKey(2).GetKey());
    EXPECT_EQ(TEAKey(2).GetKey(), TEAKeySettings::DefaultBuiltInKey(2));

    struct OtherKeys : TEAKeySettings
    {
        std::array<quint32, 4> GetBuiltInKey(int) const override { return {1, 2, 3, 4}; }
    } other;
    SetTEAKeySettings(&other);
    EXPECT_EQ(TEAKey(1).GetKey(), (TEAKey::Words{1, 2, 3, 4}));
    SetTEAKeySettings(nullptr);
    EXPECT_EQ(TEAKey(1).GetKey(), TEAKeySettings::DefaultBuiltInKey(1));
    EXPECT_TRUE(app->mErrorMessages.isEmpty());
}

TEST(TEAKey, UnknownBuiltInNumberIsAnInternalErrorAndGivesZeroWords)
{
    ScopedFakeApp app;
    EXPECT_EQ(TEAKey(3).GetKey(), (TEAKey::Words{0, 0, 0, 0}));
    EXPECT_EQ(app->mErrorMessages.size(), 1);
}
