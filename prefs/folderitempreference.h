#pragma once

#include "prefs/preference.h"

// A file or folder. It keeps the item's reference data (its absolute path) as text and
// writes it as Base64 in lines of 76 characters; reading the value gives the item again.
class FolderItemPreference : public Preference
{
public:
    FolderItemPreference() = default;
    // A value that is not a FolderItem keeps empty reference data.
    FolderItemPreference(const QString& key, const QVariant& value);

    // Nil for empty reference data, else the FolderItem that it names.
    QVariant Value() const override;

protected:
    QString Event_ValueToString(const QVariant& value) const override;
    QString Event_GetType() const override;
    QVariant Event_StringToValue(const QString& text) const override;
};
