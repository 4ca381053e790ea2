#include "markup/tea.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "foundation/globals.h"
#include "markup/safetextreader.h"
#include "markup/teakeysettings.h"
#include "markup/xmltoolbox.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ranges>
#include <vector>
#include <cstring>

using namespace Qt::StringLiterals;

namespace TEA {

namespace {

constexpr quint32 kDelta = 0x9E3779B9u;
constexpr quint32 kDecipherSumStart = 0xE3779B90u;  // 16 * delta, modulo 2^32
constexpr int kCycles = 16;
constexpr qsizetype kBlockBytes = 8;
// Pad digit and eight checksum digits stand in clear before the cipher blocks.
constexpr qsizetype kClearHeaderBytes = 9;
constexpr quint32 kChecksumMask = 0x7FFFFFFFu;

// The safe form of every byte value: its two upper-case hex digits.
using HexPair = std::array<char, 2>;
constexpr std::array<HexPair, 256> MakeHexPairs()
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<HexPair, 256> pairs{};
    for (int b = 0; b < 256; ++b)
        pairs[b] = {digits[b >> 4], digits[b & 0x0F]};
    return pairs;
}
constexpr std::array<HexPair, 256> kHexPairs = MakeHexPairs();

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

inline void WriteBigEndian(uchar* p, quint32 v)
{
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

QByteArray GetStringStartSequence(int keyLength)
{
    return "X" + QByteArray::number(keyLength) + "BW";
}

// Appends the safe form (two upper-case hex digits per byte) of the bytes, as UTF-16 or Latin-1.
template <typename Char>
void AppendSafe(Char*& out, const uchar* bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        *out++ = Char(kHexPairs[bytes[i]][0]);
        *out++ = Char(kHexPairs[bytes[i]][1]);
    }
}

template <typename Char>
void AppendSafe(Char*& out, const QByteArray& bytes)
{
    AppendSafe(out, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

char16_t* SafeData(QString& safe)
{
    return reinterpret_cast<char16_t*>(safe.data());
}

inline quint32 LoadBigEndian(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Checksum of whole blocks left as they are (key length 0).
quint32 ChecksumBlocks(const uchar* data, qsizetype blocks)
{
    quint32 checksum = 0;
    for (qsizetype i = 0; i < blocks; ++i)
        checksum ^= LoadBigEndian(data + 8 * i) ^ LoadBigEndian(data + 8 * i + 4);
    return checksum;
}

// Blocks are independent, so sixteen at a time go through the rounds side by side, which the
// compiler turns into vector instructions; fewer leave the vector units waiting on each round.
constexpr int kLanes = 16;

// The block loops are built for the wider vector units too, and the widest that the processor
// has is chosen when the program starts.
// Not in sanitizer builds, whose instrumented choosers would run before the sanitizer is set up:
// GCC names those builds by macros, clang by features.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define VT_SANITIZED_BUILD
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define VT_SANITIZED_BUILD
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && defined(__has_attribute) && !defined(VT_SANITIZED_BUILD)
#if __has_attribute(target_clones)
#define VT_WIDEST_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
#ifndef VT_WIDEST_VECTORS
#define VT_WIDEST_VECTORS
#endif

// The cipher's rounds for blocks side by side, as their two words each (y, z).
template <bool enciphering, int lanes>
[[gnu::always_inline]] inline void Rounds(quint32 (&y)[lanes], quint32 (&z)[lanes], const RoundKey& k)
{
    quint32 sum = enciphering ? 0 : kDecipherSumStart;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        if constexpr (enciphering) {
            sum += kDelta;
            for (int j = 0; j < lanes; ++j)
                y[j] += ((z[j] << 4) + k.a) ^ (z[j] + sum) ^ ((z[j] >> 5) + k.b);
            for (int j = 0; j < lanes; ++j)
                z[j] += ((y[j] << 4) + k.c) ^ (y[j] + sum) ^ ((y[j] >> 5) + k.d);
        } else {
            for (int j = 0; j < lanes; ++j)
                z[j] -= ((y[j] << 4) + k.c) ^ (y[j] + sum) ^ ((y[j] >> 5) + k.d);
            for (int j = 0; j < lanes; ++j)
                y[j] -= ((z[j] << 4) + k.a) ^ (z[j] + sum) ^ ((z[j] >> 5) + k.b);
            sum -= kDelta;
        }
    }
}

// Enciphers or deciphers whole blocks in place, as many as the lanes; the checksum of their plain
// words.
template <bool enciphering, int lanes>
[[gnu::always_inline]] inline quint32 CipherLanes(uchar* data, const RoundKey& k)
{
    quint32 y[lanes], z[lanes], checksum = 0;
    const auto addPlainWords = [&] {
        for (int j = 0; j < lanes; ++j)
            checksum ^= y[j] ^ z[j];
    };
    for (int j = 0; j < lanes; ++j) {
        y[j] = LoadBigEndian(data + 8 * j);
        z[j] = LoadBigEndian(data + 8 * j + 4);
    }
    if constexpr (enciphering)
        addPlainWords();
    Rounds<enciphering>(y, z, k);
    if constexpr (!enciphering)
        addPlainWords();
    for (int j = 0; j < lanes; ++j) {
        WriteBigEndian(data + 8 * j, y[j]);
        WriteBigEndian(data + 8 * j + 4, z[j]);
    }
    return checksum;
}

template <bool enciphering>
[[gnu::always_inline]] inline quint32 CipherBlocks(uchar* data, qsizetype blocks, const RoundKey& k)
{
    quint32 checksum = 0;
    qsizetype i = 0;
    for (; i + kLanes <= blocks; i += kLanes)
        checksum ^= CipherLanes<enciphering, kLanes>(data + 8 * i, k);
    for (; i < blocks; ++i)
        checksum ^= CipherLanes<enciphering, 1>(data + 8 * i, k);
    return checksum;
}

VT_WIDEST_VECTORS quint32 EncipherBlocks(uchar* data, qsizetype blocks, const RoundKey k)
{
    return CipherBlocks<true>(data, blocks, k);
}

VT_WIDEST_VECTORS quint32 DecipherBlocks(uchar* data, qsizetype blocks, const RoundKey k)
{
    return CipherBlocks<false>(data, blocks, k);
}

qsizetype RoundUpToBlocks(qsizetype bytes)
{
    return (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

// Bytes [from, from + count) of the marker followed by the text, zeros past their end.
void CopyPlain(uchar* to, qsizetype from, qsizetype count, const QByteArray& marker, const QByteArray& text)
{
    for (const QByteArray* part : {&marker, &text}) {
        if (from >= part->size()) {
            from -= part->size();
            continue;
        }
        const qsizetype taken = qMin(count, part->size() - from);
        memcpy(to, part->constData() + from, size_t(taken));
        to += taken;
        count -= taken;
        from = 0;
    }
    memset(to, 0, size_t(count));
}

// The checksum of the plain words of the marker followed by the text, zero-padded to whole blocks.
quint32 ChecksumPlain(const QByteArray& marker, const QByteArray& text, qsizetype total)
{
    constexpr qsizetype kChunkBytes = 512 * kBlockBytes;
    uchar chunk[kChunkBytes];
    quint32 checksum = 0;
    for (qsizetype done = 0; done < total; done += kChunkBytes) {
        const qsizetype count = qMin(kChunkBytes, total - done);
        CopyPlain(chunk, done, count, marker, text);
        checksum ^= ChecksumBlocks(chunk, count / kBlockBytes);
    }
    return checksum;
}

// Hands the safe form of the start sequence and the raw form of the marker and the text (pad
// digit, checksum digits and cipher blocks) to the sink in pieces of Latin-1 digits. The checksum
// of the plain words is found first, so the blocks go from the text through a small buffer to
// their digits and to the sink: neither the plain bytes nor the digits are ever held whole.
void EncipherPieces(const QByteArray& marker, const QByteArray& text, const TEAKey::Words& key, int keyLength,
                    const std::function<void(QByteArrayView)>& sink)
{
    constexpr qsizetype kChunkBytes = 4096 * kBlockBytes;
    const qsizetype n = marker.size() + text.size();
    const qsizetype total = RoundUpToBlocks(n);
    const quint32 checksum = ChecksumPlain(marker, text, total);
    QByteArray digits(2 * kChunkBytes, Qt::Uninitialized);
    char* out = digits.data();
    AppendSafe(out, GetStringStartSequence(keyLength) + QByteArray::number(total - n)
                        + TEAKey::UInt32ToHexString(checksum & kChecksumMask).toLatin1());
    sink(QByteArrayView(digits.constData(), out - digits.constData()));
    const RoundKey roundKey = SetupKey(key, keyLength);
    std::vector<uchar> chunk(kChunkBytes);
    for (qsizetype done = 0; done < total; done += kChunkBytes) {
        const qsizetype count = qMin(kChunkBytes, total - done);
        CopyPlain(chunk.data(), done, count, marker, text);
        if (keyLength != 0)
            EncipherBlocks(chunk.data(), count / kBlockBytes, roundKey);
        out = digits.data();
        AppendSafe(out, chunk.data(), count);
        sink(QByteArrayView(digits.constData(), out - digits.constData()));
    }
}

// The pad digit and the checksum the sender wrote, at the start of the raw form. A pad byte
// that is not a digit counts as 0; a checksum field that is not eight hex digits matches none.
struct ClearHeader
{
    char padDigit = 0;
    qsizetype pad = 0;
    quint32 checksum = 0;
    bool checksumReadable = true;
};

ClearHeader ReadClearHeader(const QByteArray& raw)
{
    ClearHeader header;
    header.padDigit = raw.at(0);
    header.pad = header.padDigit >= '0' && header.padDigit <= '9' ? header.padDigit - '0' : 0;
    for (qsizetype i = 1; i < kClearHeaderBytes; ++i) {
        const int v = SafeTextReader::DigitValue(char16_t(uchar(raw.at(i))));
        header.checksumReadable = header.checksumReadable && v >= 0;
        header.checksum = (header.checksum << 4) | quint32(qMax(v, 0));
    }
    return header;
}

// Deciphers whole blocks in place (key length 0 leaves them); the checksum of their plain words.
quint32 DecipherInPlace(uchar* data, qsizetype blocks, const TEAKey::Words& key, int keyLength)
{
    return keyLength == 0 ? ChecksumBlocks(data, blocks) : DecipherBlocks(data, blocks, SetupKey(key, keyLength));
}

// Whether the plain bytes (total less the pad) begin with the check marker.
bool MarkerFound(const uchar* plain, qsizetype total, qsizetype pad)
{
    const QByteArray marker = TEAKeys().GetCheckMarker();
    return total - pad >= marker.size() && memcmp(plain, marker.constData(), size_t(marker.size())) == 0;
}

// Deciphers the raw form (longer than its clear header) of every digit, as far as it goes: a
// missing end is completed with zero bytes. The checksum is not looked at: the text is damaged.
QString DecipherDamaged(QByteArray& raw, const TEAKey::Words& key, int keyLength, bool& markerFound)
{
    const ClearHeader header = ReadClearHeader(raw);
    const qsizetype total = RoundUpToBlocks(raw.size() - kClearHeaderBytes);
    raw.resize(kClearHeaderBytes + total, '\0');
    uchar* plain = reinterpret_cast<uchar*>(raw.data()) + kClearHeaderBytes;
    DecipherInPlace(plain, total / kBlockBytes, key, keyLength);
    markerFound = MarkerFound(plain, total, header.pad);
    // The bytes after the marker, of total less the pad: only a damaged text asks for more padding than there are.
    const qsizetype markerSize = TEAKeys().GetCheckMarker().size();
    const qsizetype textBytes = total - header.pad - markerSize;
    return textBytes <= 0 ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(plain) + markerSize, textBytes);
}

// Whether the plain bytes agree with the clear header: the checksum of their words, and the
// padding. The sender fills the last block with as many zero bytes as its pad digit says, 0 to 7,
// after text that does not end in one.
bool HeaderHolds(const uchar* plain, qsizetype total, const ClearHeader& header, quint32 checksum)
{
    if (!header.checksumReadable || (checksum & kChecksumMask) != header.checksum || header.padDigit < '0'
        || header.padDigit >= '0' + kBlockBytes)
        return false;
    const uchar* textEnd = plain + total - header.pad;
    return textEnd[-1] != 0 && std::all_of(textEnd, plain + total, [](uchar byte) { return byte == 0; });
}

// The plain bytes after the check marker, when they are text: well-formed UTF-8 holding only
// characters XML can hold. Cipher digits that are not the result's decipher to bytes that are not.
std::optional<QString> ReadAsText(const uchar* plain, qsizetype total, qsizetype pad)
{
    const qsizetype markerSize = TEAKeys().GetCheckMarker().size();
    if (total - pad < markerSize)
        return std::nullopt;
    return XMLToolbox::XMLTextFromUtf8(QByteArrayView(plain + markerSize, total - pad - markerSize));
}

// How many bytes from the first are text (well-formed UTF-8 of characters XML can hold): a
// prefix of them ending at a character's end is text, and no longer one.
qsizetype TextPrefix(const uchar* p, qsizetype size)
{
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    qsizetype i = 0;
    while (i < size) {
        const uchar lead = p[i];
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > size)
            break;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        int k = 1;
        for (; k < length && (p[i + k] & 0xC0) == 0x80; ++k)
            codePoint = codePoint << 6 | (p[i + k] & 0x3F);
        if (k < length || codePoint < kShortest[length] || !XMLToolbox::IsXMLCharacter(codePoint))
            break;
        i += length;
    }
    return i;
}

// A cipher block's two words.
using CipherWords = std::array<quint32, 2>;

// The 16 cipher digits from the given digit on (after the start sequence) as one block.
CipherWords CipherBlockAt(const QByteArray& raw, qsizetype digit)
{
    const uchar* bytes = reinterpret_cast<const uchar*>(raw.constData()) + digit / 2;
    quint64 block = quint64(LoadBigEndian(bytes)) << 32 | LoadBigEndian(bytes + 4);
    // From an odd digit on, the block begins in the low half of a byte and ends in the high half.
    if (digit % 2 != 0)
        block = block << 4 | bytes[8] >> 4;
    return {quint32(block >> 32), quint32(block)};
}

// The block's two cipher words as its bytes, to be deciphered in place.
void PutCipherBlock(uchar* to, const CipherWords& words)
{
    WriteBigEndian(to, words[0]);
    WriteBigEndian(to + 4, words[1]);
}

// Whether a deciphered block holds two equal words, which cancel in the checksum.
bool HoldsEqualWords(const uchar* plain)
{
    return LoadBigEndian(plain) == LoadBigEndian(plain + 4);
}

// How many of the blocks left out are deciphered together.
constexpr qsizetype kLeftOutRunBlocks = 1024;
// How many of the last kept blocks a block left out is compared with: a run of one character of up
// to four bytes repeats its cipher blocks every block or every three.
constexpr qsizetype kRepeatingBlocks = 4;

// Whether the digits after the end kept, up to the block's, hold a cipher block that would cancel
// in the checksum: one of two equal plain words, or one equal to one of the last few kept blocks
// (a run of one character, whose blocks repeat), at any digit a lost digit or a swapped line may
// have shifted it to, or the start of the last kept block cut short. lineDigits: the digits up to
// the end of the kept end's line, where known (else -1); kept: a whole end's.
bool LeftOutMayCancel(const QByteArray& raw, qsizetype rawDigits, qsizetype kept, qsizetype digits,
                      const TEAKey::Words& key, int keyLength, qsizetype lineDigits = -1)
{
    digits = qMin(digits, rawDigits);
    if (digits <= kept)
        return false;
    // A line of equal blocks cut short begins as the last kept block does. (An odd last digit of
    // the raw digits is a byte of its own.)
    const auto digitAt = [&raw, rawDigits](qsizetype d) {
        const uchar byte = uchar(raw.at(d / 2));
        return d % 2 != 0 ? byte & 0xF : d + 1 == rawDigits && rawDigits % 2 != 0 ? byte : byte >> 4;
    };
    const qsizetype kepts =
        qMin((kept - SafeTextReader::kHeaderDigits) / SafeTextReader::kBlockDigits, kRepeatingBlocks);
    std::array<CipherWords, kRepeatingBlocks> lastKept;
    for (qsizetype i = 0; i < kepts; ++i)
        lastKept[i] = CipherBlockAt(raw, kept - (i + 1) * SafeTextReader::kBlockDigits);
    const auto keptEnd = lastKept.cbegin() + kepts;
    // Fewer digits than that tell it only where the last kept block is a run's (it repeats one
    // before it, or deciphers to two equal words): elsewhere they are chance, such as a class or
    // initials signed under it ("7", "3B", "DEB").
    std::array<uchar, kBlockBytes> lastPlain;
    PutCipherBlock(lastPlain.data(), lastKept[0]);
    DecipherInPlace(lastPlain.data(), 1, key, keyLength);
    const bool repeating =
        std::find(lastKept.cbegin() + 1, keptEnd, lastKept[0]) != keptEnd || HoldsEqualWords(lastPlain.data());
    // Where they repeat, only the digits left out on its last line are the line cut short: lines
    // under it (a date, a number) are no part of it.
    const qsizetype onLine = repeating && lineDigits > kept ? qMin(lineDigits, digits) : digits;
    const qsizetype compared = qMin<qsizetype>(onLine - kept, SafeTextReader::kCutShortDigits);
    if ((repeating || compared == SafeTextReader::kCutShortDigits)
        && std::ranges::all_of(std::views::iota(kept, kept + compared),
                               [&digitAt](qsizetype d) { return digitAt(d) == digitAt(d - SafeTextReader::kBlockDigits); }))
        return true;
    // The blocks at each digit are deciphered a run at a time, as the text's own blocks are: a
    // paste may leave out millions of digits.
    std::array<uchar, kLeftOutRunBlocks * kBlockBytes> run;
    const qsizetype lastAt = digits - SafeTextReader::kBlockDigits;
    for (qsizetype from = kept; from <= lastAt; from += kLeftOutRunBlocks) {
        const qsizetype count = qMin(kLeftOutRunBlocks, lastAt + 1 - from);
        for (qsizetype i = 0; i < count; ++i) {
            const CipherWords cipher = CipherBlockAt(raw, from + i);
            if (std::find(lastKept.cbegin(), keptEnd, cipher) != keptEnd)
                return true;
            PutCipherBlock(run.data() + kBlockBytes * i, cipher);
        }
        DecipherInPlace(run.data(), count, key, keyLength);
        for (qsizetype i = 0; i < count; ++i) {
            if (HoldsEqualWords(run.data() + kBlockBytes * i))
                return true;
        }
    }
    return false;
}

// Deciphers the block in place and takes the reading that ranks first among its ends that hold,
// each confirmed by its checksum, its padding and its text (the rule in safetextreader.h). The
// blocks are deciphered once, from the shortest end on. readEnd, when given: the text index after
// the end taken; heldEnd, when given: after the longest end that holds as well (readEnd where none
// longer does). False when none is taken: the result is asked about.
bool DecipherBlock(SafeTextReader::Block& block, const std::array<SafeTextReader::BlockEnd, SafeTextReader::kEnds>& ends,
                   const TEAKey::Words& key, int keyLength, QString& text, bool& markerFound, qsizetype* readEnd,
                   qsizetype* heldEnd)
{
    using SafeTextReader::EndKind;
    const ClearHeader header = ReadClearHeader(block.raw);
    const QByteArray cipher = block.raw;
    uchar* plain = reinterpret_cast<uchar*>(block.raw.data()) + kClearHeaderBytes;
    auto blocksOf = [](qsizetype digits) { return (digits - SafeTextReader::kHeaderDigits) / SafeTextReader::kBlockDigits; };
    struct Reading
    {
        SafeTextReader::BlockEnd end;
        std::optional<QString> text;  // where the reading holds
    };
    // The whole ends of distinct lengths, shortest first; of one length, the first given.
    std::array<Reading, SafeTextReader::kEnds> readings;
    auto last = readings.begin();
    for (const SafeTextReader::BlockEnd& end : ends) {
        if (SafeTextReader::IsWhole(end.digits))
            *last++ = {end, std::nullopt};
    }
    const auto digits = [](const Reading& r) { return r.end.digits; };
    std::ranges::stable_sort(readings.begin(), last, {}, digits);
    last = std::ranges::unique(readings.begin(), last, {}, digits).begin();
    qsizetype done = 0;
    quint32 checksum = 0;
    const Reading* longest = nullptr;  // the longest that holds, but before a damaged start
    bool ownHolds = false;
    for (auto r = readings.begin(); r != last; ++r) {
        const qsizetype blocks = blocksOf(r->end.digits);
        checksum ^= DecipherInPlace(plain + done * kBlockBytes, blocks - done, key, keyLength);
        done = blocks;
        if (HeaderHolds(plain, blocks * kBlockBytes, header, checksum))
            r->text = ReadAsText(plain, blocks * kBlockBytes, header.pad);
        if (r->text && r->end.kind != EndKind::BeforeStart)
            longest = &*r;
        ownHolds = ownHolds || (r->text && r->end.kind == EndKind::Own);
    }
    // The rank of a reading by what it leaves out (0: never taken), by the rule in safetextreader.h.
    const auto rank = [&](const Reading& r) {
        if (!r.text)
            return 0;
        switch (r.end.kind) {
        case EndKind::BeforeStart: return 1;
        case EndKind::Own: return 2;
        case EndKind::Doubt: return ownHolds ? 2 : 0;
        case EndKind::SignedTwice:
            return longest != &r
                           && !LeftOutMayCancel(cipher, block.rawDigits, r.end.digits, longest->end.digits, key, keyLength)
                       ? 3
                       : 0;
        }
        return 0;
    };
    const auto layoutDecides = [&block](const Reading* r) {
        return block.layoutDecides && r->end.kind == EndKind::Own && r->end.digits == block.layout.digits;
    };
    // The best rank's one reading, or the layout's end where it decides a tie; else the result is asked about.
    Reading* taken = nullptr;
    int best = 0;
    qsizetype tied = 0;
    for (auto r = readings.begin(); r != last; ++r) {
        const int rankOf = rank(*r);
        if (rankOf == 0 || rankOf < best)
            continue;
        if (rankOf > best)
            best = rankOf, tied = 0, taken = nullptr;
        ++tied;
        if (!taken || layoutDecides(&*r))
            taken = &*r;
    }
    if (!taken || (tied > 1 && !layoutDecides(taken)))
        return false;
    // Digit lines left out of a block whose checksum holds may be its own, damaged, where they cancel;
    // those from a damaged start glued on are the next result's.
    const qsizetype ownDigits = block.gluedStart.digits >= 0 ? qMin(block.digits, block.gluedStart.digits) : block.digits;
    if (LeftOutMayCancel(cipher, block.rawDigits, taken->end.digits, ownDigits, key, keyLength,
                         taken->end.digits == block.layout.digits ? block.layoutLineDigits : -1))
        return false;
    text = std::move(*taken->text);
    markerFound = MarkerFound(plain, blocksOf(taken->end.digits) * kBlockBytes, header.pad);
    if (readEnd)
        *readEnd = taken->end.at;
    if (heldEnd)
        *heldEnd = longest && longest->end.digits > taken->end.digits ? longest->end.at : taken->end.at;
    return true;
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
    PrepareToEncipher(keyLength);
    const QByteArray marker = TEAKeys().GetCheckMarker();
    const QByteArray utf8 = text.toUtf8();
    const qsizetype rawSize = kClearHeaderBytes + RoundUpToBlocks(marker.size() + utf8.size());
    QString safe(2 * (GetStringStartSequence(keyLength).size() + rawSize), Qt::Uninitialized);
    char16_t* out = SafeData(safe);
    EncipherPieces(marker, utf8, key.GetKey(), keyLength, [&out](QByteArrayView digits) {
        for (const char digit : digits)
            *out++ = char16_t(digit);
    });
    return safe;
}

void PrepareToEncipher(int keyLength)
{
    Init();
    CheckKeyLength(keyLength);
}

void EncipherUtf8Prepared(const QByteArray& utf8, const TEAKey& key, int keyLength,
                          const std::function<void(QByteArrayView)>& sink)
{
    EncipherPieces(TEAKeys().GetCheckMarker(), utf8, key.GetKey(), keyLength, sink);
}

QString Decipher(const QString& text, const TEAKey& key, bool& enciphered, bool& markerFound,
                 bool& checksumRight, qsizetype* readEnd, qsizetype* heldEnd)
{
    Init();
    enciphered = markerFound = checksumRight = false;
    const SafeTextReader::StartSequence start = SafeTextReader::FindStartSequence(text);
    if (start.keyLength < 0)
        return SafeTextReader::CountDigits(text) <= 2 * kClearHeaderBytes ? QString() : text;
    SafeTextReader::Block block = SafeTextReader::ReadBlock(text, start);
    // Where the block is not deciphered, a damaged start glued on is still told of.
    if (readEnd)
        *readEnd = block.gluedStart.digits >= 0 ? block.gluedStart.at : block.end;
    if (heldEnd && readEnd)
        *heldEnd = *readEnd;
    const auto ends = SafeTextReader::Ends(block);
    const bool whole = std::ranges::any_of(ends, SafeTextReader::IsWhole, &SafeTextReader::BlockEnd::digits);
    if (!whole && SafeTextReader::CountDigits(QStringView(text).sliced(start.after)) <= 2 * kClearHeaderBytes)
        return QString();
    enciphered = true;
    gMaxDecipherKeyLengthAllowed = qMax(gMaxDecipherKeyLengthAllowed, 2);
    if (start.keyLength > gMaxDecipherKeyLengthAllowed)
        return text;
    CheckKeyLength(start.keyLength);
    QString plain;
    if (whole && DecipherBlock(block, ends, key.GetKey(), start.keyLength, plain, markerFound, readEnd, heldEnd)) {
        checksumRight = true;
        return plain;
    }
    // Else the text is damaged: the digits read are every one after the start sequence.
    block = {};
    QByteArray raw = SafeTextReader::ReadAllDigits(text, start.after);
    return DecipherDamaged(raw, key.GetKey(), start.keyLength, markerFound);
}

QString Decipher(const QString& text, const TEAKey& key)
{
    bool enciphered = false, markerFound = false, checksumRight = false;
    return Decipher(text, key, enciphered, markerFound, checksumRight);
}

QList<qsizetype> WholeEnds(QStringView afterStart, const TEAKey& key, int keyLength)
{
    Init();
    CheckKeyLength(keyLength);
    QList<qsizetype> ends;
    const qsizetype blocks = (SafeTextReader::CountDigits(afterStart) - SafeTextReader::kHeaderDigits) / SafeTextReader::kBlockDigits;
    if (blocks <= 0)
        return ends;
    QByteArray raw = SafeTextReader::ReadAllDigits(afterStart, 0);
    const ClearHeader header = ReadClearHeader(raw);
    uchar* plain = reinterpret_cast<uchar*>(raw.data()) + kClearHeaderBytes;
    DecipherInPlace(plain, blocks, key.GetKey(), keyLength);
    const qsizetype markerSize = TEAKeys().GetCheckMarker().size();
    const qsizetype textEnd = markerSize + TextPrefix(plain + markerSize, blocks * kBlockBytes - markerSize);
    quint32 checksum = 0;
    for (qsizetype block = 1; block <= blocks; ++block) {
        checksum ^= ChecksumBlocks(plain + (block - 1) * kBlockBytes, 1);
        const qsizetype total = block * kBlockBytes;
        const qsizetype textBytes = total - header.pad;
        // The text ends at a character's end, no later than where it stops being text.
        if (HeaderHolds(plain, total, header, checksum) && MarkerFound(plain, total, header.pad) && textBytes <= textEnd
            && (textBytes == textEnd || (plain[textBytes] & 0xC0) != 0x80))
            ends.append(SafeTextReader::kHeaderDigits + block * SafeTextReader::kBlockDigits);
    }
    return ends;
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
    const QByteArray start = GetStringStartSequence(CoreApp().mEncryptionKeyLength);
    QString safe(2 * start.size(), Qt::Uninitialized);
    char16_t* out = SafeData(safe);
    AppendSafe(out, start);
    return safe;
}

void Encipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength)
{
    quint32 y[1] = {in[0]}, z[1] = {in[1]};
    if (keyLength != 0) {
        CheckKeyLength(keyLength);
        Rounds<true>(y, z, SetupKey(key, keyLength));
    }
    out[0] = y[0];
    out[1] = z[0];
}

void Decipher64(const quint32 in[2], quint32 out[2], const TEAKey::Words& key, int keyLength)
{
    quint32 y[1] = {in[0]}, z[1] = {in[1]};
    if (keyLength != 0) {
        CheckKeyLength(keyLength);
        Rounds<false>(y, z, SetupKey(key, keyLength));
    }
    out[0] = y[0];
    out[1] = z[0];
}

} // namespace TEA
