#include "foundation/folderitemextensions.h"

#include "foundation/copyprogress.h"
#include "foundation/filefailure.h"
#include "foundation/filetype.h"
#include "foundation/folderlock.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtensions {

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat of the item: 0, or the errno.
int LStat(const QString& item, struct stat& info)
{
    return ::lstat(Native(item).constData(), &info) == 0 ? 0 : errno;
}

QString ParentPath(const QString& item)
{
    return QFileInfo(QDir::cleanPath(item)).absolutePath();
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

// Names in the folder, sorted, without "." and ".."; the errno when it cannot be read.
int ListChildren(const QString& folder, QStringList& names)
{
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

FileOperationHook& Hook()
{
    static FileOperationHook hook;
    return hook;
}

// True when a test's hook makes the operation fail; errno then holds its error.
bool FailedByHook(FileOperation operation, const QString& item)
{
    if (!Hook())
        return false;
    const int error = Hook()(operation, item);
    if (error == 0)
        return false;
    errno = error;
    return true;
}

int RemoveOnce(const QString& item, bool isFolder)
{
    if (FailedByHook(FileOperation::Remove, item))
        return CodeFromErrno(errno);
    const QByteArray path = Native(item);
    const int rc = isFolder ? ::rmdir(path.constData()) : ::unlink(path.constData());
    return rc == 0 ? 0 : CodeFromErrno(errno);
}

// 0, or -1 with errno set, as rename(2).
int Rename(const QString& from, const QString& to)
{
    if (FailedByHook(FileOperation::Rename, to))
        return -1;
    return ::rename(Native(from).constData(), Native(to).constData());
}

// Swaps the two items in one step; 0, or -1 with errno set (EINVAL where the file system cannot).
int Exchange(const QString& from, const QString& to)
{
    if (FailedByHook(FileOperation::Exchange, to))
        return -1;
    return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_EXCHANGE);
}

bool ExchangeUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Whether items can be added to and taken from the folder.
bool IsWritableFolder(const QString& folder)
{
    if (FailedByHook(FileOperation::CheckWritable, folder))
        return false;
    return ::access(Native(folder).constData(), W_OK | X_OK) == 0;
}

// The start of the hidden names beside the destination under which its copies are built: the
// destination's name (cut short, so that the whole stays a valid name) tells whose they are.
QString CopyPrefix(const QString& destination)
{
    return QStringLiteral(".vtcopy-") + ItemName(destination).left(40) + u'-';
}

// A name beside the destination that nothing uses yet, for building a copy.
QString FreeSiblingPath(const QString& destination)
{
    const QString start = ChildPath(ParentPath(destination), CopyPrefix(destination));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = start + Globals::IntStr(QRandomGenerator::global()->bounded(1, 1 << 30));
        struct stat info;
        if (LStat(candidate, info) == ENOENT)
            return candidate;
    }
    return QString();
}

// Deletes the copy folders of the destination that processes which died left beside it.
void RemoveLeftoverCopies(const QString& destination)
{
    const QString parent = ParentPath(destination);
    const QString prefix = CopyPrefix(destination);
    QStringList names;
    ListChildren(parent, names);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QString leftover = ChildPath(parent, name);
        struct stat info;
        FolderLock lock;
        if (LStat(leftover, info) == 0 && S_ISDIR(info.st_mode) && lock.TryLock(leftover))
            DeleteFolderItemIfExists(leftover, 0);
    }
}

// Bytes a copy moves at a time: few enough that a long copy reports its progress often.
constexpr ssize_t kCopyPiece = 1 << 20;

