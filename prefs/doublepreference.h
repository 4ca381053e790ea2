#pragma once

#include "prefs/preference.h"

// A double, written as the shortest text that reads back to it.
class DoublePreference : public Preference
{
public:
    using Preference::Preference;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
