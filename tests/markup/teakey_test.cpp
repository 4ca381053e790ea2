/*
 * Checks how a TEAKey arrives at its four 32-bit words: from a password, from words given
 * outright, or from the number of a built-in key. The tests compare GetKey() with words packed
 * from literal bytes or written out as constants. Built-in keys can be swapped through
 * SetTEAKeySettings, whose effect outlasts the call, so the test that uses it puts nullptr back.
 */
#include "markup/teakey.h"
#include "markup/teakeysettings.h"

#include "tests/support/fakeapp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEAKey::Words WordsOf(const QByteArray& sixteen)
{
    // The first byte goes to the top of its word, so "k9!R" becomes 0x6B392152. The cast to quint8
    // comes first because char may be signed, and a byte such as C3 would then fill the upper bits
    // with ones.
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
    // Three password bytes leave room for thirteen, so "vM%" at the end of the key string drops
    // off.
    EXPECT_EQ(TEAKey(u"abc"_s).GetKey(), WordsOf("abck9!Rw&p3;Tz=4"));
    EXPECT_EQ(TEAKey(u"0123456789abcdefXYZ"_s).GetKey(), WordsOf("0123456789abcdef"));
    EXPECT_EQ(TEAKey(u"0123456789abcdef"_s).GetKey(), TEAKey(u"0123456789abcdefgh"_s).GetKey());
}

TEST(TEAKey, PasswordIsTakenAsItsUtf8BytesAndMayBeCutInsideACharacter)
{
    // 15 ASCII bytes and then "é" (C3 A9): only its first byte fits.
    EXPECT_EQ(TEAKey(u"0123456789abcdeé"_s).GetKey(), WordsOf("0123456789abcde\xC3"));
    // Four characters take six bytes here, so ten of the key string follow; WordsOf reads sixteen
    // bytes and ignores the rest of the literal.
    EXPECT_EQ(TEAKey(u"Ödön"_s).GetKey(), WordsOf("\xC3\x96" "d\xC3\xB6" "nk9!Rw&p3;Tz="));
}

TEST(TEAKey, KeyDigitsKeepLeadingZeros)
{
    const TEAKey key(TEAKey::Words{0x1u, 0xABCDEF12u, 0x0u, 0xFFFFFFFFu});
    EXPECT_EQ(key.GetKeyDigitsAsFlashString(), u"0x00000001 0xABCDEF12 0x00000000 0xFFFFFFFF"_s);
    // Four words of ten characters and three spaces.
    EXPECT_EQ(TEAKey(u"pw"_s).GetKeyDigitsAsFlashString().size(), 43);
    EXPECT_EQ(TEAKey::UByteToHexString(0x0A), u"0A"_s);
    EXPECT_EQ(TEAKey::UInt32ToHexString(0xBEEF), u"0000BEEF"_s);
}

// Written out so that changing a constant fails here: documents carry key 2 and the
// marker, and published web quizzes key 1 and the marker.
TEST(TEAKey, BuiltInKeysAndCheckMarkerAreFixed)
{
    ScopedFakeApp app;
    EXPECT_EQ(TEAKey(0).GetKey(), (TEAKey::Words{0x5B1D2C47u, 0x93E0A6F1u, 0x2C8F7D35u, 0xE4496B02u}));
    EXPECT_EQ(TEAKey(1).GetKey(), (TEAKey::Words{0x7A3F91C4u, 0x1E6D5B28u, 0xC09247EAu, 0x38B1F65Du}));
    EXPECT_EQ(TEAKey(2).GetKey(), (TEAKey::Words{0xD2574E1Bu, 0x6C08A39Fu, 0x4FE3C512u, 0xA91B7D60u}));
    EXPECT_EQ(TEAKeys().GetCheckMarker(), QByteArray("Vq"));
    EXPECT_TRUE(app->mErrorMessages.isEmpty());
}

TEST(TEAKey, TestsMayRegisterOtherBuiltInKeys)
{
    ScopedFakeApp app;
    const TEAKey::Words builtIn = TEAKey(1).GetKey();
    struct OtherKeys : TEAKeySettings
    {
        std::array<quint32, 4> GetBuiltInKey(int) const override { return {1, 2, 3, 4}; }
    } other;
    SetTEAKeySettings(&other);
    EXPECT_EQ(TEAKey(1).GetKey(), (TEAKey::Words{1, 2, 3, 4}));
    // The local settings object dies with this scope, so its registration has to end first.
    SetTEAKeySettings(nullptr);
    EXPECT_EQ(TEAKey(1).GetKey(), builtIn);
}

TEST(TEAKey, UnknownBuiltInNumberIsAnInternalErrorAndGivesZeroWords)
{
    ScopedFakeApp app;
    EXPECT_EQ(TEAKey(3).GetKey(), (TEAKey::Words{0, 0, 0, 0}));
    EXPECT_EQ(app->mErrorMessages.size(), 1);
}