// One piece through a buffer: the bytes copied, 0 at the end of the source, -1 with errno set.
ssize_t CopyPieceThroughBuffer(int in, int out, QByteArray& buffer)
{
    ssize_t got;
    do
        got = ::read(in, buffer.data(), size_t(buffer.size()));
    while (got < 0 && errno == EINTR);
    for (ssize_t done = 0; got > 0 && done < got;) {
        const ssize_t put = ::write(out, buffer.constData() + done, size_t(got - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return -1;
        }
        done += put;
    }
    return got;
}

// Copies the bytes and permission bits of a plain file into a new file. The copy is always
// made at a fresh path that only replaces anything by rename once complete, so it is written in
// place, without the temporary file and sync of QFile::copy, which cost many times the copy
// itself in a folder of media files. The copy counts only when whole: every write, the close,
// and its size against the source's. A partial copy is removed. Records why it failed.
bool CopyFile(const QString& source, const QString& destination, mode_t mode, FileFailure& failure)
{
    const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat sourceInfo;
    if (in < 0 || ::fstat(in, &sourceInfo) != 0) {
        failure.Record(errno, ParentPath(source));
        if (in >= 0)
            ::close(in);
        return false;
    }
    const QByteArray target = Native(destination);
    const int out = FailedByHook(FileOperation::Write, destination)
        ? -1
        : ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        failure.Record(errno, ParentPath(destination));
        ::close(in);
        return false;
    }
    int error = 0;
    qint64 copied = 0;
    // The kernel copies the bytes itself where it can (as cp does); a file system that cannot,
    // or a copy that stops short, goes on through a buffer from where it stopped.
    bool inKernel = true;
    QByteArray buffer;
    for (;;) {
        if (FailedByHook(FileOperation::Write, destination)) {
            error = errno;
            break;
        }
        ssize_t piece = -1;
        if (inKernel) {
            do
                piece = ::copy_file_range(in, nullptr, out, nullptr, kCopyPiece, 0);
            while (piece < 0 && errno == EINTR);
            if (piece <= 0) {
                inKernel = false;
                buffer.resize(256 * 1024);
                continue;
            }
        } else {
            piece = CopyPieceThroughBuffer(in, out, buffer);
            if (piece < 0)
                error = errno;
            if (piece <= 0)
                break;
        }
        copied += piece;
        CopyProgress::Report(copied, sourceInfo.st_size);
    }
    // A source that changed its size while being copied gives no whole copy either.
    struct stat madeInfo;
    if (error == 0 && ::fstat(out, &madeInfo) != 0)
        error = errno;
    if (error == 0 && (copied != sourceInfo.st_size || madeInfo.st_size != copied))
        error = EIO;
    ::close(in);
    if (error == 0 && ::fchmod(out, mode & 07777) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    failure.Record(error, ParentPath(destination));
    ::unlink(target.constData());
    return false;
}

bool CopyTree(const QString& source, const QString& destination, int level, FileFailure& failure);

// Copies the children of the source folder into the existing destination folder.
bool CopyChildren(const QString& source, const QString& destination, int level, FileFailure& failure)
{
    QStringList names;
    if (const int error = ListChildren(source, names); error != 0) {
        failure.Record(error, source);
        return false;
    }
    std::reverse(names.begin(), names.end());
    for (const QString& name : names) {
        if (!CopyTree(ChildPath(source, name), ChildPath(destination, name), level + 1, failure))
            return false;
    }
    return true;
}

bool CopyTree(const QString& source, const QString& destination, int level, FileFailure& failure)
{
    if (level >= kNestingLimit) {
        failure.Record(ELOOP, ParentPath(source));
        return false;
    }
    struct stat info;
    if (const int error = LStat(source, info); error != 0) {
        failure.Record(error, ParentPath(source));
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        // A link is copied as a link to the same target, never through it.
        QByteArray raw(PATH_MAX, '\0');
        const ssize_t length = ::readlink(Native(source).constData(), raw.data(), raw.size());
        if (length < 0) {
            failure.Record(errno, ParentPath(source));
            return false;
        }
        raw.truncate(length);
        if (::symlink(raw.constData(), Native(destination).constData()) == 0)
            return true;
        failure.Record(errno, ParentPath(destination));
        return false;
    }
    if (S_ISREG(info.st_mode))
        return CopyFile(source, destination, info.st_mode, failure);
    if (!S_ISDIR(info.st_mode)) {
        failure.Record(EINVAL, ParentPath(source));
        return false;
    }
    if (::mkdir(Native(destination).constData(), 0777) != 0) {
        failure.Record(errno, ParentPath(destination));
        return false;
    }
    return CopyChildren(source, destination, level, failure);
}

// Whether the item and everything in it can be deleted, so that a replaced folder goes whole or
// not at all: nothing in it lies at the nesting limit, and every folder in it can be read and
// emptied. Records why not; a tree too deep counts against the top item.
bool CanDeleteWhole(const QString& top, const QString& item, int level, FileFailure& failure)
{
    struct stat info;
    if (const int error = LStat(item, info); error != 0) {
        failure.Record(error, ParentPath(item));
        return false;
    }
    if (level >= kNestingLimit) {
        failure.Record(ELOOP, top);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
        return true;
    if (!IsWritableFolder(item)) {
        failure.Record(errno, item);
        return false;
    }
    QStringList names;
    if (const int error = ListChildren(item, names); error != 0) {
        failure.Record(error, item);
        return false;
    }
    return std::all_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return CanDeleteWhole(top, ChildPath(item, name), level + 1, failure);
    });
}

