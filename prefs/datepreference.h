#pragma once

#include "prefs/preference.h"

// A date and time, written in ISO 8601 with its UTC offset.
class DatePreference : public Preference
{
public:
    using Preference::Preference;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
