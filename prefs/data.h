#pragma once

#include "prefs/valueconvert.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class DataListener;
class Preferences;

// A named, observable key/value store of typed values, with an XML form: one Pref block
// per key under a root element named after the store. Keys are case-sensitive; the empty
// text is a value. Listeners are not owned and must be removed before they go.
class Data
{
public:
    explicit Data(const QString& name);
    virtual ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    // Stores the value (nil changes nothing) and, unless suppressNotify, tells every
    // listener. A value of a kind that the store refuses is neither stored nor announced.
    virtual void Set(const QString& key, bool suppressNotify, const QVariant& value);
    // Set(key, false, value) only when the key is absent.
    virtual void SetDefault(const QString& key, const QVariant& value);

    // The stored value converted to the getter's type, or the default when the key is
    // absent. fromPrior has no effect: a data store keeps no prior values.
    virtual bool GetBool(const QString& key, bool defaultValue, bool fromPrior = false) const;
    virtual QColor GetColor(const QString& key, const QColor& defaultValue, bool fromPrior = false) const;
    // An invalid default stands for the current date and time.
    virtual QDateTime GetDate(const QString& key, const QDateTime& defaultValue = QDateTime(), bool fromPrior = false) const;
    virtual FolderItem GetFolderItem(const QString& key, const FolderItem& defaultValue = FolderItem(), bool fromPrior = false) const;
    virtual double GetDouble(const QString& key, double defaultValue, bool fromPrior = false) const;
    virtual int GetInteger(const QString& key, int defaultValue, bool fromPrior = false) const;
    virtual QString GetString(const QString& key, const QString& defaultValue, bool fromPrior = false) const;
    virtual Dictionary GetDictionary(const QString& key, const Dictionary& defaultValue = Dictionary(), bool fromPrior = false) const;
    virtual QVariant GetVariant(const QString& key, const QVariant& defaultValue, bool fromPrior = false) const;
    virtual bool HasKey(const QString& key) const;
    // Removes the key when present; nobody is told.
    virtual void RemoveKey(const QString& key);

    // A key's text as a list of elements joined by ":" (elements are not escaped).
    // Index 0 starts the list afresh with the value; any other index appends it.
    virtual void SetArray(const QString& key, int index, bool suppressNotify, const QVariant& value);
    // The element at index (from 0), or the empty text when there is none.
    virtual QString GetArrayString(const QString& key, int index, bool fromPrior = false) const;
    virtual int GetArrayInteger(const QString& key, int index, bool fromPrior = false) const;
    virtual bool GetArrayBoolean(const QString& key, int index, bool fromPrior = false) const;
    virtual double GetArrayDouble(const QString& key, int index, bool fromPrior = false) const;

    // Null listeners are ignored; a listener added twice is told twice; removing takes
    // out the first occurrence.
    virtual void AddDataListener(DataListener* listener);
    virtual void RemoveDataListener(DataListener* listener);
    // Hands every listener, in order, to another store (which appends them); this store
    // keeps none. A window that replaces its quiz moves its listeners to the new settings.
    void MoveDataListenersTo(Data& other);
    // Replays every stored value to every listener as a new key (old value nil), the
    // first listener all keys first; no second pass.
    virtual void SynchronizeListeners();
    virtual QString GetName() const;

protected:
    // The root element named after the store, each block and a line end, the end tag.
    virtual QString GetXML() const;
    // Reads every readable Pref block of the text; other keys stay; nobody is told.
    virtual void SetXML(const QString& xml);
    // Tells every listener of one change, in two passes.
    virtual void DataChanged(const QString& key, const QVariant& oldValue, const QVariant& newValue);

private:
    QVariant Get(const QString& key, const QVariant& defaultValue) const;
    void SetInStore(Preferences& store, const QString& key, bool suppressNotify, const QVariant& value);

    std::unique_ptr<Preferences> mDataStore;
    QList<DataListener*> mDataListeners;
    QString mName;
};
