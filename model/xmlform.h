#pragma once

#include "markup/xmltoolbox.h"

#include <QString>

class UberWriteable;

// The document's lexical rules, as the model writes and reads them, all through markup's
// XMLToolbox and FlashConverter: values coded without line-break conversion, Booleans "1" or empty.
namespace XMLForm {

using Attributes = XMLToolbox::StringAttributes;

QString Encode(const QString& text);
QString Bool(bool value);
// True exactly for "1".
bool ReadBool(const QString& text);

// Tags written to the writer. WriteRegion (start tag, content already coded, end tag),
// WriteTextRegion (the same with a text that is coded on the way), WriteEmptyTag and WriteEndTag
// end their line.
void WriteRegion(UberWriteable& writer, const QString& name, const QString& content, const Attributes& attributes = {});
void WriteTextRegion(UberWriteable& writer, const QString& name, const QString& text, const Attributes& attributes = {});
void WriteStartTag(UberWriteable& writer, const QString& name, const Attributes& attributes, bool endLine);
void WriteEmptyTag(UberWriteable& writer, const QString& name, const Attributes& attributes);
void WriteEndTag(UberWriteable& writer, const QString& name);

} // namespace XMLForm
