#include "model/xmlform.h"

#include "markup/flashconverter.h"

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

QString Region(const QString& name, const QString& content, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLTagRegionFromStrings(name, content, attributes);
}

QString StartTag(const QString& name, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLTagFromStrings(name, attributes);
}

QString EmptyTag(const QString& name, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLEmptyTagFromStrings(name, attributes);
}

QString EndTag(const QString& name)
{
    return XMLToolbox::MakeXMLEndTag(name);
}

} // namespace XMLForm
