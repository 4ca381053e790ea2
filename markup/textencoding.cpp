#include "markup/textencoding.h"

#include <iconv.h>

#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextEncodings {

namespace {

QString DecodeWithIconv(const QByteArray& bytes, const char* fromCode)
{
    iconv_t cd = iconv_open("UTF-8", fromCode);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    QByteArray out;
    // Every character of these one-byte tables takes at most 3 bytes of UTF-8.
    out.resize(bytes.size() * 3 + 4);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte the table lacks: keep going with the replacement character.
        static const char replacement[] = "\xEF\xBF\xBD";
        if (outLeft < 3)
            break;
        memcpy(dst, replacement, 3);
        dst += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(dst - out.data());
    return QString::fromUtf8(out);
}

// Copies the leading ASCII units (below 0x80) as bytes; returns how many it copied.
qsizetype CopyAscii(uchar* out, const char16_t* in, qsizetype count)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; done + 8 <= count; done += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(units, units));
    }
#endif
    for (; done < count && in[done] < 0x80; ++done)
        out[done] = uchar(in[done]);
    return done;
}

} // namespace

uchar* WriteUtf8(uchar* out, const char16_t* in, const char16_t* end)
{
    while (in < end) {
        // Most texts are mostly ASCII, which goes over in blocks.
        const qsizetype ascii = CopyAscii(out, in, end - in);
        in += ascii;
        out += ascii;
        if (in == end)
            break;
        const char16_t u = *in++;
        if (u < 0x80) {
            *out++ = uchar(u);
        } else if (u < 0x800) {
            *out++ = uchar(0xC0 | (u >> 6));
            *out++ = uchar(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = uchar(0xE0 | (u >> 12));
            *out++ = uchar(0x80 | ((u >> 6) & 0x3F));
            *out++ = uchar(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && in < end && QChar::isLowSurrogate(*in)) {
            const char32_t c = QChar::surrogateToUcs4(u, *in++);
            *out++ = uchar(0xF0 | (c >> 18));
            *out++ = uchar(0x80 | ((c >> 12) & 0x3F));
            *out++ = uchar(0x80 | ((c >> 6) & 0x3F));
            *out++ = uchar(0x80 | (c & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

QString Decode(const QByteArray& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8:
        return QString::fromUtf8(bytes);
    case TextEncoding::MacRoman:
        return DecodeWithIconv(bytes, "MACINTOSH");
    case TextEncoding::WindowsLatin1:
        return DecodeWithIconv(bytes, "CP1252");
    case TextEncoding::None:
        break;
    }
    return QString::fromLatin1(bytes);
}

} // namespace TextEncodings
