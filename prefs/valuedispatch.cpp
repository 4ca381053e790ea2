#include "prefs/valuedispatch.h"

#include "foundation/globals.h"
#include "prefs/preference.h"
#include "prefs/preferences.h"
#include "prefs/valueconvert.h"

using namespace Qt::StringLiterals;
using ValueConvert::Kind;

bool StoreValueByKind(Preferences& store, const QString& key, const QVariant& value)
{
    switch (ValueConvert::KindOf(value)) {
    case Kind::Nil: return false;
    case Kind::Integer: return store.SetValue(key, value.toInt());
    case Kind::Double: return store.SetValue(key, value.toDouble());
    case Kind::Date: return store.SetValue(key, value.toDateTime());
    case Kind::Text: return store.SetValue(key, value.toString());
    case Kind::Boolean: return store.SetValue(key, value.toBool());
    case Kind::Color: return store.SetValue(key, value.value<QColor>());
    case Kind::FolderItem: return store.SetValue(key, value.value<FolderItem>());
    case Kind::Dictionary: return store.SetValue(key, value.toMap());
    case Kind::Preference: return StoreValueByKind(store, key, value.value<PreferencePtr>()->Value());
    case Kind::Object:
        Globals::Assert(false, u"Prefs doesn't recognize this type of object"_s);
        return false;
    case Kind::Unknown:
        Globals::Assert(false, u"Prefs-Set Unknown Type"_s);
        return false;
    }
    return false;
}

bool RequireNonEmptyKey(const QString& key)
{
    return Globals::Assert(!key.isEmpty(), u"A precondition was violated; Key must be nonnull."_s);
}
