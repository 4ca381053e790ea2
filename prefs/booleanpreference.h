#pragma once

#include "prefs/preferencenoencoding.h"

// True or false, written raw as "true" or "false".
class BooleanPreference : public PreferenceNoEncoding
{
public:
    using PreferenceNoEncoding::PreferenceNoEncoding;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
