#include "model/xmlform.h"

#include "markup/flashconverter.h"
#include "markup/uberwriteable.h"

namespace XMLForm {

QString Encode(const QString& text)
{
    return XMLToolbox::XMLEncode(text, false);
}

QString Bool(bool value)
{
    return FlashConverter::BooleanString(value);
}

bool ReadBool(const QString& text)
{
    return FlashConverter::FlashBooleanToNativeBoolean(text);
}

void WriteRegion(UberWriteable& writer, const QString& name, const QString& content, const Attributes& attributes)
{
    writer.WriteRegionLine(name, content, attributes, false);
}

void WriteTextRegion(UberWriteable& writer, const QString& name, const QString& text, const Attributes& attributes)
{
    writer.WriteRegionLine(name, text, attributes, true);
}

void WriteStartTag(UberWriteable& writer, const QString& name, const Attributes& attributes, bool endLine)
{
    writer.WriteStartTag(name, attributes, endLine);
}

void WriteEmptyTag(UberWriteable& writer, const QString& name, const Attributes& attributes)
{
    writer.WriteEmptyTagLine(name, attributes);
}

void WriteEndTag(UberWriteable& writer, const QString& name)
{
    writer.WriteEndTagLine(name);
}

} // namespace XMLForm
