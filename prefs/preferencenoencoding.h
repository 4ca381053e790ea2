#pragma once

#include "prefs/preference.h"

// Base of the kinds whose value texts never hold markup: they are written and read raw.
class PreferenceNoEncoding : public Preference
{
public:
    using Preference::Preference;

protected:
    QString VirtualXMLEncode(const QString& text) const override;
    QString VirtualXMLDecode(const QString& text) const override;
};
