#include "foundation/fileoperations.h"

#include "foundation/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FolderItemExtensions {

namespace {

FileOperationHook& Hook()
{
    static FileOperationHook hook;
    return hook;
}

} // namespace

void SetFileOperationHookForTesting(FileOperationHook hook)
{
    Hook() = std::move(hook);
}

namespace FileOperations {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

int LStat(const QString& item, struct stat& info)
{
    return ::lstat(Native(item).constData(), &info) == 0 ? 0 : errno;
}

bool IsOpenFile(int fd, const QString& item)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && LStat(item, named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

QString ParentPath(const QString& item)
{
    return QFileInfo(QDir::cleanPath(item)).absolutePath();
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

int ListChildren(const QString& folder, QStringList& names)
{
    if (FailedByHook(FileOperation::List, folder))
        return errno;
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir)
        return errno;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    const int error = errno;
    ::closedir(dir);
    names.sort();
    return error;
}

bool FailedByHook(FileOperation operation, const QString& item)
{
    if (!Hook())
        return false;
    const int error = Hook()(operation, item);
    if (error == 0 || (error > 0 && (error & kLostReply)))
        return false;
    errno = error;
    return true;
}

int Lock(int fd, const QString& item, FileOperation operation)
{
    const int answer = Hook() ? Hook()(operation, item) : 0;
    if (answer == kLockSeenOnlyHere)
        return 0;
    if (answer != 0)
        return answer;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

int RemoveOnce(const QString& item, bool isFolder)
{
    if (FailedByHook(FileOperation::Remove, item))
        return CodeFromErrno(errno);
    const QByteArray path = Native(item);
    const int rc = isFolder ? ::rmdir(path.constData()) : ::unlink(path.constData());
    return rc == 0 ? 0 : CodeFromErrno(errno);
}

namespace {

struct stat Identity(const QString& item)
{
    struct stat info;
    if (LStat(item, info) != 0)
        info.st_ino = 0;
    return info;
}

bool SameItem(const struct stat& one, const struct stat& other)
{
    return one.st_ino != 0 && one.st_ino == other.st_ino && one.st_dev == other.st_dev;
}

// The hook's answer to a call that runs (0 where none): the error of a lost reply, which the
// call then returns as having failed, or the error that fails it before it runs (-1).
int HookAnswer(FileOperation operation, const QString& item)
{
    if (!Hook())
        return 0;
    const int answer = Hook()(operation, item);
    if (answer == 0 || (answer > 0 && (answer & kLostReply)))
        return answer & ~kLostReply;
    errno = answer;
    return -1;
}

// A call that answered -1 with errno, but whose items stand where it put them (a network disk
// whose reply was lost), was done: 0. Otherwise -1, with errno as the call answered.
int Answered(int result, int lostReply, bool done)
{
    const int error = result != 0 ? errno : lostReply;
    if (error == 0 || done)
        return 0;
    errno = error;
    return -1;
}

// Runs a rename (swaps: an exchange) of from onto to. Where it answers an error, or the hook a
// lost reply, it was done all the same where the items stand where it puts them: what was at from
// at to, and at from what was at to (nothing, for a rename).
template <typename Call>
int Move(FileOperation operation, const QString& from, const QString& to, bool swaps, Call call)
{
    const int lost = HookAnswer(operation, to);
    if (lost < 0)
        return -1;
    const struct stat first = Identity(from);
    struct stat second{};
    if (swaps)
        second = Identity(to);
    const int result = call();
    if (result == 0 && lost == 0)
        return 0;
    const int error = errno;
    const struct stat left = Identity(from);
    const bool done = SameItem(Identity(to), first) && (swaps ? SameItem(left, second) : left.st_ino == 0);
    errno = error;
    return Answered(result, lost, done);
}

} // namespace

int Rename(const QString& from, const QString& to)
{
    return Move(FileOperation::Rename, from, to, false,
                [&] { return ::rename(Native(from).constData(), Native(to).constData()); });
}

int Exchange(const QString& from, const QString& to)
{
    return Move(FileOperation::Exchange, from, to, true, [&] {
        return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_EXCHANGE);
    });
}

int RenameFolderNoReplace(const QString& from, const QString& to)
{
    const int renamed = Move(FileOperation::Rename, from, to, false, [&] {
        return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_NOREPLACE);
    });
    if (renamed == 0 || !ExchangeUnsupported(errno))
        return renamed;
    // A disk that cannot refuse to replace: the name is taken first by an empty folder of our
    // own, which a folder renamed onto it replaces.
    if (FailedByHook(FileOperation::MakeFolder, to) || ::mkdir(Native(to).constData(), 0700) != 0)
        return -1;
    if (Rename(from, to) == 0)
        return 0;
    const int error = errno;
    ::rmdir(Native(to).constData());
    errno = error;
    return -1;
}

bool ExchangeUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

bool IsWritableFolder(const QString& folder)
{
    if (FailedByHook(FileOperation::CheckWritable, folder))
        return false;
    return ::access(Native(folder).constData(), W_OK | X_OK) == 0;
}

QString FreeSiblingPath(const QString& destination, const QString& prefix, int& error)
{
    const QString start = ChildPath(ParentPath(destination), prefix);
    error = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = start + Globals::IntStr(QRandomGenerator::global()->bounded(1, 1 << 30));
        struct stat info;
        const int found = LStat(candidate, info);
        if (found == ENOENT)
            return candidate;
        if (found != 0) {
            error = found;
            return QString();
        }
    }
    return QString();
}

} // namespace FileOperations

} // namespace FolderItemExtensions
