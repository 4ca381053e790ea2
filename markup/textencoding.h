#pragma once

#include <QByteArray>
#include <QString>

// The text encodings that labels on bytes can name. Mac OS Roman and Windows Latin 1 go through
// the C library's iconv ("MACINTOSH", "CP1252"), since Qt has no codec for them.
enum class TextEncoding {
    None,       // bytes without an encoding: each byte is read as the character of that code
    UTF8,
    MacRoman,
    WindowsLatin1,
};

namespace TextEncodings {

// The bytes as text in the encoding.
QString Decode(const QByteArray& bytes, TextEncoding encoding);

// The most bytes that WriteUtf8 writes for one unit of text (a pair of units takes four).
inline constexpr qsizetype kMaxUtf8BytesPerUnit = 3;

// Writes the bytes of toUtf8() for the units [in, end) (a surrogate without its partner becomes
// "?") at out, which has room for kMaxUtf8BytesPerUnit bytes a unit, without a temporary array,
// so that writers can gather a large text line by line; returns the end of what it wrote.
uchar* WriteUtf8(uchar* out, const char16_t* in, const char16_t* end);

} // namespace TextEncodings
