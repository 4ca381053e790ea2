#pragma once

#include "markup/xmltoolbox.h"

#include <QString>


// The document's lexical rules, as the model writes and reads them, all through markup's
// XMLToolbox and FlashConverter: values coded without line-break conversion, Booleans "1" or empty.
namespace XMLForm {

using Attributes = XMLToolbox::StringAttributes;

QString Encode(const QString& text);
QString Bool(bool value);
// True exactly for "1".
bool ReadBool(const QString& text);
// Start tag, content (already coded) and end tag.
QString Region(const QString& name, const QString& content, const Attributes& attributes = {});
QString StartTag(const QString& name, const Attributes& attributes = {});
QString EmptyTag(const QString& name, const Attributes& attributes);
QString EndTag(const QString& name);

} // namespace XMLForm
