#include "markup/tea.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "foundation/globals.h"
#include "markup/teakeysettings.h"

#include <cctype>
#include <cstring>

using namespace Qt::StringLiterals;

namespace TEA {

namespace {

constexpr quint32 kDelta = 0x9E3779B9u;
constexpr quint32 kDecipherSumStart = 0xE3779B90u;  // 16 * delta, modulo 2^32
constexpr int kCycles = 16;
// Pad digit and eight checksum digits stand in clear before the cipher blocks.
constexpr qsizetype kClearHeaderBytes = 9;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool gInited = false;
int gMaxDecipherKeyLengthAllowed = 0;

struct RoundKey
{
    quint32 a = 0, b = 0, c = 0, d = 0;
};

// The cipher's own report: a plain message box, not the internal-error box.
void AssertTEA(bool condition, const QString& message)
{
    if (condition)
        return;
    DialogService::Message box;
    box.message = message;
    box.icon = DialogService::Icon::Caution;
    Dialogs().ShowMessage(box);
}

bool IsValidKeyLength(int keyLength)
{
    return keyLength == 0 || keyLength == 1 || keyLength == 2 || keyLength == 4;
}

RoundKey SetupKey(const TEAKey::Words& k, int keyLength)
{
    switch (keyLength) {
    case 1: return {k[0], k[0], k[0], k[0]};
    case 2: return {k[0], k[1], k[0], k[1]};
    case 4: return {k[0], k[1], k[2], k[3]};
    default: return {};
    }
}

// Reports an invalid key length once per text rather than once per block.
void CheckKeyLength(int keyLength)
{
    AssertTEA(IsValidKeyLength(keyLength),
              u"SetupKey called with invalid key length -- "_s + Globals::IntStr(keyLength));
}

inline void EncipherBlock(quint32& y, quint32& z, const RoundKey& k)
{
    quint32 sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        sum += kDelta;
        y += ((z << 4) + k.a) ^ (z + sum) ^ ((z >> 5) + k.b);
        z += ((y << 4) + k.c) ^ (y + sum) ^ ((y >> 5) + k.d);
    }
}

inline void DecipherBlock(quint32& y, quint32& z, const RoundKey& k)
{
    quint32 sum = kDecipherSumStart;
    for (int i = 0; i < kCycles; ++i) {
        z -= ((y << 4) + k.c) ^ (y + sum) ^ ((y >> 5) + k.d);
        y -= ((z << 4) + k.a) ^ (z + sum) ^ ((z >> 5) + k.b);
        sum -= kDelta;
    }
}

inline quint32 ReadBigEndian(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

inline void WriteBigEndian(uchar* p, quint32 v)
{
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

QByteArray CheckMarker()
{
    const QByteArray marker = TEAKeys().GetCheckMarker();
    const bool sound = marker.size() == 2 && std::isalpha(uchar(marker.at(0))) && std::isalpha(uchar(marker.at(1)));
    if (!Globals::Assert(sound, u"TEA-CM-NOT-TWO-LETTERS"_s))
        return TEAKeySettings::DefaultCheckMarker();
    return marker;
}

QByteArray GetStringStartSequence(int keyLength)
{
    return "X" + QByteArray::number(keyLength) + "BW";
}

// Appends the safe form (two upper-case hex digits per byte) of the bytes.
void AppendSafe(QChar*& out, const uchar* bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        *out++ = QLatin1Char(kHexDigits[bytes[i] >> 4]);
        *out++ = QLatin1Char(kHexDigits[bytes[i] & 0x0F]);
    }
}

// The raw form: pad digit, checksum digits, cipher blocks.
QByteArray EncipherString(const QByteArray& plain, const TEAKey::Words& key, int keyLength)
{
    if (plain.isEmpty())
        return QByteArray();
    CheckKeyLength(keyLength);
    const RoundKey roundKey = SetupKey(key, keyLength);
    const qsizetype n = plain.size();
    const qsizetype pad = n % 8 == 0 ? 0 : 8 - n % 8;
    const qsizetype total = n + pad;
    QByteArray raw(kClearHeaderBytes + total, '\0');
    uchar* out = reinterpret_cast<uchar*>(raw.data()) + kClearHeaderBytes;
    const uchar* in = reinterpret_cast<const uchar*>(plain.constData());
    quint32 checksum = 0;
    for (qsizetype i = 0; i < total; i += 8) {
        uchar block[8] = {};
        memcpy(block, in + i, size_t(qMin<qsizetype>(8, n - i)));
        quint32 y = ReadBigEndian(block);
        quint32 z = ReadBigEndian(block + 4);
        checksum ^= y ^ z;
        if (keyLength != 0)
            EncipherBlock(y, z, roundKey);
        WriteBigEndian(out + i, y);
        WriteBigEndian(out + i + 4, z);
    }
    checksum &= 0x7FFFFFFFu;
    raw[0] = char('0' + pad);
    const QByteArray checksumDigits = TEAKey::UInt32ToHexString(checksum).toLatin1();
    memcpy(raw.data() + 1, checksumDigits.constData(), 8);
    return raw;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The upper-case hex digits after the first start sequence (of the whole text when
// there is none); keyLength becomes the length named there, or -1.
QByteArray CleanSafeString(const QString& text, int& keyLength)
{
    keyLength = -1;
    qsizetype start = 0;
    // "X?BW" in hex is "583?4257"; the key-length digit must be 0, 1, 2 or 4.
    for (qsizetype at = text.indexOf(u"583"_s); at >= 0; at = text.indexOf(u"583"_s, at + 1)) {
        if (at + 8 > text.size())
            break;
        const QChar digit = text.at(at + 3);
        if ((digit == u'0' || digit == u'1' || digit == u'2' || digit == u'4')
            && QStringView(text).mid(at + 4, 4) == u"4257") {
            keyLength = digit.unicode() - u'0';
            start = at + 8;
            break;
        }
    }
    QByteArray digits;
    digits.reserve(text.size() - start);
    const QChar* p = text.constData() + start;
    const QChar* end = text.constData() + text.size();
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
            digits.append(char(u));
    }
    return digits;
}

QByteArray TranscodeStringSafeToRaw(const QByteArray& digits)
{
    QByteArray raw;
    raw.resize(digits.size() / 2);
    const char* d = digits.constData();
    for (qsizetype i = 0; i < raw.size(); ++i)
        raw[i] = char((HexValue(d[2 * i]) << 4) | HexValue(d[2 * i + 1]));
    return raw;
}

// The plain bytes after the check marker; "" for a damaged raw form.
QByteArray DecipherString(const QByteArray& raw, const TEAKey::Words& key, int keyLength,
                          bool& markerFound, bool& checksumRight)
{
    const char padChar = raw.at(0);
    if (padChar < '0' || padChar > '7')
        return QByteArray();
    const qsizetype pad = padChar - '0';
    quint32 expected = 0;
    for (int i = 1; i <= 8; ++i) {
        const int v = HexValue(raw.at(i));
        if (v < 0)
            return QByteArray();
        expected = (expected << 4) | quint32(v);
    }
    const qsizetype total = raw.size() - kClearHeaderBytes;
    if (total <= 0 || total % 8 != 0)
        return QByteArray();

    CheckKeyLength(keyLength);
    const RoundKey roundKey = SetupKey(key, keyLength);
    QByteArray plain(total, '\0');
    const uchar* in = reinterpret_cast<const uchar*>(raw.constData()) + kClearHeaderBytes;
    uchar* out = reinterpret_cast<uchar*>(plain.data());
    quint32 checksum = 0;
    for (qsizetype i = 0; i < total; i += 8) {
        quint32 y = ReadBigEndian(in + i);
        quint32 z = ReadBigEndian(in + i + 4);
        if (keyLength != 0)
            DecipherBlock(y, z, roundKey);
        checksum ^= y ^ z;
        WriteBigEndian(out + i, y);
        WriteBigEndian(out + i + 4, z);
    }
    checksum &= 0x7FFFFFFFu;
    plain.truncate(total - pad);
    markerFound = plain.startsWith(CheckMarker());
    checksumRight = checksum == expected;
    return plain.size() > 2 ? plain.mid(2) : QByteArray();
}

void SelfTestCipher(const QString& plain, const TEAKey& key, int keyLength)
{
    const QString got = Decipher(Encipher(plain, key, qMin(keyLength, gMaxDecipherKeyLengthAllowed)), key);
    const QString eol = AppInfo::EndOfLine();
    AssertTEA(got == plain, u"Cipher Failure"_s + eol + u"Expected: "_s + plain + eol + u"Got: "_s + got);
}

void SelfTest()
{
    SelfTestCipher(u"a"_s, TEAKey(u"tossed two melons"_s), 0);
    SelfTestCipher(u"0123456"_s, TEAKey(QString()), 1);
    SelfTestCipher(u"01234567"_s, TEAKey(u"under bough??"_s), 2);
    SelfTestCipher(u"012345678"_s, TEAKey(u"marbelot"_s), 4);
    SelfTestCipher(u"0123456789"_s, TEAKey(u"shall we row past big reefs"_s), 4);
    SelfTestCipher(u"My secret word is Ödönka"_s, TEAKey(u"Ödönka"_s), 4);
    SelfTestCipher(u"Here is ä reølly ♮⼣⇔☃ test"_s,
                   TEAKey(TEAKey::Words{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}), 4);
}

void Init()
{
    if (gInited)
        return;
    gInited = true;  // before the test, whose own calls must not start it again
    SelfTest();
}

} // namespace

QString Encipher(const QString& text, const TEAKey& key, int keyLength)
{
    Init();
    const QByteArray raw = EncipherString(CheckMarker() + text.toUtf8(), key.GetKey(), keyLength);
    const QByteArray start = GetStringStartSequence(keyLength);
    QString safe(2 * (start.size() + raw.size()), Qt::Uninitialized);
    QChar* out = safe.data();
    AppendSafe(out, reinterpret_cast<const uchar*>(start.constData()), start.size());
    AppendSafe(out, reinterpret_cast<const uchar*>(raw.constData()), raw.size());
    return safe;
}

QString Decipher(const QString& text, const TEAKey& key, bool& enciphered, bool& markerFound,
                 bool& checksumRight)
{
    Init();
    enciphered = markerFound = checksumRight = false;
    int keyLength = -1;
    const QByteArray digits = CleanSafeString(text, keyLength);
    if ((digits.size() + 1) / 2 <= kClearHeaderBytes)
        return QString();
    if (keyLength < 0)
        return text;
    enciphered = true;
    if (gMaxDecipherKeyLengthAllowed < 2)
        gMaxDecipherKeyLengthAllowed = 2;
    if (keyLength > gMaxDecipherKeyLengthAllowed)
        return text;
    if (digits.size() % 2 != 0)
        return QString();  // a digit went missing: nothing after it can be trusted
    const QByteArray plain = DecipherString(TranscodeStringSafeToRaw(digits), key.GetKey(), keyLength,
                                            markerFound, checksumRight);
    return QString::fromUtf8(plain);
}

QString Decipher(const QString& text, const TEAKey& key)
{
    bool enciphered = false, markerFound = false, checksumRight = false;
    return Decipher(text, key, enciphered, markerFound, checksumRight);
}

void SetMaxDecipherKeyLengthAllowed(int keyLength)
{
    gMaxDecipherKeyLengthAllowed = keyLength;
}

int GetMaxDecipherKeyLengthAllowed()
{
    return gMaxDecipherKeyLengthAllowed;
}

QString GetDefaultSafeStartSequence()
{
    const QByteArray start = GetStringStartSequence(App().mEncryptionKeyLength);
    QString safe(2 * start.size(), Qt::Uninitialized);
    QChar* out = safe.data();
    AppendSafe(out, reinterpret_cast<const uchar*>(start.constData()), start.size());
    return safe;
}

void Encipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength)
{
    quint32 y = in[0], z = in[1];
    if (keyLength != 0) {
        CheckKeyLength(keyLength);
        EncipherBlock(y, z, SetupKey(key, keyLength));
    }
    out[0] = y;
    out[1] = z;
}

void Decipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength)
{
    quint32 y = in[0], z = in[1];
    if (keyLength != 0) {
        CheckKeyLength(keyLength);
        DecipherBlock(y, z, SetupKey(key, keyLength));
    }
    out[0] = y;
    out[1] = z;
}

} // namespace TEA
