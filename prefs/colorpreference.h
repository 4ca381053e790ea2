#pragma once

#include "prefs/preferencenoencoding.h"

// An RGB colour, written raw as "#RRGGBB".
class ColorPreference : public PreferenceNoEncoding
{
public:
    using PreferenceNoEncoding::PreferenceNoEncoding;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
