#pragma once

#include "prefs/preferencenoencoding.h"

// A signed 32-bit integer, written raw in decimal.
class IntegerPreference : public PreferenceNoEncoding
{
public:
    using PreferenceNoEncoding::PreferenceNoEncoding;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
