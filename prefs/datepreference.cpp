#include "prefs/datepreference.h"

#include "prefs/valueconvert.h"

QString DatePreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::DateToText(ValueConvert::ToDate(value));
}

QString DatePreference::Event_GetType() const
{
    return QStringLiteral("Date");
}

QVariant DatePreference::Event_StringToValue(const QString& text) const
{
    return ValueConvert::TextToDate(text);
}