// Moves the item into the holding folder under a number of its own, the contents of a folder
// before the folder itself, and lists each move made. A move out of a folder is refused where its
// delete would be: another user's file under the sticky bit, an immutable file. Records why not.
bool MoveIntoHold(const QString& item, int level, const QString& hold, QList<std::pair<QString, QString>>& moved,
                  FileFailure& failure)
{
    struct stat info;
    if (const int error = LStat(item, info); error != 0) {
        failure.Record(error, ParentPath(item));
        return false;
    }
    if (level >= kNestingLimit) {
        failure.Record(ELOOP, ParentPath(item));
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        QStringList names;
        if (const int error = ListChildren(item, names); error != 0) {
            failure.Record(error, item);
            return false;
        }
        for (const QString& name : names) {
            if (!MoveIntoHold(ChildPath(item, name), level + 1, hold, moved, failure))
                return false;
        }
    }
    const QString held = ChildPath(hold, QString::number(moved.size()));
    if (FailedByHook(FileOperation::Remove, item) || ::rename(Native(item).constData(), Native(held).constData()) != 0) {
        failure.Record(errno, ParentPath(item));
        return false;
    }
    moved.append({item, held});
    return true;
}

// The path as it reads with its start from replaced by to.
QString WithStartReplaced(const QString& path, const QString& from, const QString& to)
{
    return path == from || path.startsWith(from + u'/') ? to + path.mid(from.size()) : path;
}

// Deletes the tree, which a replace has just taken from the destination, whole or not at all:
// everything in it is first moved into a holding folder beside the destination, and only when
// all of it has moved is that folder deleted; otherwise everything goes back where it was. The
// holding folder is named as the destination's copies are, so that one a killed process leaves is
// removed at the next replace. Records why not, in the folder as the user knows it, under the
// destination's name.
bool DeleteReplacedTreeWhole(const QString& tree, const QString& destination, FileFailure& failure)
{
    const QString hold = FreeSiblingPath(destination);
    if (hold.isEmpty() || ::mkdir(Native(hold).constData(), 0700) != 0) {
        failure.Record(hold.isEmpty() ? EEXIST : errno, ParentPath(destination));
        return false;
    }
    FolderLock lock;
    lock.TryLock(hold);
    QList<std::pair<QString, QString>> moved;
    FileFailure why;
    const bool allMoved = MoveIntoHold(tree, 0, hold, moved, why);
    if (!allMoved) {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            Rename(it->second, it->first);
        failure.Record(why.error, WithStartReplaced(why.folder, tree, destination));
    }
    DeleteFolderItemIfExists(hold, 0);
    return allMoved;
}

} // namespace

int CodeFromErrno(int error)
{
    switch (error) {
    case 0: return 0;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrDestinationMissing;
    case EACCES: case EPERM: case EROFS: return kErrAccessDenied;
    case ENOSPC: case EDQUOT: case ENOMEM: return kErrNoSpace;
    case EBUSY: case ETXTBSY: return kErrInUse;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return kErrInvalidName;
    default: return -error;
    }
}

QString AppendExtension(const QString& list, const QString& ext)
{
    return list.isEmpty() ? ext : list + u';' + ext;
}

qsizetype FindLastDotPosition(const QString& name)
{
    return name.lastIndexOf(u'.') + 1;
}

QString StartExtensionWithPeriod(const QString& ext)
{
    return ext.startsWith(u'.') ? ext : u'.' + ext;
}

QString ItemName(const QString& item)
{
    return item.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(item)).fileName();
}

QString GetBaseName(const QString& item)
{
    const QString name = ItemName(item);
    const qsizetype dot = FindLastDotPosition(name);
    return dot < 1 ? name : name.left(dot - 1);
}

QString GetExtension(const QString& item)
{
    const QString name = ItemName(item);
    const qsizetype dot = FindLastDotPosition(name);
    return dot < 1 ? QString() : name.mid(dot - 1);
}

