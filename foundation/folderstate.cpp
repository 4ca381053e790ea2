#include "foundation/folderstate.h"

#include "foundation/folderitemextensions.h"
#include "foundation/fileoperations.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

qint64 Nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

FolderState FolderState::Of(const QString& path)
{
    FolderState state;
    if (!path.isEmpty())
        state.Add(path, QString(), 0);
    return state;
}

bool FolderState::IsFile() const
{
    return mEntries.size() == 1 && mEntries[0].kind == qint64(S_IFREG);
}

bool FolderState::ChangedFrom(const FolderState& was) const
{
    return *this != was && !mUnread.Failed() && !was.mUnread.Failed();
}

QByteArray FolderState::Digest() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const Entry& entry : mEntries)
        out << entry.name << entry.kind << entry.device << entry.inode << entry.size << entry.modified << entry.changed;
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void FolderState::Add(const QString& path, const QString& name, int level)
{
    namespace Ops = FolderItemExtensions::FileOperations;
    struct stat info;
    if (const int error = Ops::LStat(path, info); error != 0) {
        // Gone is no state, and an item gone from a folder since it was listed a change; an item
        // that cannot be read is one, told apart by its error.
        if (error != ENOENT)
            mUnread.RecordReadingFolder(error, Ops::ParentPath(path));
        if (error != ENOENT || level > 0)
            mEntries.append({name, -qint64(error)});
        return;
    }
    Entry entry{name, qint64(info.st_mode & S_IFMT), qint64(info.st_dev), qint64(info.st_ino)};
    // A folder changes with what is in it, listed below. Its own times also change when it is
    // renamed into place, which is not a change of what it holds; so does the change time of a
    // file or link that is itself the item, which a replace swaps aside.
    if (!S_ISDIR(info.st_mode)) {
        entry.size = qint64(info.st_size);
        entry.modified = Nanoseconds(info.st_mtim);
        if (level > 0)
            entry.changed = Nanoseconds(info.st_ctim);
    }
    mEntries.append(entry);
    if (!S_ISDIR(info.st_mode) || level + 1 >= FolderItemExtensions::kNestingLimit)
        return;
    QStringList names;
    const int error = Ops::FailedByHook(FolderItemExtensions::FileOperation::ReadState, path)
                          ? errno
                          : Ops::ListChildren(path, names);
    if (error != 0) {
        mUnread.RecordReadingFolder(error, path);
        mEntries.append({name + u"/", -qint64(error)});
    }
    for (const QString& child : names)
        Add(Ops::ChildPath(path, child), name.isEmpty() ? child : name + u'/' + child, level + 1);
}
