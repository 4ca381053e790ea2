#pragma once

#include "prefs/preference.h"

// A text value, escaped in its block.
class StringPreference : public Preference
{
public:
    using Preference::Preference;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
