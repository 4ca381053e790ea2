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

// A name beside the destination, starting with prefix, that nothing uses yet; "" and why not when
// none can be had (the folder cannot be read, the name would be longer than the system allows).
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

// Bytes a copy moves at a time: few enough that a long copy reports its progress often.
constexpr ssize_t kCopyPiece = 1 << 20;

// One piece through a buffer: the bytes copied, 0 at the end of the source, -1 with errno set
// (and readFailed when it was the source that could not be read).
ssize_t CopyPieceThroughBuffer(int in, int out, QByteArray& buffer, bool& readFailed)
{
    ssize_t got;
    do
        got = ::read(in, buffer.data(), size_t(buffer.size()));
    while (got < 0 && errno == EINTR);
    readFailed = got < 0;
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
        failure.RecordReading(errno, source);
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
    bool readFailed = false;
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
            piece = CopyPieceThroughBuffer(in, out, buffer, readFailed);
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
    if (readFailed)
        failure.RecordReading(error, source);
    else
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
        failure.RecordReading(error, source);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        // A link is copied as a link to the same target, never through it.
        QByteArray raw(PATH_MAX, '\0');
        const ssize_t length = ::readlink(Native(source).constData(), raw.data(), raw.size());
        if (length < 0) {
            failure.RecordReading(errno, source);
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
        failure.RecordReading(EINVAL, source);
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

// The path as it reads with its start from replaced by to.
QString WithStartReplaced(const QString& path, const QString& from, const QString& to)
{
    return path == from || path.startsWith(from + u'/') ? to + path.mid(from.size()) : path;
}

// The start of the hidden names of the folders beside the destination that hold a replaced tree
// while it is taken apart. Unlike a copy, a holding folder that a dead process left is not deleted
// while it holds anything of the tree: that was the user's.
QString HoldPrefix(const QString& destination)
{
    return QStringLiteral(".vthold-") + ItemName(destination).left(40) + u'-';
}

// A folder beside the destination in which a replaced tree is taken apart before it is deleted,
// so that the tree goes whole or not at all: the tree is moved in whole, then every item in it is
// moved out of its folder (the step that fails where a delete would: another user's file under
// the sticky bit, an immutable file) under a number of its own. The record in the folder names,
// before each move, where the numbered item came from, so that a replace that dies midway leaves
// items that can be put back by name.
class HoldingFolder
{
public:
    // Makes and holds a new holding folder; false (and nothing made) when it cannot be made or held.
    bool Make(const QString& destination, FileFailure& failure)
    {
        const QString parent = ParentPath(destination);
        int error = 0;
        mDestination = destination;
        mPath = FreeSiblingPath(destination, HoldPrefix(destination), error);
        if (mPath.isEmpty() || ::mkdir(Native(mPath).constData(), 0700) != 0) {
            failure.Record(mPath.isEmpty() ? error : errno, parent);
            mPath.clear();
            return false;
        }
        if (FailedByHook(FileOperation::Lock, mPath) || !mLock.TryLock(mPath)) {
            failure.Record(errno, parent);
            ::rmdir(Native(mPath).constData());
            mPath.clear();
            return false;
        }
        return true;
    }

    const QString& Path() const { return mPath; }

    // Takes the tree in and apart. True when every item of it moved; otherwise everything is put
    // back and the tree is whole again at WholeTreeAt(), or, when something could not go back,
    // what could not stays in this folder. Records why not, in the folder as the user knows it,
    // under the destination's name.
    bool TakeApart(const QString& tree, const QString& destination, FileFailure& failure)
    {
        mWholeTreeAt = tree;
        const QString held = HeldTree(mPath);
        if (Rename(tree, held) != 0) {
            failure.Record(errno, ParentPath(destination));
            return false;
        }
        mWholeTreeAt = held;
        struct stat info;
        if (LStat(held, info) == 0 && !S_ISDIR(info.st_mode))
            return true;
        const QByteArray record = Native(RecordPath(mPath));
        mRecord = ::open(record.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        FileFailure why;
        if (mRecord < 0)
            why.Record(errno, mPath);
        const bool allMoved = mRecord >= 0 && MoveChildrenAside(held, QString(), 1, why);
        if (mRecord >= 0)
            ::close(mRecord);
        if (allMoved)
            return true;
        failure.Record(why.error, WithStartReplaced(why.folder, held, destination));
        if (PutBack(mMoved))
            ::unlink(record.constData());
        else
            mWholeTreeAt.clear();
        return false;
    }

    // Where the tree is whole after a TakeApart that failed; "" when parts of it are kept here.
    const QString& WholeTreeAt() const { return mWholeTreeAt; }

    // Deletes the folder with everything in it. It is first given a copy's name, so that should
    // this process die while deleting, what is left goes at the next replace as a copy would.
    void Delete()
    {
        if (mPath.isEmpty())
            return;
        int error = 0;
        const QString doomed = FreeSiblingPath(mDestination, CopyPrefix(mDestination), error);
        DeleteFolderItemIfExists(!doomed.isEmpty() && Rename(mPath, doomed) == 0 ? doomed : mPath, 0);
        mPath.clear();
    }

    // Deals with a holding folder that a process which died left beside its destination, held by
    // the caller. One whose tree is there and not empty died while the tree was taken apart or put
    // back together, and what it was to become is unknown: every item goes back into the tree and
    // the folder stays. One without a tree, or with an empty one, holds nothing that was to stay
    // (every item of its tree could go; a file goes in one step) and is deleted.
    static void PutBackLeftover(const QString& hold)
    {
        QStringList inTree;
        const int error = ListChildren(HeldTree(hold), inTree);
        if (error == ENOENT || error == ENOTDIR || (error == 0 && inTree.isEmpty()))
            DeleteFolderItemIfExists(hold, 0);
        else
            PutBack(ReadRecord(hold));
    }

private:
    static QString HeldTree(const QString& hold) { return ChildPath(hold, QStringLiteral("tree")); }
    static QString RecordPath(const QString& hold) { return ChildPath(hold, QStringLiteral("names")); }

    // Moves each item in the folder aside, the contents of a folder before the folder itself;
    // relative is the folder's path inside the tree.
    bool MoveChildrenAside(const QString& folder, const QString& relative, int level, FileFailure& failure)
    {
        QStringList names;
        if (const int error = ListChildren(folder, names); error != 0) {
            failure.Record(error, folder);
            return false;
        }
        for (const QString& name : names) {
            const QString item = ChildPath(folder, name);
            const QString itemRelative = relative.isEmpty() ? name : relative + u'/' + name;
            struct stat info;
            if (const int error = LStat(item, info); error != 0) {
                failure.Record(error, folder);
                return false;
            }
            if (level >= kNestingLimit) {
                failure.Record(ELOOP, folder);
                return false;
            }
            if (S_ISDIR(info.st_mode) && !MoveChildrenAside(item, itemRelative, level + 1, failure))
                return false;
            if (!MoveAside(item, itemRelative, failure))
                return false;
        }
        return true;
    }

    bool MoveAside(const QString& item, const QString& relative, FileFailure& failure)
    {
        const QString number = QString::number(mMoved.size());
        const QByteArray line = number.toLatin1() + '\t' + QFile::encodeName(relative).toPercentEncoding("/") + '\n';
        if (::write(mRecord, line.constData(), size_t(line.size())) != line.size()) {
            failure.Record(errno != 0 ? errno : ENOSPC, mPath);
            return false;
        }
        const QString held = ChildPath(mPath, number);
        if (FailedByHook(FileOperation::Remove, item) || ::rename(Native(item).constData(), Native(held).constData()) != 0) {
            failure.Record(errno, ParentPath(item));
            return false;
        }
        mMoved.append({held, item});
        return true;
    }

    // The moves a holding folder's record names, as (numbered item, place in its tree).
    static QList<std::pair<QString, QString>> ReadRecord(const QString& hold)
    {
        QList<std::pair<QString, QString>> moves;
        QFile record(RecordPath(hold));
        if (!record.open(QIODevice::ReadOnly))
            return moves;
        for (const QByteArray& line : record.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab <= 0)
                continue;
            const QString relative = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(tab + 1)));
            moves.append({ChildPath(hold, QString::fromLatin1(line.left(tab))), ChildPath(HeldTree(hold), relative)});
        }
        return moves;
    }

    // Moves each numbered item back to its place, the last moved first; one that is gone already
    // (never moved, or put back before) is passed over, one whose place is taken stays. True when
    // none is left.
    static bool PutBack(const QList<std::pair<QString, QString>>& moves)
    {
        bool allBack = true;
        for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
            struct stat info;
            if (LStat(it->first, info) == ENOENT)
                continue;
            if (LStat(it->second, info) != ENOENT || Rename(it->first, it->second) != 0)
                allBack = false;
        }
        return allBack;
    }

    QString mDestination;
    QString mPath;
    FolderLock mLock;
    int mRecord = -1;
    QList<std::pair<QString, QString>> mMoved;  // (numbered item, where it was)
    QString mWholeTreeAt;
};