QString NameWithNewExtension(const QString& item, const QString& ext)
{
    return GetBaseName(item) + StartExtensionWithPeriod(ext);
}

QString GetFolderItemWithExtension(const QString& item, const QString& ext)
{
    if (item.isEmpty())
        return QString();
    const QString newName = NameWithNewExtension(item, ext);
    if (ItemName(item).compare(newName, Qt::CaseInsensitive) == 0)
        return item;
    return ChildPath(ParentPath(item), newName);
}

bool ItemHasExtension(const QString& item, const QString& ext)
{
    return ItemName(item).endsWith(StartExtensionWithPeriod(ext), Qt::CaseInsensitive);
}

QString MacType(const QString& item)
{
    struct stat info;
    if (item.isEmpty() || LStat(item, info) != 0)
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("fold");
    if (S_ISREG(info.st_mode))
        return QStringLiteral("TEXT");
    return QString();
}

bool ItemIsOfType(const QString& item, const FileType& fileType, bool both)
{
    if (item.isEmpty())
        return false;
    bool extensionMatch = false;
    for (const QString& entry : fileType.Extensions.split(u';')) {
        if (ItemHasExtension(item, entry.trimmed())) {
            extensionMatch = true;
            break;
        }
    }
    const QString itemType = MacType(item);
    const bool typeMatch = !itemType.isEmpty() && itemType.compare(fileType.MacType, Qt::CaseInsensitive) == 0;
    return both ? extensionMatch && typeMatch : extensionMatch || typeMatch;
}

