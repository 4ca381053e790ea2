#pragma once

#include <QByteArray>
#include <QString>

// The text encodings that labels on bytes can name. Mac OS Roman goes through the C
// library's iconv ("MACINTOSH"), since Qt has no codec for it.
enum class TextEncoding {
    None,       // bytes without an encoding: each byte is read as the character of that code
    UTF8,
    MacRoman,
};

namespace TextEncodings {

// The bytes as text in the encoding.
QString Decode(const QByteArray& bytes, TextEncoding encoding);

// Appends the bytes of text.toUtf8() (a surrogate without its partner becomes "?") to bytes,
// without the temporary array, so that writers can gather a large text line by line.
void AppendUtf8(QByteArray& bytes, QStringView text);
// Writes the UTF-8 of the units [in, end) at out, which has room for three bytes a unit, as
// AppendUtf8 does; returns the end of what it wrote.
uchar* WriteUtf8(uchar* out, const char16_t* in, const char16_t* end);

} // namespace TextEncodings
