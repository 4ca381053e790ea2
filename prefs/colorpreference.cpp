#include "prefs/colorpreference.h"

#include "prefs/valueconvert.h"

QString ColorPreference::Event_ValueToString(const QVariant& value) const
{
    return ValueConvert::ColorToText(ValueConvert::ToColor(value));
}

QString ColorPreference::Event_GetType() const
{
    return QStringLiteral("Color");
}

QVariant ColorPreference::Event_StringToValue(const QString& text) const
{
    return ValueConvert::TextToColor(text);
}
