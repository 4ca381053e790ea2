#include "prefs/preference.h"

#include "foundation/appinfo.h"

using namespace Qt::StringLiterals;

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

void Preference::SetXML(QStringView text)
{
    const ElementText key = FindElementText(text, u"Key");
    if (!key.Found())
        return;
    pKey = XMLDecode(text.sliced(key.start, key.end - key.start).toString());
    const ElementText value = FindElementText(text, u"Value");
    if (value.Found())
        pValue = Event_StringToValue(VirtualXMLDecode(text.sliced(value.start, value.end - value.start).toString()));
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

qsizetype Preference::IndexOfMarkup(QStringView text, QStringView needle, qsizetype from)
{
    const QChar first = needle.front();
    if (first.toLower() != first.toUpper())
        return text.indexOf(needle, from, Qt::CaseInsensitive);
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (text.sliced(at).startsWith(needle, Qt::CaseInsensitive))
            return at;
    }
    return -1;
}

Preference::ElementText Preference::FindElementText(QStringView text, QStringView name, qsizetype from)
{
    const QString open = u"<"_s.append(name).append(u'>');
    const QString close = u"</"_s.append(name).append(u'>');
    for (;;) {
        const qsizetype at = IndexOfMarkup(text, open, from);
        if (at < 0)
            return {};
        const qsizetype start = at + open.size();
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'<' && text.at(end) != u'>')
            ++end;
        if (text.sliced(end).startsWith(close, Qt::CaseInsensitive))
            return {at, start, end};
        // No element can start between here and the "<" or ">" that ended the text.
        from = end;
    }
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
