#include "markup/tea.h"
#include "markup/teakeysettings.h"

#include "tests/support/ciphertest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Flags
{
    bool enciphered = true, marker = true, checksum = true;
};

QString Decipher(const QString& text, const TEAKey& key, Flags& f)
{
    return TEA::Decipher(text, key, f.enciphered, f.marker, f.checksum);
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

class TEATest : public CipherTest
{
protected:
    const TEAKey mKey{u"teacher's password"_s};
};

} // namespace

TEST_F(TEATest, RoundTripsEmptyAsciiAccentedAndNonBmpTexts)
{
    const QString texts[] = {QString(), u"Hello, world"_s, u"Ödönka à la façon"_s, u"😀 𝄞 and ♮⼣⇔☃"_s,
                             u"line\nbreaks\r\nkept\t"_s};
    for (const QString& text : texts) {
        for (int keyLength : {0, 1, 2}) {
            SCOPED_TRACE(text.toStdString() + " key length " + std::to_string(keyLength));
            const QString enciphered = TEA::Encipher(text, mKey, keyLength);
            Flags f;
            EXPECT_EQ(Decipher(enciphered, mKey, f), text);
            EXPECT_TRUE(f.enciphered && f.marker && f.checksum);
        }
    }
}

// Computed outside this program from the cipher's description, so that a change to the
// block cipher, the framing, the built-in keys or the check marker fails here. Documents
// and web quizzes written before must stay readable.
TEST_F(TEATest, KnownAnswers)
{
    const TEAKey fixed(TEAKey::Words{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u});
    struct Case { const char* name; TEAKey key; QString plain; int keyLength; QString enciphered; };
    const Case cases[] = {
        {"32-bit key", fixed, u"Score: 9/10"_s, 1, u"58314257333239334131393638DF336B85FF1BCB6BCB6BB692685512DA"_s},
        {"64-bit key", fixed, u"Score: 9/10"_s, 2, u"583242573332393341313936389C383E0379C9CEA8DED2C7F17C3BF0A4"_s},
        {"128-bit key", fixed, u"Score: 9/10"_s, 4, u"583442573332393341313936384EFA633E38D99ACF3974A4616B793379"_s},
        {"UTF-8 text filling a block", fixed, u"Ödön"_s, 2, u"58324257303332423237354638807DADB21D1DC1BF"_s},
        {"password in a document", TEAKey(2), u"s3cret"_s, 2, u"583242573033353033313634379BBEC6DC2B54E189"_s},
        {"no password in a document", TEAKey(2), QString(), 2, u"583242573635363731303030308794C92C86F9E604"_s},
        {"web quiz data", TEAKey(1), u"<QuizSettings>"_s, 2,
         u"583242573032383042343135356F60FE020504F0D35EBE29DA18B04B44"_s},
    };
    TEA::SetMaxDecipherKeyLengthAllowed(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TEA::Encipher(c.plain, c.key, c.keyLength), c.enciphered);
        Flags f;
        EXPECT_EQ(Decipher(c.enciphered, c.key, f), c.plain);
        EXPECT_TRUE(f.enciphered && f.marker && f.checksum);
    }
}

TEST_F(TEATest, FramingOfTheEmptyText)
{
    const QString enciphered = TEA::Encipher(QString(), mKey, 2);
    EXPECT_EQ(enciphered.size(), 42);
    EXPECT_TRUE(enciphered.startsWith(u"58324257"_s + u"36"_s));  // "X2BW", pad digit "6"
    for (const QChar c : enciphered)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c));
}

TEST_F(TEATest, KeyLengthZeroWritesThePlainBytesInHex)
{
    const QByteArray marker = TEAKeys().GetCheckMarker();
    const QByteArray plain = marker + "abcdef";  // exactly one block: pad "0"
    quint32 checksum = 0;
    for (int i = 0; i < 8; i += 4)
        checksum ^= (quint32(quint8(plain[i])) << 24) | (quint32(quint8(plain[i + 1])) << 16)
            | (quint32(quint8(plain[i + 2])) << 8) | quint32(quint8(plain[i + 3]));
    checksum &= 0x7FFFFFFF;
    const QByteArray checksumDigits = QByteArray::number(checksum, 16).toUpper().rightJustified(8, '0');
    EXPECT_EQ(TEA::Encipher(u"abcdef"_s, mKey, 0), Hex("X0BW0" + checksumDigits + plain));
    EXPECT_EQ(TEA::Decipher(TEA::Encipher(u"abcdef"_s, mKey, 0), TEAKey(u"any other"_s)), u"abcdef"_s);
}

