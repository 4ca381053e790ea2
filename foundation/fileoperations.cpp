/*
 * Runs the system calls that make, open, link, rename and remove items, and checks the disk when a
 * call reports an error, since on a network disk the work may be done although its reply was lost.
 * Run holds that logic: it asks the test hook, makes the call, and on an error lets a check
 * supplied by the operation decide whether the work stands. Those checks compare the item's state
 * or identity with what was noted just before the call. Some functions return the errno itself,
 * others -1 with errno set, and the removals a code from CodeFromErrno, so callers must not mix
 * them up.
 */
#include "foundation/fileoperations.h"

#include "foundation/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FolderItemExtensions {

namespace {

// The one hook of the process, made on first use and empty until a test sets it; while it is
// empty, every operation goes straight to the system.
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

// A link is described itself, not what it leads to, so a link whose target is gone still counts as
// present.
int LStat(const QString& item, struct stat& info)
{
    return ::lstat(Native(item).constData(), &info) == 0 ? 0 : errno;
}

// Device and inode together identify a file. Once another file has been renamed over the name, the
// descriptor still holds the old one and this gives false.
bool IsOpenFile(int fd, const QString& item)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && LStat(item, named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

// The path is cleaned first because of a trailing slash: "/a/b/" would otherwise give "/a/b" as
// its own parent, and now gives "/a".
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
    // readdir gives null both at the end and on a failure; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // These two entries are the folder itself and its parent; a recursive delete or copy that
        // followed them would leave the tree or never end.
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    // Saved before closedir, which may change errno. After an error the list can hold some of the
    // names, so callers must look at the result first.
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
    // A lost reply is no failure at this point, so the caller goes on. The sign is tested because
    // a negative number has its high bits set and could seem to contain the flag.
    if (error == 0 || (error > 0 && (error & kLostReply)))
        return false;
    errno = error;
    return true;
}

int Lock(int fd, const QString& item, FileOperation operation)
{
    const int answer = Hook() ? Hook()(operation, item) : 0;
    // Reports success without taking the lock, as on a disk where other computers do not see it.
    if (answer == kLockSeenOnlyHere)
        return 0;
    if (answer != 0)
        return answer;
    // Does not wait: a lock held elsewhere gives EWOULDBLOCK at once. The lock belongs to the open
    // file, so it lasts until that is closed.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

namespace {

// An inode of 0 stands for an item that is missing or cannot be looked up; SameItem never matches
// it, so two missing items are not taken for the same one.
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

// Only ENOENT proves the name free. Any other error counts as standing, so that in doubt an
// operation does not claim an item as its own work.
bool Stands(const QString& item)
{
    struct stat info;
    return LStat(item, info) != ENOENT;
}

// Whether a plain file (type S_IFREG) or a folder (S_IFDIR) of this user stands at the name,
// holding nothing where empty.
bool OwnStands(const QString& item, mode_t type, bool empty)
{
    struct stat info;
    if (LStat(item, info) != 0 || (info.st_mode & S_IFMT) != type || info.st_uid != ::geteuid())
        return false;
    if (!empty)
        return true;
    if (type != S_IFDIR)
        return info.st_size == 0;
    QStringList names;
    return ListChildren(item, names) == 0 && names.isEmpty();
}

// The hook's answer to a call that runs (0 where none): the error of a lost reply, which the
// call then returns as having failed, or the error that fails it before it runs (-1).
int HookAnswer(FileOperation operation, const QString& item)
{
    if (!Hook())
        return 0;
    const int answer = Hook()(operation, item);
    // Strips the flag and leaves the error to report after the call: kLostReply | EIO gives EIO,
    // and a plain 0 stays 0.
    if (answer == 0 || (answer > 0 && (answer & kLostReply)))
        return answer & ~kLostReply;
    errno = answer;
    return -1;
}

// Reads the reply of one call (0, or -1 with errno set) on the item, which the hook (where asked)
// may fail before it runs: a call answered with an error, or by the hook with a lost reply, whose
// work done() finds standing on disk was done: 0. Otherwise -1, with errno as the call answered.
template <typename Call, typename Done>
int Run(FileOperation operation, const QString& item, Call call, Done done, bool askHook = true)
{
    // A negative answer means that the hook failed the operation before it ran, so the disk is not
    // consulted.
    const int lost = askHook ? HookAnswer(operation, item) : 0;
    if (lost < 0)
        return -1;
    const int result = call();
    // The call's own error goes before the simulated one. With a lost EIO and a rename that
    // worked, error is EIO, done() finds the item moved, and the result is 0.
    const int error = result != 0 ? errno : lost;
    if (error == 0 || done())
        return 0;
    // done() makes system calls of its own that may change errno, so the error of the call is put
    // back.
    errno = error;
    return -1;
}

// Runs a rename (swaps: an exchange) of from onto to. It was done where the items stand where it
// puts them: what was at from at to, and at from what was at to (nothing, for a rename).
template <typename Call>
int Move(FileOperation operation, const QString& from, const QString& to, bool swaps, Call call)
{
    struct stat first{};
    struct stat second{};
    return Run(
        operation, to,
        [&] {
            // Noted right before the call, since afterwards the names no longer tell which item
            // came from where.
            first = Identity(from);
            if (swaps)
                second = Identity(to);
            return call();
        },
        [&] {
            const struct stat left = Identity(from);
            // A source that was missing has inode 0 and matches nothing, so its ENOENT remains a
            // failure.
            return SameItem(Identity(to), first) && (swaps ? SameItem(left, second) : left.st_ino == 0);
        });
}

int Remove(const QString& item, bool isFolder, bool askHook)
{
    struct stat before{};
    const int result = Run(
        FileOperation::Remove, item,
        [&] {
            before = Identity(item);
            const QByteArray path = Native(item);
            return isFolder ? ::rmdir(path.constData()) : ::unlink(path.constData());
        },
        [&] { return before.st_ino != 0 && !SameItem(Identity(item), before); }, askHook);
    return result == 0 ? 0 : CodeFromErrno(errno);
}

} // namespace

int RemoveOnce(const QString& item, bool isFolder)
{
    return Remove(item, isFolder, true);
}

int RemoveInCleanUp(const QString& item, bool isFolder)
{
    return Remove(item, isFolder, false);
}

int MakeFolder(const QString& folder, mode_t mode)
{
    // Starts as true, so that nothing is claimed unless the call has looked and found the name
    // free.
    bool stoodBefore = true;
    const int result = Run(
        FileOperation::MakeFolder, folder,
        [&] {
            stoodBefore = Stands(folder);
            return ::mkdir(Native(folder).constData(), mode);
        },
        [&] { return !stoodBefore && OwnStands(folder, S_IFDIR, true); });
    return result == 0 ? 0 : errno;
}

int MakeFolderPath(const QString& folder, mode_t mode)
{
    const auto isFolder = [](const QString& item) {
        struct stat info;
        // stat follows links, so a link to a folder serves as a part of the path.
        return ::stat(Native(item).constData(), &info) == 0 && S_ISDIR(info.st_mode);
    };
    if (isFolder(folder))
        return 0;
    const QString parent = ParentPath(folder);
    // Parents are made first: for /a/b/c with only /a there, /a/b and then /a/b/c. The root is its
    // own parent, which ends the recursion.
    if (const int error = parent == QDir::cleanPath(folder) ? 0 : MakeFolderPath(parent, mode); error != 0)
        return error;
    const int error = MakeFolder(folder, mode);
    // Another process may have made the folder since the check above; that serves as well.
    return error == EEXIST && isFolder(folder) ? 0 : error;
}

int OpenNew(const QString& file, int flags, mode_t mode, bool freshName)
{
    const QByteArray path = Native(file);
    const bool exclusive = (flags & O_EXCL) != 0;
    bool stoodBefore = true;
    int fd = -1;
    const int result = Run(
        FileOperation::Write, file,
        [&] {
            stoodBefore = Stands(file);
            fd = ::open(path.constData(), flags, mode);
            return fd < 0 ? -1 : 0;
        },
        [&] {
            // With O_EXCL the caller relies on having made the file itself. A file found after an
            // error is accepted only if the caller vouches for a fresh name and nothing stood
            // there before.
            if (exclusive && (!freshName || stoodBefore))
                return false;
            if (!OwnStands(file, S_IFREG, exclusive || (flags & O_TRUNC) != 0))
                return false;
            // The file exists by now, so it is opened without the flags that would create it or
            // refuse it.
            if (fd < 0)
                fd = ::open(path.constData(), flags & ~(O_CREAT | O_EXCL), mode);
            return fd >= 0;
        });
    if (result == 0)
        return fd;
    // After a lost reply the open may have worked although the check refused the file; the
    // descriptor is closed here, and errno is kept across the close.
    if (fd >= 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return -1;
}

int MakeLink(const QString& existing, const QString& name)
{
    return Run(
        FileOperation::Link, name, [&] { return ::link(Native(existing).constData(), Native(name).constData()); },
        [&] {
            const struct stat file = Identity(existing);
            // The count above 1 rules out that both paths are merely the same single name of the
            // file.
            return file.st_nlink > 1 && SameItem(Identity(name), file);
        });
}

int MakeSymbolicLink(const QByteArray& target, const QString& at)
{
    return Run(
        FileOperation::Link, at, [&] { return ::symlink(target.constData(), Native(at).constData()); },
        [&] {
            // One byte more than the target, so that a longer one shows: for "abc" the buffer
            // takes 4 bytes, and a link to "abcd" reads as 4, not 3.
            QByteArray read(target.size() + 1, '\0');
            return ::readlink(Native(at).constData(), read.data(), size_t(read.size())) == target.size()
                && read.startsWith(target);
        });
}

int CommitSaveFile(QSaveFile& file)
{
    const QString name = file.fileName();
    // Read before the commit closes the file; it is what the file under the final name is measured
    // against.
    const qint64 written = file.size();
    bool stoodBefore = true;
    const int result = Run(
        FileOperation::Rename, name,
        [&] {
            stoodBefore = Stands(name);
            // Cleared so that an errno left by an earlier call is not taken for the cause of a
            // failed commit.
            errno = 0;
            if (file.commit())
                return 0;
            // Qt keeps no errno of a failed write; it tells a full disk apart.
            if (errno == 0)
                errno = file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
            return -1;
        },
        [&] {
            struct stat info;
            // A file that was there before could be the old version, so a lost reply is read as
            // success only where the name was free, as it is in the hidden folder that
            // FileFlush::Open makes.
            return !stoodBefore && LStat(name, info) == 0 && S_ISREG(info.st_mode) && info.st_size == written;
        });
    return result == 0 ? 0 : errno;
}

bool OpenSaveFile(QSaveFile& file)
{
    return file.open(QIODevice::WriteOnly) || file.open(QIODevice::WriteOnly);
}

void DiscardSaveFile(QSaveFile& file)
{
    // Cancelling only marks the file as failed; the commit after it then closes it and deletes the
    // temporary copy instead of renaming it. Its result is false by design and is not read.
    file.cancelWriting();
    file.commit();
}

int Rename(const QString& from, const QString& to)
{
    return Move(FileOperation::Rename, from, to, false,
                [&] { return ::rename(Native(from).constData(), Native(to).constData()); });
}

int Exchange(const QString& from, const QString& to)
{
    // Both items must exist. The swap is one step, so neither name is ever without an item in
    // between.
    return Move(FileOperation::Exchange, from, to, true, [&] {
        return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_EXCHANGE);
    });
}

int RenameFolderNoReplace(const QString& from, const QString& to)
{
    const int renamed = Move(FileOperation::Rename, from, to, false, [&] {
        return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_NOREPLACE);
    });
    // An EEXIST also returns here: the name is taken, and the way round below is only for disks
    // that do not know the flag.
    if (renamed == 0 || !ExchangeUnsupported(errno))
        return renamed;
    // A disk that cannot refuse to replace: the name is taken first by an empty folder of our
    // own, which a folder renamed onto it replaces.
    if (const int made = MakeFolder(to, 0700); made != 0) {
        errno = made;
        return -1;
    }
    if (Rename(from, to) == 0)
        return 0;
    const int error = errno;
    // Takes the placeholder away again. rmdir refuses a folder that holds anything, so items put
    // there meanwhile stay, and the caller still gets the errno of the rename.
    RemoveOnce(to, true);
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
    // Adding or removing names in a folder needs both the write and the search permission. On
    // false errno is set, by access or by the hook, and CanDeleteWhole records it.
    return ::access(Native(folder).constData(), W_OK | X_OK) == 0;
}

QString FreeSiblingPath(const QString& destination, const QString& prefix, int& error)
{
    // The path lies in the destination's own folder, so a later rename between the two normally
    // stays on one disk.
    const QString start = ChildPath(ParentPath(destination), prefix);
    // Stays EEXIST even when a path is found, so callers must tell failure by the empty path and
    // read the error only then.
    error = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Draws from 1 to 1073741823, as the upper bound is excluded. The name is only seen to be
        // free, not reserved, so whoever creates the item must still refuse an existing one.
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
