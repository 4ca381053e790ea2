#include "model/xmlform.h"

#include "markup/flashconverter.h"
#include "markup/xmltoolbox.h"

namespace XMLForm {
namespace {
QVariantList Flat(const Attributes& attributes)
{
    QVariantList flat;
    flat.reserve(qsizetype(attributes.size()) * 2);
    for (const auto& [name, value] : attributes) {
        flat.append(name);
        flat.append(value);
    }
    return flat;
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

QString Region(const QString& name, const QString& content, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLTagRegionCore(name, content, Flat(attributes));
}

QString StartTag(const QString& name, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLTagCore(name, Flat(attributes));
}

QString EmptyTag(const QString& name, const Attributes& attributes)
{
    return XMLToolbox::MakeXMLEmptyTagCore(name, Flat(attributes));
}

QString EndTag(const QString& name)
{
    return XMLToolbox::MakeXMLEndTag(name);
}

} // namespace XMLForm
