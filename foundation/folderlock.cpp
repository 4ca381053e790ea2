#include "foundation/folderlock.h"

#include "foundation/fileoperations.h"
#include "foundation/holderrecord.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

using namespace FolderItemExtensions;

// Whether the record found in a folder leaves it free, with its file at fd (-1 when there is none);
// locked tells whether this holder took the file's lock meanwhile.
bool RecordLeavesFree(int fd, const QString& path, FolderLock::Unrecorded unrecorded, bool& locked)
{
    locked = false;
    const QByteArray found = fd >= 0 ? HolderRecord::ReadFrom(fd) : QByteArray();
    if (!HolderRecord::Whole(found))
        return unrecorded == FolderLock::Unrecorded::Free;
    return FolderLock::HolderGone(fd, path, found, locked);
}

} // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1))
    , mRecordFd(std::exchange(other.mRecordFd, -1))
    , mRecord(std::exchange(other.mRecord, QString()))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        mFd = std::exchange(other.mFd, -1);
        mRecordFd = std::exchange(other.mRecordFd, -1);
        mRecord = std::exchange(other.mRecord, QString());
    }
    return *this;
}

FolderLock::~FolderLock()
{
    Unlock();
}

bool FolderLock::Open(const QString& folder)
{
    Unlock();
    mFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return mFd >= 0;
}

bool FolderLock::TryLock(const QString& folder)
{
    if (!Open(folder))
        return false;
    const int error = FileOperations::Lock(mFd, folder, FileOperation::Lock);
    errno = error;
    return error == 0;
}

QString FolderLock::RecordName()
{
    return QStringLiteral("holder");
}

bool FolderLock::LockOpenFile(int fd, const QString& path)
{
    const int error = FileOperations::Lock(fd, path, FileOperation::LockFile);
    errno = error;
    return error == 0;
}

bool FolderLock::HolderGone(int fd, const QString& path, const QByteArray& record, bool& locked)
{
    locked = false;
    return HolderRecord::ProvesGone(record) && NoLockHeld(fd, path, record, locked);
}

bool FolderLock::NoLockHeld(int fd, const QString& path, const QByteArray& record, bool& locked)
{
    locked = false;
    if (!HolderRecord::SaysLocked(record))
        return true;
    locked = LockOpenFile(fd, path);
    return locked || Refused(errno);
}

bool FolderLock::TryHold(const QString& folder, Unrecorded unrecorded)
{
    // A folder's lock on a network disk is one that only this computer sees: the record is
    // written in any case, for the other computers.
    if (!TryLock(folder)) {
        const int error = errno;
        Unlock();
        if (!Refused(error)) {
            errno = error;
            return false;
        }
    } else {
        // Where this computer's lock is had, a folder without a record was left by a maker that
        // died before it could write one, or by an older build, which wrote none where locks worked.
        unrecorded = Unrecorded::Free;
    }
    if (HoldByRecord(folder, unrecorded))
        return true;
    const int error = errno;
    Unlock();
    errno = error;
    return false;
}

bool FolderLock::HoldByRecord(const QString& folder, Unrecorded unrecorded)
{
    const QString path = folder + u'/' + RecordName();
    const QByteArray native = QFile::encodeName(path);
    // Kept at once, so that it is closed however this ends.
    mRecordFd = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (mRecordFd < 0 && errno != ENOENT)
        return false;
    bool locked = false;
    if (!RecordLeavesFree(mRecordFd, path, unrecorded, locked)) {
        errno = EWOULDBLOCK;
        return false;
    }
    const bool made = mRecordFd < 0;
    if (made && (mRecordFd = FileOperations::OpenNew(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) < 0)
        return false;
    locked = locked || FolderLock::LockOpenFile(mRecordFd, path);
    const QByteArray record = HolderRecord::Own(locked);
    int error = FileOperations::FailedByHook(FileOperation::Write, path) ? errno : 0;
    if (error == 0
        && (::ftruncate(mRecordFd, 0) != 0
            || ::pwrite(mRecordFd, record.constData(), size_t(record.size()), 0) != record.size()))
        error = errno != 0 ? errno : ENOSPC;
    if (error != 0) {
        // The folder stays as it was, for its maker to delete.
        if (made)
            FileOperations::RemoveOnce(path, false);
        errno = error;
        return false;
    }
    mRecord = path;
    return true;
}

bool FolderLock::Refused(int error)
{
    return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

FolderLock::Holders FolderLock::LockShared(const QString& folder)
{
    if (!Open(folder))
        return Holders::Unknown;
    // Each holder takes a read lock of its own and then asks whether anyone else holds one, in
    // two steps that never let go of the lock: of two copies that take it at the same moment,
    // the later one at least finds the other. The lock belongs to the open descriptor, not to
    // the process, so that two holders in one process see each other too.
    struct flock hold = {};
    hold.l_type = F_RDLCK;
    hold.l_whence = SEEK_SET;
    if (::fcntl(mFd, F_OFD_SETLK, &hold) != 0) {
        Unlock();
        return Holders::Unknown;
    }
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(mFd, F_OFD_GETLK, &probe) != 0)
        return Holders::Unknown;
    return probe.l_type == F_UNLCK ? Holders::None : Holders::Others;
}

bool FolderLock::Holds(const QString& folder) const
{
    struct stat held;
    struct stat named;
    return mFd >= 0 && ::fstat(mFd, &held) == 0 && ::stat(QFile::encodeName(folder).constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void FolderLock::Unlock()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    if (mRecordFd < 0)
        return;
    // Only this holder's record goes: the folder may have been deleted or taken over meanwhile.
    if (FileOperations::IsOpenFile(mRecordFd, mRecord))
        FileOperations::RemoveInCleanUp(mRecord, false);
    ::close(mRecordFd);
    mRecordFd = -1;
    mRecord.clear();
}
