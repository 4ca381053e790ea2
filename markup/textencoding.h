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

} // namespace TextEncodings
