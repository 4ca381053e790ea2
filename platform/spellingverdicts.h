#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The verdicts of one dictionary on the words asked so far. Enchant reads the state of its
// personal word lists from disk at every word, and a long text asks for the same few words
// over and over; the verdicts are void once a personal list changes (a word learned or
// forgotten, by this program or another), which is looked at no more than twice a second.
class SpellingVerdicts
{
public:
    // Forgets every verdict; personalLists are the files whose change makes verdicts void.
    void Reset(const QStringList& personalLists);
    // The verdict given on the word, if any.
    std::optional<bool> Find(QStringView word);
    void Remember(QStringView word, bool correct);

private:
    // Hashed as std::u16string_view: Qt's hash of short strings costs several times more.
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>{}(word); }
    };
    static std::u16string_view Key(QStringView word) { return {word.utf16(), std::size_t(word.size())}; }
    bool ListsChanged();

    std::unordered_map<std::u16string, bool, Hash, std::equal_to<>> mVerdicts;
    QStringList mLists;
    QList<QDateTime> mListTimes;
    QElapsedTimer mSinceListsRead;
};
