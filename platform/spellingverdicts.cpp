#include "platform/spellingverdicts.h"

#include <QFileInfo>

namespace {

constexpr qint64 kListLookInterval = 500; // milliseconds
// Enough for the distinct words of any quiz; a text of random letters cannot grow it unbounded.
constexpr std::size_t kMostVerdicts = 200'000;

QList<QDateTime> ModificationTimes(const QStringList& files)
{
    QList<QDateTime> times;
    for (const QString& file : files)
        times.append(QFileInfo(file).lastModified());
    return times;
}

} // namespace

void SpellingVerdicts::Reset(const QStringList& personalLists)
{
    mVerdicts.clear();
    mLists = personalLists;
    mListTimes = ModificationTimes(mLists);
    mSinceListsRead.start();
}

std::optional<bool> SpellingVerdicts::Find(QStringView word)
{
    if (ListsChanged())
        mVerdicts.clear();
    const auto found = mVerdicts.find(Key(word));
    if (found == mVerdicts.end())
        return std::nullopt;
    return found->second;
}

void SpellingVerdicts::Remember(QStringView word, bool correct)
{
    if (mVerdicts.size() >= kMostVerdicts)
        mVerdicts.clear();
    mVerdicts.emplace(Key(word), correct);
}

bool SpellingVerdicts::ListsChanged()
{
    if (mSinceListsRead.isValid() && mSinceListsRead.elapsed() < kListLookInterval)
        return false;
    mSinceListsRead.start();
    QList<QDateTime> times = ModificationTimes(mLists);
    if (times == mListTimes)
        return false;
    mListTimes = std::move(times);
    return true;
}
