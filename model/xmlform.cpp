#include "model/xmlform.h"

#include "markup/flashconverter.h"
#include "markup/uberwriteable.h"

namespace XMLForm {
namespace {
// Emptied, not freed, between lines. GUI thread only, like every save.
QString& LineBuffer()
{
    static QString line;
    line.resize(0);
    return line;
}
} // namespace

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

QString EmptyTag(const QString& name, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLEmptyTagFromStrings(name, attributes);
}

void WriteRegion(UberWriteable& writer, const QString& name, const QString& content, const Attributes& attributes)
{
    QString& line = LineBuffer();
    XMLToolbox::AppendXMLTagRegionFromStrings(line, name, content, attributes);
    writer.WriteLine(line);
}

void WriteStartTag(UberWriteable& writer, const QString& name, const Attributes& attributes, bool endLine)
{
    QString& line = LineBuffer();
    XMLToolbox::AppendXMLTagFromStrings(line, name, attributes);
    if (endLine)
        writer.WriteLine(line);
    else
        writer.Write(line);
}

void WriteEndTag(UberWriteable& writer, const QString& name)
{
    QString& line = LineBuffer();
    XMLToolbox::AppendXMLEndTag(line, name);
    writer.WriteLine(line);
}

} // namespace XMLForm