TEST_F(TEATest, WrongKeyGivesBytesWithFalseFlags)
{
    Flags f;
    const QString got = Decipher(TEA::Encipher(u"secret results"_s, mKey, 2), TEAKey(u"guess"_s), f);
    EXPECT_TRUE(f.enciphered);
    EXPECT_FALSE(f.marker);
    EXPECT_FALSE(f.checksum);
    EXPECT_NE(got, u"secret results"_s);
}

namespace {

// How a mail program lays out a block: lines of width digits, each after the prefix, joined by
// the line end; quoted-printable soft breaks put "=" before each line end.
struct Layout
{
    qsizetype width;
    QString prefix;
    QString lineEnd;
    bool softBreaks = false;
};

// The mail: headers and a greeting, the block laid out, then the ending, in which "\n" stands
// for a line end followed by the prefix and text before the first "\n" stays on the last line.
QString Mail(const QString& block, const Layout& layout, const QString& ending)
{
    const QString newLine = layout.lineEnd + layout.prefix;
    QStringList lines;
    for (qsizetype i = 0; i < block.size(); i += layout.width)
        lines.append(block.mid(i, layout.width));
    QString mail = u"From: Ann Lee <ann@example.org>\nDate: Tue, 15 Dec 2026 10:15:42 +0100\nSubject: Quiz 2B\n\n"_s;
    mail.replace(u"\n"_s, layout.lineEnd);
    mail += layout.prefix + u"Here are my results:"_s + newLine;
    mail += lines.join((layout.softBreaks ? u"="_s : QString()) + newLine);
    return mail + QString(ending).replace(u"\n"_s, newLine);
}

const QString kLongResults = u"Name: Ada Lovelace\nQuiz: Fractions\nScore: 9/10\n"_s
                             u"1. One half plus one third - right\n2. Three quarters of twelve - right\n"_s
                             u"3. 0.25 as a fraction - wrong\nTime: 04:32\n"_s;

} // namespace

// Whatever a mail program puts around a result and whatever follows it, the result is read
// whole, and digits after it are not read as data.
TEST_F(TEATest, PastedMailGivesTheResultWhateverSurroundsIt)
{
    const QString block = TEA::Encipher(kLongResults, mKey, 2);
    const Layout layouts[] = {
        {72, QString(), u"\n"_s},
        {76, u"> "_s, u"\r\n"_s},
        {75, u"> > "_s, u"\n"_s, true},
        {75, QString(), u"\r\n"_s, true},
        {19, u">> "_s, u"\n"_s},
        {10, QString(), u"\r"_s},
    };
    const QString endings[] = {
        QString(),
        u"\n"_s,
        u" Thanks, Ed"_s,
        u" Thanks"_s,
        u"=\nThanks, Ed"_s,
        u"\n12B"_s,
        u"\n\nABC\n"_s,
        u"\n555 0123"_s,
        u" 12B"_s,
        u" sent 2024 ABC"_s,
        u"\nBye"_s,
        u"\n\n\tEd 4B"_s,
        u"\n\n-- \nAnn Lee, room 12B, tel. 555-0123"_s,
        u"\n\nFrom: Ben <ben@example.org>\nDate: 12 Dec 2026 10:15\n\n"_s + TEA::Encipher(u"Score: 4/10"_s, mKey, 2),
    };
    for (const Layout& layout : layouts) {
        for (const QString& ending : endings) {
            const QString mail = Mail(block, layout, ending);
            SCOPED_TRACE(mail.toStdString());
            Flags f;
            EXPECT_EQ(Decipher(mail, mKey, f), kLongResults);
            EXPECT_TRUE(f.enciphered && f.marker && f.checksum);
        }
    }
}

TEST_F(TEATest, TextsWithoutStartSequence)
{
    Flags f;
    const QString lowered = Hex("x2bw") + TEA::Encipher(u"some words for a long text"_s, mKey, 2).mid(8);
    EXPECT_EQ(Decipher(lowered, mKey, f), lowered);
    EXPECT_FALSE(f.enciphered || f.marker || f.checksum);
    EXPECT_EQ(Decipher(QString(18, u'A'), mKey, f), QString());
    EXPECT_EQ(Decipher(QString(19, u'A'), mKey, f), QString(19, u'A'));
    EXPECT_EQ(Decipher(u"plain text"_s, mKey, f), QString());
}

