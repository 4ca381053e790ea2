#include "prefs/dictionarypreference.h"

#include "prefs/preferences.h"
#include "prefs/valueconvert.h"
#include "prefs/valuedispatch.h"

QString DictionaryPreference::Event_ValueToString(const QVariant& value) const
{
    if (ValueConvert::KindOf(value) != ValueConvert::Kind::Dictionary)
        return {};
    QString text;
    const Dictionary dictionary = value.toMap();
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        Preferences entry;
        StoreValueByKind(entry, it.key(), it.value());
        text += entry.XML(false);
    }
    return text;
}

QString DictionaryPreference::Event_GetType() const
{
    return QStringLiteral("Dictionary");
}

QVariant DictionaryPreference::Event_StringToValue(const QString& text) const
{
    // Each nesting level is read by a nested store reader; a damaged file must not
    // be able to drive that recursion without bound.
    static thread_local int nesting = 0;
    // An empty dictionary writes an empty value text. Inside another dictionary it must
    // read back as one, or the next write would leave the entry out.
    if (text.isEmpty())
        return nesting > 0 ? QVariant(Dictionary()) : QVariant();
    if (nesting >= kMaxNesting)
        return {};
    ++nesting;
    Preferences store;
    store.SetXML(text);
    --nesting;
    return QVariant(store.CloneDictionary());
}
