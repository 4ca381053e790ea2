#include "prefs/data.h"

#include "foundation/textnumber.h"

#include "prefs/datalistener.h"
#include "prefs/preferences.h"
#include "prefs/valuedispatch.h"

#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

Data::Data(const QString& name)
    : mDataStore(std::make_unique<Preferences>())
    , mName(name)
{
}

Data::~Data() = default;

void Data::Set(const QString& key, bool suppressNotify, const QVariant& value)
{
    if (ValueConvert::IsNil(value))
        return;
    SetInStore(*mDataStore, key, suppressNotify, value);
}

void Data::SetDefault(const QString& key, const QVariant& value)
{
    // An empty key is one broken contract: told once, not again by the Set that follows.
    if (!RequireNonEmptyKey(key))
        return;
    if (!HasKey(key))
        Set(key, false, value);
}

bool Data::GetBool(const QString& key, bool defaultValue, bool) const
{
    return ValueConvert::ToBoolean(Get(key, defaultValue));
}

QColor Data::GetColor(const QString& key, const QColor& defaultValue, bool) const
{
    return ValueConvert::ToColor(Get(key, defaultValue));
}

QDateTime Data::GetDate(const QString& key, const QDateTime& defaultValue, bool) const
{
    const QDateTime fallback = defaultValue.isValid() ? defaultValue : QDateTime::currentDateTime();
    return ValueConvert::ToDate(Get(key, fallback));
}

FolderItem Data::GetFolderItem(const QString& key, const FolderItem& defaultValue, bool) const
{
    return ValueConvert::ToFolderItem(Get(key, QVariant::fromValue(defaultValue)));
}

double Data::GetDouble(const QString& key, double defaultValue, bool) const
{
    return ValueConvert::ToDouble(Get(key, defaultValue));
}

int Data::GetInteger(const QString& key, int defaultValue, bool) const
{
    return ValueConvert::ToInteger(Get(key, defaultValue));
}

QString Data::GetString(const QString& key, const QString& defaultValue, bool) const
{
    return ValueConvert::ToText(Get(key, defaultValue));
}

Dictionary Data::GetDictionary(const QString& key, const Dictionary& defaultValue, bool) const
{
    return ValueConvert::ToDictionary(Get(key, defaultValue));
}

QVariant Data::GetVariant(const QString& key, const QVariant& defaultValue, bool) const
{
    return Get(key, defaultValue);
}

bool Data::HasKey(const QString& key) const
{
    return mDataStore && mDataStore->HasKey(key);
}

void Data::RemoveKey(const QString& key)
{
    if (HasKey(key))
        mDataStore->Remove(key);
}

void Data::SetArray(const QString& key, int index, bool suppressNotify, const QVariant& value)
{
    if (!RequireNonEmptyKey(key))
        return;
    const QVariant oldValue = Get(key, QVariant());
    QString text = ValueConvert::ToText(value);
    if (index != 0)
        text = GetString(key, QString(), false) + u":"_s + text;
    Set(key, true, text);
    if (!suppressNotify)
        DataChanged(key, oldValue, text);
}

QString Data::GetArrayString(const QString& key, int index, bool fromPrior) const
{
    if (index < 0)
        return {};
    const QStringList elements = GetString(key, QString(), fromPrior).split(u':');
    return index < elements.size() ? elements.at(index) : QString();
}

int Data::GetArrayInteger(const QString& key, int index, bool fromPrior) const
{
    return ValueConvert::TextToInteger(GetArrayString(key, index, fromPrior));
}

bool Data::GetArrayBoolean(const QString& key, int index, bool fromPrior) const
{
    return GetArrayString(key, index, fromPrior).compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

double Data::GetArrayDouble(const QString& key, int index, bool fromPrior) const
{
    return TextNumber::Val(GetArrayString(key, index, fromPrior));
}

void Data::AddDataListener(DataListener* listener)
{
    if (listener)
        mDataListeners.append(listener);
}

void Data::RemoveDataListener(DataListener* listener)
{
    if (listener)
        mDataListeners.removeOne(listener);
}

void Data::MoveDataListenersTo(Data& other)
{
    if (&other == this)
        return;
    const QList<DataListener*> listeners = std::exchange(mDataListeners, {});
    for (DataListener* listener : listeners)
        other.AddDataListener(listener);
}

void Data::SynchronizeListeners()
{
    for (qsizetype i = 0; i < mDataListeners.size(); ++i) {
        DataListener* listener = mDataListeners[i];
        // The entries as they stand when this listener's turn begins.
        const Preferences::PrefMap entries = mDataStore->GetDictionary();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            listener->DataChanged(this, it.key(), QVariant(), it.value()->Value());
    }
}

QString Data::GetName() const
{
    return mName;
}

QString Data::GetXML() const
{
    return mDataStore ? mDataStore->XML(false, true, mName) : QString();
}

void Data::SetXML(const QString& xml)
{
    mDataStore->SetXML(xml);
}

void Data::DataChanged(const QString& key, const QVariant& oldValue, const QVariant& newValue)
{
    // Walked by index with the length read again before each call: a listener may add,
    // remove or change the store from inside its call, and a nested change is told to
    // everyone, both passes, before this pass goes on.
    for (qsizetype i = 0; i < mDataListeners.size(); ++i)
        mDataListeners[i]->DataChanged(this, key, oldValue, newValue);
    for (qsizetype i = 0; i < mDataListeners.size(); ++i)
        mDataListeners[i]->AllListenersNotifiedOfChange();
}

QVariant Data::Get(const QString& key, const QVariant& defaultValue) const
{
    if (!mDataStore || !mDataStore->HasKey(key))
        return defaultValue;
    return mDataStore->Value(key);
}

void Data::SetInStore(Preferences& store, const QString& key, bool suppressNotify, const QVariant& value)
{
    if (!RequireNonEmptyKey(key))
        return;
    const QVariant oldValue = store.HasKey(key) ? store.Value(key) : QVariant();
    if (StoreValueByKind(store, key, value) && !suppressNotify)
        DataChanged(key, oldValue, value);
}
