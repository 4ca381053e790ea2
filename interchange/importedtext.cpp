/*
 * Cleans decoded import text and tells whether anything but blanks is left in it.
 */
#include "interchange/importedtext.h"

#include "markup/xmltoolbox.h"

#include <algorithm>

namespace IXPort {

QString ImportedText(const QString& decoded)
{
    QString text = XMLToolbox::WithoutNonXMLCharacters(decoded);
    if (!text.contains(QChar::ByteOrderMark))
        return text;
    QString out;
    out.reserve(text.size());
    bool lineStart = true;
    for (const QChar c : std::as_const(text)) {
        // A skipped mark leaves lineStart true, so several marks in a row at a line's start all
        // go.
        if (lineStart && c == QChar::ByteOrderMark)
            continue;
        lineStart = c == u'\r' || c == u'\n';
        out += c;
    }
    return out;
}

bool IsBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; });
}

} // namespace IXPort