bool Equals(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Qt keeps a trailing "/" in an absolute path; a folder is the same with or without it.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

namespace {

// Where a failure goes: into the caller's record, or, when the caller keeps none, to the user as
// the message (none for an empty one).
class FailureReport
{
public:
    explicit FailureReport(FileFailure* record) : mRecord(record ? record : &mOwn), mTell(!record) {}
    FileFailure& Record() { return *mRecord; }
    void Fail(int error, const QString& folder, const QString& message)
    {
        mRecord->Record(error, folder);
        if (mTell && !message.isEmpty())
            MsgBox(message);
    }

private:
    FileFailure mOwn;
    FileFailure* mRecord;
    bool mTell;
};

// Records a failure of building the copy. One inside the copy is told as the destination's
// folder, which the user chose: the copy's hidden name means nothing to them and is gone by the
// time they read it.
void FailInCopy(const FileFailure& inCopy, const QString& copy, const QString& destination, FailureReport& report)
{
    const bool insideCopy = inCopy.folder == copy || inCopy.folder.startsWith(copy + u'/');
    report.Fail(inCopy.error, insideCopy ? ParentPath(destination) : inCopy.folder, QString());
}

// Builds the copy of the source beside the destination: a folder source moved there when
// moveSource and the two share a file system, else copied. The copy path, or "" after the failure;
// a folder copy is held by the lock. moved tells whether the source itself went.
QString BuildCopy(const QString& source, const QString& destination, int level, bool moveSource,
                  FolderLock& lock, bool& moved, FailureReport& report)
{
    const QString shownName = ItemName(destination);
    struct stat info;
    LStat(source, info);
    const QString copy = FreeSiblingPath(destination);
    if (copy.isEmpty()) {
        report.Fail(EEXIST, ParentPath(destination), InvalidItemMessage(shownName, kErrAccessDenied));
        return QString();
    }
    if (!S_ISDIR(info.st_mode)) {
        FileFailure inCopy;
        if (CopyTree(source, copy, level, inCopy))
            return copy;
        FailInCopy(inCopy, copy, destination, report);
        return QString();
    }
    // The copy's folder is made first: it takes the name, and it has the permissions a new folder
    // gets, which a moved scratch folder then takes over.
    if (::mkdir(Native(copy).constData(), 0777) != 0) {
        const int error = errno;
        report.Fail(error, ParentPath(destination), InvalidItemMessage(shownName, CodeFromErrno(error)));
        return QString();
    }
    struct stat madeInfo;
    LStat(copy, madeInfo);
    if (moveSource && lock.TryLock(source) && Rename(source, copy) == 0) {
        moved = true;
        ::chmod(Native(copy).constData(), madeInfo.st_mode & 07777);
        return copy;
    }
    if (!lock.TryLock(copy)) {
        const int error = errno;
        report.Fail(error, ParentPath(destination), InvalidItemMessage(shownName, CodeFromErrno(error)));
        ::rmdir(Native(copy).constData());
        return QString();
    }
    FileFailure inCopy;
    if (!CopyChildren(source, copy, level, inCopy)) {
        DeleteFolderItemIfExists(copy, 0);
        FailInCopy(inCopy, copy, destination, report);
        return QString();
    }
    return copy;
}

// Puts the source in place of the destination: moved there when moveSource and the two share
// a file system, else copied. The destination is replaced in one step where the file system
// can swap two items, so that a process killed at any moment leaves it whole, old or new.
bool ReplaceFolderItem(const QString& source, const QString& destination, int level, bool moveSource,
                       FileFailure* failure)
{
    FailureReport report(failure);
    if (source.isEmpty() || destination.isEmpty() || level >= kNestingLimit) {
        report.Fail(ENOENT, ParentPath(source), QString());
        return false;
    }
    struct stat info;
    if (const int error = LStat(source, info); error != 0) {
        report.Fail(error, ParentPath(source), QString());
        return false;
    }
    const QString shownName = ItemName(destination);
    const QString parent = ParentPath(destination);
    struct stat destinationInfo;
    const bool destinationExists = LStat(destination, destinationInfo) == 0;
    // The copy is built beside the destination and the old one must be able to leave: both need
    // a writable folder, and an existing folder that is locked against writing stays as it is.
    const QString deleteMessage = QStringLiteral("Folder Copy Error -- Couldn't Delete Pre-Existing Folder");
    struct stat parentInfo;
    const int parentError = ::stat(Native(parent).constData(), &parentInfo) == 0 ? 0 : errno;
    if (parentError != 0 || !S_ISDIR(parentInfo.st_mode)) {
        const int error = parentError != 0 ? parentError : ENOTDIR;
        report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
        return false;
    }
    if (!IsWritableFolder(parent)) {
        const int error = errno;
        report.Fail(error, parent,
                    destinationExists ? deleteMessage : InvalidItemMessage(shownName, CodeFromErrno(error)));
        return false;
    }
    if (FileFailure why; destinationExists && !CanDeleteWhole(destination, destination, 0, why)) {
        report.Fail(why.error, why.folder, deleteMessage);
        return false;
    }
    RemoveLeftoverCopies(destination);

    FolderLock lock;
    bool moved = false;
    const QString copy = BuildCopy(source, destination, level, moveSource, lock, moved, report);
    if (copy.isEmpty())
        return false;
    // A failure below gives a moved source back, and drops a copy.
    const auto discard = [&] {
        if (!moved || Rename(copy, source) != 0)
            DeleteFolderItemIfExists(copy, 0);
    };
    // Once the copy has taken the destination's place, the old destination, now at old, is deleted
    // whole; or it takes its place back whole and the copy goes.
    const auto deleteOld = [&](const QString& old, const std::function<bool()>& putBack) {
        FileFailure why;
        if (DeleteReplacedTreeWhole(old, destination, why))
            return true;
        if (putBack())
            discard();
        report.Fail(why.error, why.folder, deleteMessage);
        return false;
    };
    if (destinationExists) {
        if (Exchange(copy, destination) == 0)
            return deleteOld(copy, [&] { return Exchange(copy, destination) == 0; });
        if (!ExchangeUnsupported(errno)) {
            const int error = errno;
            report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
            discard();
            return false;
        }
    }
    // No swap here: the old destination steps aside whole, so that a failure leaves it as it was.
    QString aside;
    if (destinationExists) {
        aside = FreeSiblingPath(destination);
        if (aside.isEmpty() || Rename(destination, aside) != 0) {
            report.Fail(aside.isEmpty() ? EEXIST : errno, parent, deleteMessage);
            discard();
            return false;
        }
    }
    if (Rename(copy, destination) != 0) {
        const int error = errno;
        if (!aside.isEmpty())
            Rename(aside, destination);
        report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
        discard();
        return false;
    }
    if (aside.isEmpty())
        return true;
    return deleteOld(aside, [&] {
        if (Rename(destination, copy) != 0)
            return false;
        if (Rename(aside, destination) == 0)
            return true;
        Rename(copy, destination);
        return false;
    });
}

} // namespace

bool CopyFolderItemTo(const QString& source, const QString& destination, int level, FileFailure* failure)
{
    return ReplaceFolderItem(source, destination, level, false, failure);
}

bool CopyFileToNewPath(const QString& source, const QString& destination)
{
    struct stat info;
    FileFailure failure;
    return LStat(source, info) == 0 && S_ISREG(info.st_mode) && CopyFile(source, destination, info.st_mode, failure);
}

bool MoveFolderItemTo(const QString& source, const QString& destination, FileFailure* failure)
{
    return ReplaceFolderItem(source, destination, 0, true, failure);
}

int DeleteFolderItemIfExists(const QString& item, int level)
{
    if (item.isEmpty())
        return 0;
    struct stat info;
    const int statError = LStat(item, info);
    if (statError == ENOENT)
        return 0;
    if (statError != 0)
        return CodeFromErrno(statError);
    if (level >= kNestingLimit)
        return kErrTooDeep;
    const bool isFolder = S_ISDIR(info.st_mode);
    if (isFolder) {
        QStringList names;
        const int listError = ListChildren(item, names);
        if (listError != 0)
            return CodeFromErrno(listError);
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            const int code = DeleteFolderItemIfExists(ChildPath(item, *it), level + 1);
            if (code != 0)
                return code;
        }
    }
    int code = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        code = RemoveOnce(item, isFolder);
        if (code != kErrInUse)
            break;
        Globals::Delay(5);
    }
    return code;
}