TEST_F(TEATest, KeyLengthAboveTheMaximumComesBackUnchanged)
{
    const QString enciphered = TEA::Encipher(u"four words"_s, mKey, 4);
    Flags f;
    EXPECT_EQ(Decipher(enciphered, mKey, f), enciphered);
    EXPECT_TRUE(f.enciphered);
    EXPECT_FALSE(f.marker || f.checksum);
    TEA::SetMaxDecipherKeyLengthAllowed(4);
    EXPECT_EQ(Decipher(enciphered, mKey, f), u"four words"_s);
}

TEST_F(TEATest, MaximumBelowTwoIsLiftedByTheFirstEncipheredText)
{
    TEA::SetMaxDecipherKeyLengthAllowed(0);
    EXPECT_EQ(TEA::Decipher(TEA::Encipher(u"x"_s, mKey, 2), mKey), u"x"_s);
    EXPECT_EQ(TEA::GetMaxDecipherKeyLengthAllowed(), 2);
}

namespace {

// The clear header (start sequence, pad digit, checksum) is 26 hex digits; the cipher
// blocks follow.
constexpr qsizetype kHeaderDigits = 26;

const QString kResults = u"Name: Ada Lovelace\nQuiz: Fractions\nScore: 9/10\nTime: 04:32\n"_s;

// The enciphered text with the digit at the index changed.
QString Changed(QString enciphered, qsizetype index)
{
    enciphered[index] = enciphered[index] == u'0' ? u'1' : u'0';
    return enciphered;
}

} // namespace

