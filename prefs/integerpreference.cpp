#include "prefs/integerpreference.h"

#include "prefs/valueconvert.h"

QString IntegerPreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::IntegerToText(ValueConvert::ToInteger(value));
}

QString IntegerPreference::Event_GetType() const
{
    return QStringLiteral("Integer");
}

QVariant IntegerPreference::Event_StringToValue(const QString& text) const
{
    return ValueConvert::IntegerFromText(text);
}
