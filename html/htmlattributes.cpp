#include "html/htmlattributes.h"

void HTMLAttributes::Set(const QString& name, const QString& value)
{
    const QString key = name.toLower();
    const auto found = mIndex.constFind(key);
    if (found != mIndex.constEnd()) {
        mEntries[*found].second = value;
        return;
    }
    mIndex.insert(key, mEntries.size());
    mEntries.append({name, value});
}

bool HTMLAttributes::Contains(const QString& name) const
{
    return mIndex.contains(name.toLower());
}

QString HTMLAttributes::Value(const QString& name, const QString& def) const
{
    const auto found = mIndex.constFind(name.toLower());
    return found != mIndex.constEnd() ? mEntries[*found].second : def;
}
