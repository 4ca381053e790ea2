#include "foundation/folderlock.h"

#include "foundation/fileoperations.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

FolderLock::FolderLock(FolderLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        mFd = std::exchange(other.mFd, -1);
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
    using namespace FolderItemExtensions;
    return Open(folder) && !FileOperations::FailedByHook(FileOperation::Lock, folder)
        && ::flock(mFd, LOCK_EX | LOCK_NB) == 0;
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
}
