#include "prefs/preferences.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "prefs/booleanpreference.h"
#include "prefs/colorpreference.h"
#include "prefs/datepreference.h"
#include "prefs/dictionarypreference.h"
#include "prefs/doublepreference.h"
#include "prefs/folderitempreference.h"
#include "prefs/integerpreference.h"
#include "prefs/stringpreference.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QString kBlockStart = u"<Pref type=\""_s;
const QString kTypeEnd = u"\">"_s;
const QString kBlockEnd = u"</Pref>"_s;

// The next occurrence of a fixed text at or after a position, remembered so that a
// forward walk over the text searches each stretch of it once.
class ForwardFinder
{
public:
    ForwardFinder(const QString& text, const QString& needle)
        : mText(text), mNeedle(needle) {}

    qsizetype From(qsizetype from)
    {
        if (mSearched && mSearchedFrom <= from && (mFound < 0 || mFound >= from))
            return mFound;
        mSearched = true;
        mSearchedFrom = from;
        mFound = Preference::IndexOfMarkup(mText, mNeedle, from);
        return mFound;
    }

private:
    const QString& mText;
    const QString mNeedle;
    bool mSearched = false;
    qsizetype mSearchedFrom = 0;
    qsizetype mFound = -1;
};

// The same for the Key element of a block.
class KeyFinder
{
public:
    explicit KeyFinder(const QString& text) : mText(text) {}

    const Preference::ElementText& From(qsizetype from)
    {
        if (!mSearched || mSearchedFrom > from || (mFound.Found() && mFound.at < from)) {
            mSearched = true;
            mSearchedFrom = from;
            mFound = Preference::FindElementText(mText, u"Key", from);
        }
        return mFound;
    }

private:
    const QString& mText;
    bool mSearched = false;
    qsizetype mSearchedFrom = 0;
    Preference::ElementText mFound;
};

constexpr qsizetype kLongestKindName = 16;

} // namespace

QVariant Preferences::Value(const QString& key) const
{
    if (!RequireKey(key) || !RequireEntry(key))
        return {};
    return mPrefMap.value(key)->Value();
}

int Preferences::Count() const
{
    const int count = int(mPrefMap.size());
    Ensure(count >= 0, u"Count must be nonnegative"_s);
    return count;
}

bool Preferences::HasKey(const QString& key) const
{
    return RequireKey(key) && mPrefMap.contains(key);
}

void Preferences::Remove(const QString& key)
{
    if (RequireKey(key) && RequireEntry(key))
        mPrefMap.remove(key);
}

void Preferences::SetXML(const QString& text)
{
    // A block runs from "<Pref type=\"" through the first "\">" after at least one
    // character of kind name, then through the first "</Pref>" after at least one
    // character of content. A block that cannot be read is passed by one character, so
    // the search goes on with the next block start after its first character; the
    // finders keep every search moving forward, so damaged text costs no more than
    // well-formed text of its length.
    ForwardFinder starts(text, kBlockStart);
    ForwardFinder typeEnds(text, kTypeEnd);
    ForwardFinder blockEnds(text, kBlockEnd);
    KeyFinder keys(text);
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype start = starts.From(position);
        if (start < 0)
            return;
        const qsizetype kindStart = start + kBlockStart.size();
        const qsizetype typeEnd = typeEnds.From(kindStart + 1);
        if (typeEnd < 0)
            return;
        const qsizetype blockEnd = blockEnds.From(typeEnd + kTypeEnd.size() + 1);
        if (blockEnd < 0)
            return;
        const qsizetype matchEnd = blockEnd + kBlockEnd.size();

        const Preference::ElementText& key = keys.From(start);
        const bool hasKey = key.Found() && key.at < blockEnd && key.end > key.start;
        PreferencePtr preference = hasKey && typeEnd - kindStart <= kLongestKindName
            ? NewPreference(text.mid(kindStart, typeEnd - kindStart))
            : nullptr;
        if (preference)
            preference->SetXML(QStringView(text).sliced(start, matchEnd - start));
        if (!preference || preference->Key().isEmpty()) {
            position = start + 1;
            continue;
        }
        // Written stores list their keys in order, so the end is nearly always the place.
        mPrefMap.insert(mPrefMap.cend(), preference->Key(), preference);
        position = matchEnd;
    }
}

QString Preferences::XML(bool includeHeader) const
{
    return XML(includeHeader, includeHeader, u"Preferences"_s);
}

