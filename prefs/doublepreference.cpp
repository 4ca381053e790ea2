#include "prefs/doublepreference.h"

#include "prefs/valueconvert.h"

QString DoublePreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::DoubleToText(ValueConvert::ToDouble(value));
}

QString DoublePreference::Event_GetType() const
{
    return QStringLiteral("Double");
}

QVariant DoublePreference::Event_StringToValue(const QString& text) const
{
    return ValueConvert::DoubleFromText(text);
}
