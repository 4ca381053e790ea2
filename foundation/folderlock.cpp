#include "foundation/folderlock.h"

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
    return Open(folder) && ::flock(mFd, LOCK_EX | LOCK_NB) == 0;
}

FolderLock::Holders FolderLock::LockShared(const QString& folder)
{
    if (!Open(folder))
        return Holders::Unknown;
    // The lock for this holder alone is granted only when nobody else holds the folder; it is
    // then shared, so that the next holder finds this one.
    if (::flock(mFd, LOCK_EX | LOCK_NB) == 0 && ::flock(mFd, LOCK_SH) == 0)
        return Holders::None;
    const bool held = errno == EWOULDBLOCK;
    if (held && ::flock(mFd, LOCK_SH | LOCK_NB) == 0)
        return Holders::Others;
    Unlock();
    return Holders::Unknown;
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
