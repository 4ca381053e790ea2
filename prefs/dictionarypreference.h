#pragma once

#include "prefs/preference.h"

// A whole dictionary. Its value text is the Pref blocks of its entries, each keeping its
// own kind, escaped once more inside the outer block; dictionaries may nest.
class DictionaryPreference : public Preference
{
public:
    using Preference::Preference;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    // The empty text gives nil, or an empty dictionary for an entry of another
    // dictionary; nesting deeper than kMaxNesting gives nil.
    QVariant Event_StringToValue(const QString& text) const override;

private:
    static constexpr int kMaxNesting = 32;
};
