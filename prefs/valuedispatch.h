#pragma once

#include <QString>
#include <QVariant>

class Preferences;

// Keeps a value in a store with the typed setter of its kind: integer, double, date, text,
// boolean, colour, FolderItem, Dictionary; a Preference is kept as its own value.
// Returns false, after the assertion box, for a value of any other kind or class, and
// false for nil; nothing is stored then.
bool StoreValueByKind(Preferences& store, const QString& key, const QVariant& value);

// The stores' contract on keys, checked once at the top of an operation that would
// otherwise check it at every step: shows the internal-error box for an empty key.
bool RequireNonEmptyKey(const QString& key);