QString Preferences::XML(bool header, bool wrap, const QString& rootName) const
{
    const QString eol = AppInfo::EndOfLine();
    QString text;
    if (header)
        text += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + eol;
    if (wrap)
        text += u"<"_s + rootName + u">"_s + eol;
    for (const PreferencePtr& preference : mPrefMap)
        text += preference->XML() + eol;
    if (wrap)
        text += u"</"_s + rootName + u">"_s;
    return text;
}

bool Preferences::SetValue(const QString& key, const QString& value)
{
    return Store(key, std::make_shared<StringPreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, int value)
{
    return Store(key, std::make_shared<IntegerPreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, double value)
{
    return Store(key, std::make_shared<DoublePreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, bool value)
{
    return Store(key, std::make_shared<BooleanPreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, const QDateTime& value)
{
    if (!RequireKey(key) || !Require(value.isValid(), u"Date value must be non-nil."_s))
        return false;
    return Store(key, std::make_shared<DatePreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, const QColor& value)
{
    return Store(key, std::make_shared<ColorPreference>(key, QVariant(value)), QVariant(value));
}

bool Preferences::SetValue(const QString& key, const FolderItem& value)
{
    const QVariant passed = QVariant::fromValue(value);
    return Store(key, std::make_shared<FolderItemPreference>(key, passed), passed);
}

bool Preferences::SetValue(const QString& key, const Dictionary& value)
{
    return Store(key, std::make_shared<DictionaryPreference>(key, QVariant(value)), QVariant());
}

Dictionary Preferences::CloneDictionary() const
{
    Dictionary clone;
    for (auto it = mPrefMap.cbegin(); it != mPrefMap.cend(); ++it)
        clone.insert(it.key(), it.value()->Value());
    return clone;
}

const Preferences::PrefMap& Preferences::GetDictionary() const
{
    return mPrefMap;
}

PreferencePtr Preferences::NewPreference(const QString& kindName) const
{
    auto is = [&kindName](QStringView name) { return kindName.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(u"String"))
        return std::make_shared<StringPreference>();
    if (is(u"Integer"))
        return std::make_shared<IntegerPreference>();
    if (is(u"Double"))
        return std::make_shared<DoublePreference>();
    if (is(u"Date"))
        return std::make_shared<DatePreference>();
    if (is(u"Boolean"))
        return std::make_shared<BooleanPreference>();
    if (is(u"Color"))
        return std::make_shared<ColorPreference>();
    if (is(u"FolderItem"))
        return std::make_shared<FolderItemPreference>();
    if (is(u"Dictionary"))
        return std::make_shared<DictionaryPreference>();
    return nullptr;
}

bool Preferences::Require(bool condition, const QString& message) const
{
    return Globals::Assert(condition, u"A precondition was violated; "_s + message);
}

bool Preferences::Ensure(bool condition, const QString& message) const
{
    return Globals::Assert(condition, u"A postcondition was violated; "_s + message);
}

bool Preferences::Equals(const QVariant& a, const QVariant& b)
{
    const bool aNil = ValueConvert::IsNil(a);
    const bool bNil = ValueConvert::IsNil(b);
    if (aNil || bNil)
        return aNil && bNil;
    return QDir::cleanPath(ValueConvert::ToFolderItem(a).absoluteFilePath())
        == QDir::cleanPath(ValueConvert::ToFolderItem(b).absoluteFilePath());
}

bool Preferences::RequireKey(const QString& key) const
{
    return Require(!key.isEmpty(), u"Key must be nonnull."_s);
}

bool Preferences::RequireEntry(const QString& key) const
{
    return Globals::Assert(mPrefMap.contains(key), u"The preference store has no entry for the key "_s + key);
}

bool Preferences::Store(const QString& key, PreferencePtr preference, const QVariant& passed)
{
    if (!RequireKey(key))
        return false;
    mPrefMap.insert(key, std::move(preference));
    if (!passed.isValid())
        return true;  // dictionaries are not checked
    const QVariant stored = mPrefMap.value(key)->Value();
    const bool readsBack = ValueConvert::KindOf(passed) == ValueConvert::Kind::FolderItem
        ? Equals(stored, passed)
        : ValueConvert::SameValue(stored, passed);
    Ensure(readsBack, u"Value should return what it was passed."_s);
    return true;
}
