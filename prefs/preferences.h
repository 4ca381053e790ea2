#pragma once

#include "prefs/preference.h"
#include "prefs/valueconvert.h"

#include <QMap>
#include <QString>
#include <QVariant>

// A typed key/value store: one Preference per key, kept in key order (case-sensitive),
// with its XML form made of Pref blocks. Broken contracts (an empty key, a nil date, a
// key without an entry) show the internal-error box with the contract's message and
// change nothing.
class Preferences
{
public:
    using PrefMap = QMap<QString, PreferencePtr>;

    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value of the key's preference; nil when the key has no entry (ask HasKey first).
    QVariant Value(const QString& key) const;
    int Count() const;
    bool HasKey(const QString& key) const;
    void Remove(const QString& key);

    // Reads every readable Pref block of the text; keys that the text lacks stay.
    void SetXML(const QString& text);
    // XML(includeHeader) is XML(includeHeader, includeHeader, "Preferences").
    QString XML(bool includeHeader) const;
    // Optional declaration, optional root element, then each block and a line end;
    // no line end after the closing root tag.
    QString XML(bool header, bool wrap, const QString& rootName) const;

    // Typed setters: replace whatever the key held. They return false when they refused
    // the value (empty key, nil date); then nothing is stored.
    bool SetValue(const QString& key, const QString& value);
    bool SetValue(const QString& key, int value);
    bool SetValue(const QString& key, double value);
    bool SetValue(const QString& key, bool value);
    bool SetValue(const QString& key, const QDateTime& value);
    bool SetValue(const QString& key, const QColor& value);
    bool SetValue(const QString& key, const FolderItem& value);
    bool SetValue(const QString& key, const Dictionary& value);
    bool SetValue(const QString& key, const char*) = delete;

    // Each key with its preference's value; the values are copies.
    Dictionary CloneDictionary() const;
    // The store's own map (not a copy).
    const PrefMap& GetDictionary() const;

protected:
    // A new, empty preference for a kind name (any letter case), or null.
    PreferencePtr NewPreference(const QString& kindName) const;

    bool Require(bool condition, const QString& message) const;
    bool Ensure(bool condition, const QString& message) const;
    // Same file or folder: both missing, or the same absolute path.
    static bool Equals(const QVariant& a, const QVariant& b);

private:
    bool RequireKey(const QString& key) const;
    bool RequireEntry(const QString& key) const;
    bool Store(const QString& key, PreferencePtr preference, const QVariant& passed);

    PrefMap mPrefMap;
};