void SetFileOperationHookForTesting(FileOperationHook hook)
{
    Hook() = std::move(hook);
}

QString InvalidItemMessage(const QString& name, int code)
{
    QString text = QStringLiteral("Invalid File or Folder -- ");
    if (code == kErrInvalidName)
        return text + QStringLiteral("Bad Name '") + name + u'\'';
    return text + QStringLiteral("Error # ") + Globals::IntStr(code);
}

bool IsValid(const QString& item, bool showMessage)
{
    struct stat info;
    const int error = item.isEmpty() ? ENOENT : LStat(item, info);
    if (error == 0)
        return true;
    if (showMessage)
        MsgBox(InvalidItemMessage(ItemName(item), CodeFromErrno(error)));
    return false;
}

namespace {

// A file that records why a write to it failed. Opened on a descriptor, QFile forgets its name.
class CheckedFile final : public QFile
{
public:
    CheckedFile(const QString& path, FileFailure* failure) : mPath(path), mFailure(failure) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (FailedByHook(FileOperation::Write, mPath)) {
            Record(errno);
            return -1;
        }
        const qint64 written = QFile::writeData(data, length);
        if (written < length)
            Record(written < 0 && error() != QFileDevice::ResourceError ? errno : ENOSPC);
        return written;
    }

private:
    void Record(int error)
    {
        if (mFailure)
            mFailure->Record(error, ParentPath(mPath));
    }

    QString mPath;
    FileFailure* mFailure;
};

} // namespace

std::unique_ptr<QFile> CreateTextFileWithCreator(const QString& item, const QString& creator, FileFailure* failure)
{
    Q_UNUSED(creator);
    if (item.isEmpty())
        return nullptr;
    // Opened here rather than by QFile, which keeps no errno to tell the user.
    const int fd = ::open(Native(item).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (failure)
            failure->Record(errno, ParentPath(item));
        return nullptr;
    }
    auto file = std::make_unique<CheckedFile>(item, failure);
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (failure)
            failure->Record(EIO, ParentPath(item));
        return nullptr;
    }
    return file;
}

bool SaveAsHighQualityJPEG(const QString& file, const QImage& picture, int quality, FileFailure* failure)
{
    if (file.isEmpty() || picture.isNull())
        return false;
    QSaveFile out(file);
    bool saved = false;
    QFileDevice::FileError why = QFileDevice::OpenError;
    if (out.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(qBound(0, qRound(quality * 100.0 / 1024.0), 100));
        const bool written = writer.write(picture);
        saved = written && out.commit();
        why = out.error();
        if (!written)
            out.cancelWriting();
    }
    // The saved file keeps no errno: a full disk is the one cause it tells apart.
    if (!saved && failure)
        failure->Record(why == QFileDevice::ResourceError ? ENOSPC : EIO, ParentPath(file));
    return saved;
}

QImage Resize(const QImage& picture, int width, int height)
{
    if (width < 1 || height < 1 || (picture.width() == width && picture.height() == height))
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace FolderItemExtensions
