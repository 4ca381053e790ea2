#include "prefs/booleanpreference.h"

#include "prefs/valueconvert.h"

QString BooleanPreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::BooleanToText(ValueConvert::ToBoolean(value));
}

QString BooleanPreference::Event_GetType() const
{
    return QStringLiteral("Boolean");
}

QVariant BooleanPreference::Event_StringToValue(const QString& text) const
{
    return ValueConvert::BooleanFromText(text);
}
