#include "foundation/filecopy.h"

#include "foundation/copyprogress.h"
#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/globals.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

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
    const int in = FailedByHook(FileOperation::Read, source)
        ? -1
        : ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat sourceInfo;
    if (in < 0 || ::fstat(in, &sourceInfo) != 0) {
        failure.RecordReading(errno, source);
        if (in >= 0)
            ::close(in);
        return false;
    }
    const int out = OpenNew(destination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
    RemoveOnce(destination, false);
    return false;
}

} // namespace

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
        if (MakeSymbolicLink(raw, destination) == 0)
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
    if (const int error = MakeFolder(destination, 0777); error != 0) {
        failure.Record(error, ParentPath(destination));
        return false;
    }
    return CopyChildren(source, destination, level, failure);
}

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

bool CopyFileToNewPath(const QString& source, const QString& destination)
{
    struct stat info;
    FileFailure failure;
    return LStat(source, info) == 0 && S_ISREG(info.st_mode) && CopyFile(source, destination, info.st_mode, failure);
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

} // namespace FolderItemExtensions
