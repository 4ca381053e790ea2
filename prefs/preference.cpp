#include "prefs/preference.h"

#include "foundation/appinfo.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The Value element search of a block: first match, any letter case, "[^<>]" spans line ends.
const QRegularExpression& ValuePattern()
{
    static const QRegularExpression pattern(u"<Value>([^<>]*)</Value>"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

Preference::Preference(const QString& key, const QVariant& value)
    : pKey(key)
    , pValue(value)
{
}

QString Preference::Key() const
{
    return pKey;
}

QVariant Preference::Value() const
{
    return pValue;
}

QString Preference::XML() const
{
    const QString eol = AppInfo::EndOfLine();
    return u"<Pref type=\""_s + Event_GetType() + u"\">"_s + eol
        + u"<Key>"_s + XMLEncode(Key()) + u"</Key>"_s + eol
        + u"<Value>"_s + VirtualXMLEncode(Event_ValueToString(Value())) + u"</Value>"_s + eol
        + u"</Pref>"_s;
}

void Preference::SetXML(const QString& text)
{
    const QRegularExpressionMatch key = KeyElementPattern().match(text);
    if (!key.hasMatch())
        return;
    pKey = XMLDecode(key.captured(1));
    const QRegularExpressionMatch value = ValuePattern().match(text);
    if (value.hasMatch())
        pValue = Event_StringToValue(VirtualXMLDecode(value.captured(1)));
}

QString Preference::XMLEncode(const QString& text)
{
    QString result = text;
    result.replace(u"&"_s, u"&amp;"_s);
    result.replace(u">"_s, u"&gt;"_s);
    result.replace(u"<"_s, u"&lt;"_s);
    return result;
}

QString Preference::XMLDecode(const QString& text)
{
    QString result = text;
    result.replace(u"&lt;"_s, u"<"_s);
    result.replace(u"&gt;"_s, u">"_s);
    result.replace(u"&amp;"_s, u"&"_s);
    return result;
}

const QRegularExpression& Preference::KeyElementPattern()
{
    static const QRegularExpression pattern(u"<Key>([^<>]*)</Key>"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString Preference::VirtualXMLEncode(const QString& text) const
{
    return XMLEncode(text);
}

QString Preference::VirtualXMLDecode(const QString& text) const
{
    return XMLDecode(text);
}

QString Preference::Event_ValueToString(const QVariant&) const
{
    return {};
}

QString Preference::Event_GetType() const
{
    return {};
}

QVariant Preference::Event_StringToValue(const QString&) const
{
    return {};
}
