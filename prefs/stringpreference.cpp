#include "prefs/stringpreference.h"

#include "prefs/valueconvert.h"

QString StringPreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::ToText(value);
}

QString StringPreference::Event_GetType() const
{
    return QStringLiteral("String");
}

QVariant StringPreference::Event_StringToValue(const QString& text) const
{
    return QVariant(text);
}
