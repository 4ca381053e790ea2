#pragma once

#include <QString>

namespace IXPort {

// The decoded text of another program's file as a quiz takes it in: without the
// characters that a document cannot hold, and without a U+FEFF at the start of a line, where
// it is a repeated byte-order mark or the mark of a file joined on, never the teacher's text.
QString ImportedText(const QString& decoded);
// Whether the text holds nothing but white space, line ends and byte-order marks: a file of only
// marks and blank lines, which gives nothing to import.
bool IsBlank(const QString& text);

} // namespace IXPort