// What the results window meets: a result that lost its end, a digit or a line, or that has a
// second result run into it. Each is deciphered as far as it goes, with the marker found (the
// key is right) and the checksum wrong (the data is damaged), also when other text follows.
TEST_F(TEATest, DamagedResultsAreDecipheredWithMarkerFoundAndChecksumWrong)
{
    const QString result = TEA::Encipher(kResults, mKey, 2);
    const QString other = TEA::Encipher(u"Name: Charles Babbage\nScore: 7/10\n"_s, mKey, 2);
    ASSERT_GT(result.size(), kHeaderDigits + 40);
    struct Case { const char* name; QString text; qsizetype intactChars; };
    const Case cases[] = {
        // 10 cipher bytes: one whole block, then a block completed with zeros.
        {"cut after 20 cipher digits", result.left(kHeaderDigits + 20), 6},
        // The odd last digit makes a byte of its own.
        {"cut after 21 cipher digits", result.left(kHeaderDigits + 21), 6},
        {"cut after 40 cipher digits", result.left(kHeaderDigits + 40), 14},
        {"two results run together", result + other, kResults.size()},
        // The fourth cipher block changed, or the line holding it lost: three blocks stay whole.
        {"a changed digit, then a signature", Changed(result, kHeaderDigits + 50) + u"\nThanks, Ed 12B"_s, 22},
        {"a lost line, then a signature",
         result.left(kHeaderDigits + 48) + u"\n"_s + result.mid(kHeaderDigits + 88) + u"\n\n12B"_s, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flags f;
        const QString got = Decipher(c.text, mKey, f);
        EXPECT_TRUE(f.enciphered);
        EXPECT_TRUE(f.marker);
        EXPECT_FALSE(f.checksum);
        EXPECT_TRUE(got.startsWith(kResults.left(c.intactChars))) << got.toStdString();
        EXPECT_GT(got.size(), c.intactChars);  // the damaged blocks are given too
    }
}

// Where no place to end it makes the checksum hold, a damaged result is deciphered from every
// digit after the start sequence, those of a signature too.
TEST_F(TEATest, DamagedResultIsDecipheredFromEveryDigit)
{
    const QString damaged = Changed(TEA::Encipher(kResults, mKey, 2), kHeaderDigits + 50);
    Flags f;
    const QString got = Decipher(damaged + u"\n\n-- \nroom 12B"_s, mKey, f);
    EXPECT_TRUE(f.marker);
    EXPECT_FALSE(f.checksum);
    EXPECT_EQ(got, TEA::Decipher(damaged + u"12B"_s, mKey));
    EXPECT_NE(got, TEA::Decipher(damaged, mKey));
}

TEST_F(TEATest, PadDigitAndChecksumFieldAreReadLenientlyAsDamage)
{
    const QString good = TEA::Encipher(kResults, mKey, 2);
    const qsizetype pad = good.mid(8, 2).toInt() - 30;  // "3d" for the digit d
    ASSERT_GE(pad, 0);
    ASSERT_LE(pad, 7);
    const QByteArray utf8 = kResults.toUtf8();
    const QByteArray padded = utf8 + QByteArray(pad, '\0');
    auto withPad = [&](char digit) -> QString { return good.left(8) + Hex(QByteArray(1, digit)) + good.mid(10); };
    auto withChecksumField = [&](const QByteArray& field) -> QString { return good.left(10) + Hex(field) + good.mid(26); };
    const QByteArray checksumField = QByteArray::fromHex(good.mid(10, 16).toLatin1());
    ASSERT_NE(checksumField.toLower(), checksumField);  // it holds a letter to turn to lower case

    struct Case { const char* name; QString text; QByteArray expected; bool checksum; };
    const Case cases[] = {
        // The pad is not covered by the checksum: a pad digit that does not match the zero bytes
        // that fill the last block marks the data damaged, and is read as the length it gives.
        {"pad digit 8", withPad('8'), padded.left(padded.size() - 8), false},
        {"pad digit 9", withPad('9'), padded.left(padded.size() - 9), false},
        {"pad byte not a digit counts as 0", withPad('x'), padded, false},
        {"pad digit one less", withPad(char('0' + pad - 1)), padded.left(padded.size() - pad + 1), false},
        {"checksum field not hex", withChecksumField("zz0000zz"), utf8, false},
        {"checksum field in lower case", withChecksumField(checksumField.toLower()), utf8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flags f;
        EXPECT_EQ(Decipher(c.text, mKey, f).toUtf8(), c.expected);
        EXPECT_TRUE(f.enciphered);
        EXPECT_TRUE(f.marker);
        EXPECT_EQ(f.checksum, c.checksum);
    }
}

TEST_F(TEATest, PadLargerThanTheDecipheredBytesGivesEmptyWithoutMarker)
{
    const QString oneBlock = TEA::Encipher(u"abc"_s, mKey, 2);
    ASSERT_EQ(oneBlock.size(), kHeaderDigits + 16);
    Flags f;
    EXPECT_EQ(Decipher(oneBlock.left(8) + Hex("9") + oneBlock.mid(10), mKey, f), QString());
    EXPECT_TRUE(f.enciphered);
    EXPECT_FALSE(f.marker);
}

// Every cut of a result is read within its bounds and flagged by what is left of it.
TEST_F(TEATest, EveryCutOfAResultIsFlaggedByWhatIsLeft)
{
    const QString result = TEA::Encipher(kResults, mKey, 2);
    for (qsizetype length = 0; length <= result.size(); ++length) {
        SCOPED_TRACE(length);
        Flags f;
        const QString got = Decipher(result.left(length), mKey, f);
        const qsizetype rawBytes = (qMax<qsizetype>(length - 8, 0) + 1) / 2;
        if (rawBytes <= 9) {
            EXPECT_EQ(got, QString());
            EXPECT_FALSE(f.enciphered || f.marker || f.checksum);
            continue;
        }
        EXPECT_TRUE(f.enciphered);
        EXPECT_EQ(f.marker, length >= kHeaderDigits + 16);
        EXPECT_EQ(f.checksum, length == result.size());
        if (length > kHeaderDigits + 16) {
            EXPECT_TRUE(got.startsWith(kResults.left(6)));
        }
    }
}

TEST_F(TEATest, FlippedCipherDigitLeavesChecksumFalse)
{
    QString text = TEA::Encipher(u"A text long enough for three blocks."_s, mKey, 2);
    text[40] = text[40] == u'0' ? u'1' : u'0';
    Flags f;
    Decipher(text, mKey, f);
    EXPECT_TRUE(f.enciphered);
    EXPECT_FALSE(f.checksum);
}

TEST_F(TEATest, PadDigitZeroWhenMarkerAndTextFillWholeBlocks)
{
    EXPECT_EQ(TEA::Encipher(u"123456"_s, mKey, 2).mid(8, 2), u"30"_s);
    EXPECT_EQ(TEA::Encipher(u"1234567"_s, mKey, 2).mid(8, 2), u"37"_s);
}

TEST_F(TEATest, DefaultStartSequenceFollowsTheApplicationKeyLength)
{
    EXPECT_EQ(TEA::GetDefaultSafeStartSequence(), u"58324257"_s);
    mApp->mEncryptionKeyLength = 1;
    EXPECT_EQ(TEA::GetDefaultSafeStartSequence(), u"58314257"_s);
}

TEST_F(TEATest, BlockCipherRoundTripsAndUsesOnlyTheWordsOfItsKeyLength)
{
    const quint32 in[2] = {0x01234567u, 0x89ABCDEFu};
    quint32 out[2], back[2];
    TEA::Encipher64(in, out, {1, 2, 3, 4}, 2);
    EXPECT_NE(out[0], in[0]);
    TEA::Decipher64(out, back, {1, 2, 3, 4}, 2);
    EXPECT_EQ(back[0], in[0]);
    EXPECT_EQ(back[1], in[1]);
    quint32 other[2];
    TEA::Encipher64(in, other, {1, 2, 99, 99}, 2);
    EXPECT_EQ(other[0], out[0]);
    TEA::Encipher64(in, other, {1, 2, 99, 99}, 4);
    EXPECT_NE(other[0], out[0]);
}

TEST_F(TEATest, InvalidKeyLengthIsReportedInTheCipherBox)
{
    TEA::Encipher(u"x"_s, mKey, 3);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message, u"SetupKey called with invalid key length -- 3"_s);
    mDialogs.mShownMessages.clear();
}

TEST_F(TEATest, CheckMarkerComesFromTheSettings)
{
    struct OtherMarker : TEAKeySettings
    {
        QByteArray GetCheckMarker() const override { return "Zx"; }
    } other;
    const QString before = TEA::Encipher(u"x"_s, mKey, 2);
    SetTEAKeySettings(&other);
    Flags f;
    Decipher(before, mKey, f);
    EXPECT_FALSE(f.marker);
    EXPECT_EQ(TEA::Decipher(TEA::Encipher(u"x"_s, mKey, 2), mKey), u"x"_s);
    SetTEAKeySettings(nullptr);
}

TEST_F(TEATest, CipherBlocksAreTheBlockFunctionAppliedToEachBlock)
{
    const QString text = u"forty bytes of text, in five blocks..."_s;  // + marker = 40 bytes
    const QByteArray plain = TEAKeys().GetCheckMarker() + text.toUtf8();
    ASSERT_EQ(plain.size() % 8, 0);
    QByteArray expected;
    for (qsizetype i = 0; i < plain.size(); i += 8) {
        auto word = [&](qsizetype at) {
            return (quint32(quint8(plain[at])) << 24) | (quint32(quint8(plain[at + 1])) << 16)
                | (quint32(quint8(plain[at + 2])) << 8) | quint32(quint8(plain[at + 3]));
        };
        const quint32 in[2] = {word(i), word(i + 4)};
        quint32 out[2];
        TEA::Encipher64(in, out, mKey.GetKey(), 2);
        for (const quint32 w : out)
            for (int shift = 24; shift >= 0; shift -= 8)
                expected.append(char(w >> shift));
    }
    EXPECT_EQ(TEA::Encipher(text, mKey, 2).mid(26), Hex(expected));
}

TEST_F(TEATest, EveryLengthRoundTripsAtEveryKeyLength)
{
    TEA::SetMaxDecipherKeyLengthAllowed(4);
    QString text;
    for (int length = 0; length <= 70; ++length) {
        for (int keyLength : {0, 1, 2, 4}) {
            Flags f;
            EXPECT_EQ(Decipher(TEA::Encipher(text, mKey, keyLength), mKey, f), text) << length << " " << keyLength;
            EXPECT_TRUE(f.marker && f.checksum);
        }
        text += QChar(u'a' + length % 26);
    }
}

TEST_F(TEATest, LongTextsAreEncipheredBlockByBlockAndInPieces)
{
    // Long enough for the blocks that go through the rounds side by side and for several pieces.
    QString text;
    for (int i = 0; text.size() < 100000; ++i)
        text += u"Question "_s + QString::number(i) + u": Ödön 😀\n"_s;
    text.chop(3);  // the last block is not full
    const QString plain = TEA::Encipher(text, mKey, 0);
    const QString enciphered = TEA::Encipher(text, mKey, 2);
    ASSERT_EQ(plain.size(), enciphered.size());
    // Start sequence, pad digit and checksum of the plain words, then the blocks.
    constexpr qsizetype kHeader = 2 * (4 + 9);
    EXPECT_EQ(plain.mid(8, kHeader - 8), enciphered.mid(8, kHeader - 8));
    for (qsizetype at = kHeader; at < plain.size(); at += 16) {
        const quint32 in[2] = {plain.mid(at, 8).toUInt(nullptr, 16), plain.mid(at + 8, 8).toUInt(nullptr, 16)};
        quint32 out[2] = {};
        TEA::Encipher64(in, out, mKey.GetKey(), 2);
        const QString expected = QString::number(out[0], 16).rightJustified(8, u'0').toUpper()
            + QString::number(out[1], 16).rightJustified(8, u'0').toUpper();
        ASSERT_EQ(enciphered.mid(at, 16), expected) << "block at " << at;
    }
    QByteArray pieces;
    int count = 0;
    TEA::PrepareToEncipher(2);
    TEA::EncipherUtf8Prepared(text.toUtf8(), mKey, 2, [&](QByteArrayView digits) {
        pieces += digits;
        ++count;
    });
    EXPECT_GT(count, 2);
    EXPECT_EQ(QString::fromLatin1(pieces), enciphered);
    EXPECT_EQ(TEA::Decipher(enciphered, mKey), text);
}

// Every end at which a result reads whole is found in one pass over its digits, whatever stands
// after it or between its digits; damage, a wrong key or a text cut short leave none.
TEST_F(TEATest, WholeEndsAreWhereTheResultReadsWhole)
{
    const QString result = TEA::Encipher(kResults, mKey, 2);
    const qsizetype digits = result.size() - 8;
    const QString other = TEA::Encipher(u"Name: Charles Babbage\nScore: 7/10\n"_s, mKey, 2);
    QString quoted = result.mid(8);
    for (qsizetype at = quoted.size() - 20; at > 0; at -= 20)
        quoted.insert(at, u"\n> "_s);
    struct Case { const char* name; QString afterStart; TEAKey key; QList<qsizetype> ends; };
    const Case cases[] = {
        {"alone", result.mid(8), mKey, {digits}},
        {"a signature after it", result.mid(8) + u"\n\nThanks, Ed 12B\n17.12.2026 09:41"_s, mKey, {digits}},
        {"quoted lines", quoted, mKey, {digits}},
        {"another result run into it", result.mid(8) + other, mKey, {digits}},
        {"a digit changed", Changed(result, kHeaderDigits + 50).mid(8), mKey, {}},
        {"cut short", result.mid(8).chopped(16), mKey, {}},
        {"another key", result.mid(8), TEAKey(u"guess"_s), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TEA::WholeEnds(c.afterStart, c.key, 2), c.ends);
    }
}

// Digits of a result that look like another result's start, damaged, with the clear header after
// it, on a line of their own: the result reads whole before them as well as past them (the blocks
// from them on cancel in the checksum), and the reading that leaves out none of its lines is
// taken. Key length 0 writes the plain bytes, so that the text can put such digits at a block's start.
TEST_F(TEATest, DigitsThatLookLikeADamagedStartAreTheResultsOwnWhereItReadsWholePastThem)
{
    QString text = u"Student: Ann Lee\nScore: 10 of 10"_s;
    while ((TEAKeys().GetCheckMarker().size() + text.toUtf8().size()) % 8 != 0)
        text += u'.';
    const QString lookAlike = u"X3BW012345678abc"_s;  // "58334257" and the header "303132333435363738"
    text += lookAlike + lookAlike;
    const QString result = TEA::Encipher(text, mKey, 0);
    const qsizetype lastLine = result.size() - 4 * 16;
    Flags f;
    EXPECT_EQ(Decipher(result.left(lastLine) + u'\n' + result.mid(lastLine) + u'\n', mKey, f), text);
    EXPECT_TRUE(f.marker && f.checksum);
}

// Two equal cipher blocks of text after a result sent with no padding cancel in its checksum: it
// reads whole with them too.
TEST_F(TEATest, EqualBlocksOfTextAfterAnUnpaddedResultMakeASecondWholeEnd)
{
    QString text = kResults;
    while ((TEAKeys().GetCheckMarker().size() + text.toUtf8().size()) % 8 != 0)
        text += u'.';
    const QString result = TEA::Encipher(text, mKey, 2);
    const quint32 plain[2] = {0x67617262u, 0x61676521u};  // "garbage!"
    quint32 cipher[2];
    TEA::Encipher64(plain, cipher, mKey.GetKey(), 2);
    const QString block = TEAKey::UInt32ToHexString(cipher[0]) + TEAKey::UInt32ToHexString(cipher[1]);
    const qsizetype digits = result.size() - 8;
    EXPECT_EQ(TEA::WholeEnds(QString(result.mid(8) + block + block), mKey, 2), (QList<qsizetype>{digits, digits + 32}));
    EXPECT_EQ(TEA::WholeEnds(QString(result.mid(8) + block), mKey, 2), QList<qsizetype>{digits});
}