// Deals with what processes which died left beside the destination, in one look at its folder:
// their copy folders are deleted, their holding folders put back or deleted. One that a running
// process holds is its own and is left alone.
void DealWithLeftovers(const QString& destination)
{
    const QString parent = ParentPath(destination);
    const QString copyPrefix = CopyPrefix(destination);
    const QString holdPrefix = HoldPrefix(destination);
    QStringList names;
    ListChildren(parent, names);
    for (const QString& name : names) {
        const bool copy = name.startsWith(copyPrefix);
        if (!copy && !name.startsWith(holdPrefix))
            continue;
        const QString leftover = ChildPath(parent, name);
        struct stat info;
        FolderLock lock;
        if (LStat(leftover, info) != 0 || !S_ISDIR(info.st_mode) || !lock.TryLock(leftover))
            continue;
        if (copy)
            DeleteFolderItemIfExists(leftover, 0);
        else
            HoldingFolder::PutBackLeftover(leftover);
    }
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
    // A failure after which something of the user's is kept elsewhere: the message names it too.
    void Fail(const FileFailure& why, const QString& message)
    {
        mRecord->Record(why.error, why.folder);
        mRecord->keptIn = why.keptIn;
        if (mTell)
            MsgBox(why.keptIn.isEmpty() ? message : message + QStringLiteral(" -- ") + why.DescribeKept());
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
    if (!inCopy.file.isEmpty()) {
        report.Record().RecordReading(inCopy.error, inCopy.file);
        return;
    }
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
    int nameError = 0;
    const QString copy = FreeSiblingPath(destination, CopyPrefix(destination), nameError);
    if (copy.isEmpty()) {
        report.Fail(nameError, ParentPath(destination), InvalidItemMessage(shownName, CodeFromErrno(nameError)));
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
                       FileFailure* failure, ExpectedDestination* expected)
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
    DealWithLeftovers(destination);
    // The old destination is taken apart in a holding folder before it is deleted: without one,
    // nothing is replaced.
    HoldingFolder hold;
    if (FileFailure why; destinationExists && !hold.Make(destination, why)) {
        report.Fail(why.error, why.folder, InvalidItemMessage(shownName, CodeFromErrno(why.error)));
        return false;
    }

    FolderLock lock;
    bool moved = false;
    const QString copy = BuildCopy(source, destination, level, moveSource, lock, moved, report);
    if (copy.isEmpty()) {
        hold.Delete();
        return false;
    }
    // A failure below gives a moved source back, and drops a copy.
    const auto discard = [&](const QString& at) {
        if (!moved || Rename(at, source) != 0)
            DeleteFolderItemIfExists(at, 0);
        hold.Delete();
    };
    // Once the copy has taken the destination's place, the old destination, now at old, is deleted
    // whole; or it takes its place back whole and the copy, which putBack tells where it then is,
    // goes. What could not be put back stays in the holding folder, which the user is told of.
    const auto deleteOld = [&](const QString& old, const std::function<QString(const QString&)>& putBack) {
        FileFailure why;
        if (hold.TakeApart(old, destination, why)) {
            hold.Delete();
            return true;
        }
        const QString newAt = hold.WholeTreeAt().isEmpty() ? QString() : putBack(hold.WholeTreeAt());
        if (!newAt.isEmpty())
            discard(newAt);
        else
            why.keptIn = hold.WholeTreeAt().isEmpty() ? hold.Path() : hold.WholeTreeAt();
        report.Fail(why, deleteMessage);
        return false;
    };
    // The destination is checked as late as can be, and what the swap took away once more after
    // it: another program may have replaced the destination meanwhile, and what it wrote goes
    // back in place.
    const auto unexpected = [&](const QString& item) { return expected && FolderState::Of(item) != expected->state; };
    const auto refuseChanged = [&] {
        expected->changed = true;
        discard(copy);
        return false;
    };
    // What could not go back is left where it is, never deleted.
    const auto keepUnexpected = [&] {
        const int error = errno;
        report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
        hold.Delete();
        return false;
    };
    if (expected)
        expected->swappedIn = FolderState::Of(copy);
    if (unexpected(destination))
        return refuseChanged();
    if (destinationExists) {
        if (Exchange(copy, destination) == 0) {
            if (unexpected(copy))
                return Exchange(copy, destination) == 0 ? refuseChanged() : keepUnexpected();
            // Held, so that another replace does not take it for a dead process's leftover.
            lock.TryLock(copy);
            return deleteOld(copy, [&](const QString& oldAt) {
                return Exchange(oldAt, destination) == 0 ? oldAt : QString();
            });
        }
        if (!ExchangeUnsupported(errno)) {
            const int error = errno;
            report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
            discard(copy);
            return false;
        }
    }
    // No swap here: the old destination steps aside whole, so that a failure leaves it as it was.
    QString aside;
    if (destinationExists) {
        int error = 0;
        aside = FreeSiblingPath(destination, CopyPrefix(destination), error);
        if (aside.isEmpty() || Rename(destination, aside) != 0) {
            report.Fail(aside.isEmpty() ? error : errno, parent, deleteMessage);
            discard(copy);
            return false;
        }
        if (unexpected(aside))
            return Rename(aside, destination) == 0 ? refuseChanged() : keepUnexpected();
    }
    if (Rename(copy, destination) != 0) {
        const int error = errno;
        if (!aside.isEmpty())
            Rename(aside, destination);
        report.Fail(error, parent, InvalidItemMessage(shownName, CodeFromErrno(error)));
        discard(copy);
        return false;
    }
    if (aside.isEmpty())
        return true;
    return deleteOld(aside, [&](const QString& oldAt) {
        if (Rename(destination, copy) != 0)
            return QString();
        if (Rename(oldAt, destination) == 0)
            return copy;
        Rename(copy, destination);
        return QString();
    });
}

} // namespace

bool CopyFolderItemTo(const QString& source, const QString& destination, int level, FileFailure* failure)
{
    return ReplaceFolderItem(source, destination, level, false, failure, nullptr);
}

bool CopyFileToNewPath(const QString& source, const QString& destination)
{
    struct stat info;
    FileFailure failure;
    return LStat(source, info) == 0 && S_ISREG(info.st_mode) && CopyFile(source, destination, info.st_mode, failure);
}

bool MoveFolderItemTo(const QString& source, const QString& destination, FileFailure* failure,
                      ExpectedDestination* expected)
{
    return ReplaceFolderItem(source, destination, 0, true, failure, expected);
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
