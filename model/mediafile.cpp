#include "model/mediafile.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <span>

namespace {

using Bytes = std::span<const uchar>;

bool StartsWith(Bytes bytes, const char* start)
{
    for (std::size_t at = 0; start[at]; ++at) {
        if (at >= bytes.size() || bytes[at] != uchar(start[at]))
            return false;
    }
    return true;
}

// Segments are walked by their lengths, so that a thumbnail inside one, with its own end marker,
// is not taken for the picture's end.
bool JpegCutShort(Bytes bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    std::size_t at = 2;
    while (true) {
        while (at < bytes.size() && bytes[at] != 0xFF)
            ++at; // the coded data after a scan's header
        while (at < bytes.size() && bytes[at] == 0xFF)
            ++at;
        if (at >= bytes.size())
            return true;
        const uchar marker = bytes[at++];
        if (marker == 0xD9)
            return false;
        // A stuffed byte, a restart or a marker without a length stands inside the coded data.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (at + 2 > bytes.size())
            return true;
        at += std::size_t(bytes[at]) << 8 | bytes[at + 1];
    }
}

// The length of the MPEG audio frame whose header starts bytes; 0 where it is no frame's header.
std::size_t MpegFrameLength(Bytes bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (bytes[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((bytes[1] >> 1) & 3); // 1, 2 or 3; 4 is reserved
    const int bitrateIndex = bytes[2] >> 4;
    const int rateIndex = (bytes[2] >> 2) & 3;
    const int padding = (bytes[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static constexpr std::array<std::array<int, 14>, 5> kBitrates{{
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // 1, layer 1
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // 1, layer 2
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // 1, layer 3
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // 2 and 2.5, layer 1
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // 2 and 2.5, layers 2 and 3
    }};
    static constexpr std::array<int, 3> kRates{44100, 48000, 32000};
    const bool first = version == 3;
    const int table = first ? layer - 1 : (layer == 1 ? 3 : 4);
    const long bitrate = kBitrates[std::size_t(table)][std::size_t(bitrateIndex - 1)] * 1000L;
    const long rate = kRates[std::size_t(rateIndex)] >> (first ? 0 : version == 2 ? 1 : 2);
    if (layer == 1)
        return std::size_t((12 * bitrate / rate + padding) * 4);
    const long perFrame = layer == 3 && !first ? 72 : 144;
    return std::size_t(perFrame * bitrate / rate + padding);
}

bool Mp3CutShort(Bytes bytes)
{
    std::size_t at = 0;
    if (StartsWith(bytes, "ID3")) {
        if (bytes.size() < 10)
            return true;
        const std::size_t size = std::size_t(bytes[6] & 0x7F) << 21 | std::size_t(bytes[7] & 0x7F) << 14
                                 | std::size_t(bytes[8] & 0x7F) << 7 | std::size_t(bytes[9] & 0x7F);
        at = 10 + size + ((bytes[5] & 0x10) ? 10 : 0);
        if (at > bytes.size())
            return true;
    } else if (MpegFrameLength(bytes) == 0) {
        return false;
    }
    bool frames = false;
    // Frames follow one another to the end, or to what is no frame (a closing tag).
    while (const std::size_t length = MpegFrameLength(bytes.subspan(at))) {
        if (at + length > bytes.size())
            return true;
        at += length;
        frames = true;
    }
    return !frames || (at < bytes.size() && bytes.size() - at < 4 && bytes[at] == 0xFF);
}

bool FlvCutShort(Bytes bytes)
{
    if (!StartsWith(bytes, "FLV") || bytes.size() < 9)
        return StartsWith(bytes, "FLV");
    // Each tag is followed by the size of the one before it.
    std::size_t at = qFromBigEndian<quint32>(bytes.data() + 5) + 4;
    while (at < bytes.size()) {
        if (at + 11 > bytes.size())
            return true;
        const std::size_t data = std::size_t(bytes[at + 1]) << 16 | std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        at += 11 + data + 4;
    }
    return at > bytes.size();
}

// A compressed movie tells only its length once uncompressed, which its bytes do not show.
bool SwfCutShort(Bytes bytes)
{
    if (!StartsWith(bytes, "FWS"))
        return false;
    return bytes.size() < 8 || qFromLittleEndian<quint32>(bytes.data() + 4) > bytes.size();
}

} // namespace

namespace MediaFile {

bool IsCutShort(const QString& file, Globals::MediaType type)
{
    QFile media(file);
    if (!media.open(QIODevice::ReadOnly))
        return false;
    if (media.size() == 0)
        return true;
    const uchar* mapped = media.map(0, media.size());
    if (!mapped)
        return false;
    const Bytes bytes(mapped, std::size_t(media.size()));
    switch (type) {
    case Globals::MediaType::JpegImage:
        return JpegCutShort(bytes);
    case Globals::MediaType::Sound:
        return Mp3CutShort(bytes);
    case Globals::MediaType::FlashMovie:
        return FlvCutShort(bytes);
    case Globals::MediaType::FlashInteractive:
        return SwfCutShort(bytes);
    default:
        break;
    }
    return false;
}

} // namespace MediaFile
