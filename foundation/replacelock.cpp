#include "foundation/replacelock.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderlock.h"
#include "foundation/holderrecord.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

int gReplaceWaitMs = 10000;
std::function<void()> gWhileReplaceWaits;

struct Hold
{
    int fd;
    int depth;
    // The lock file, where the folder's own lock was refused; "" otherwise.
    QString lockFile;
};

// What the replace locks of this process share.
struct SharedState
{
    QMutex mutex;
    // The folders this process holds, by identity, with how many replaces hold each.
    QHash<std::pair<qint64, qint64>, Hold> held;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

bool Wait(const QDeadlineTimer& deadline)
{
    if (deadline.hasExpired())
        return false;
    if (gWhileReplaceWaits)
        gWhileReplaceWaits();
    QThread::msleep(5);
    return true;
}

const QString kLockFileName = QStringLiteral(".vtlock");

// Whether the holder of the lock file open at fd provably runs no more: its lock can be taken, or
// its record proves the process gone; record is what it said.
bool HolderGone(int fd, const QString& path, QByteArray& record)
{
    record = HolderRecord::ReadFrom(fd);
    if (HolderRecord::SaysLocked(record) && FolderLock::LockOpenFile(fd, path))
        return true;
    return (!HolderRecord::SaysLocked(record) || FolderLock::Refused(errno)) && HolderRecord::ProvesGone(record);
}

// Deletes the lock file when its holder provably runs no more. It is first renamed to aside, and
// put back when what was renamed is not the lock file found dead (a new holder's, made meanwhile).
// True when it went; record is what it said.
bool BreakIfDead(const QString& lockFile, const QString& aside, QByteArray& record)
{
    const int fd = ::open(Native(lockFile).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool dead = HolderGone(fd, lockFile, record);
    if (dead && ::rename(Native(lockFile).constData(), Native(aside).constData()) == 0) {
        if (!IsOpenFile(fd, aside))
            ::link(Native(aside).constData(), Native(lockFile).constData());
        ::unlink(Native(aside).constData());
    }
    ::close(fd);
    return dead;
}

// Deletes, while the lock file is held, the files beside it that copies which died while taking it
// left (each holds the record of its maker); those of copies still waiting for it stay.
void SweepLeftBehind(const QString& folder)
{
    QStringList names;
    ListChildren(folder, names);
    for (const QString& name : names) {
        if (!name.startsWith(kLockFileName + u'-'))
            continue;
        const QString path = ChildPath(folder, name);
        const int fd = ::open(Native(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        QByteArray record;
        if (HolderGone(fd, path, record) && IsOpenFile(fd, path))
            ::unlink(Native(path).constData());
        ::close(fd);
    }
}

QString Unguarded(const QString& folder, int error)
{
    return QStringLiteral("%1 cannot lock the folder %2 against other running copies of %1: the disk refuses "
                          "locks, and no lock file can be made there (%3). Nothing was saved.")
        .arg(AppInfo::ProductName(), FileFailure::Quoted(folder), FileFailure::Cause(error));
}

// A lock file that a copy on another computer holds, or left when it died there: only a lock that
// the disk does not have could tell.
QString HeldElsewhere(const QString& folder, const QString& computer, const QString& lockFile)
{
    return QStringLiteral("Another running copy of %1 is saving in the folder %2, on the computer %3; try again once "
                          "it has finished. If no copy of %1 runs there any more, delete the file %4.")
        .arg(AppInfo::ProductName(), FileFailure::Quoted(folder), computer.isEmpty() ? QStringLiteral("?") : computer,
             FileFailure::Quoted(lockFile));
}

// Takes the folder's lock file, waiting until the deadline; its open descriptor, or -1 with
// error set (why says more where the lock file cannot be made at all).
int TakeLockFile(const QString& folder, const QDeadlineTimer& deadline, int& error, QString& why)
{
    const QString lockFile = ChildPath(folder, kLockFileName);
    const QString own = lockFile + u'-' + QString::number(QRandomGenerator::global()->generate64(), 36);
    // Made before the file, so that a death between its making and its record is as unlikely as can be.
    const QByteArray records[] = {HolderRecord::Own(false), HolderRecord::Own(true)};
    const int fd = FailedByHook(FileOperation::Write, own)
                       ? -1
                       : ::open(Native(own).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        why = Unguarded(folder, error);
        return -1;
    }
    const QByteArray& record = records[FolderLock::LockOpenFile(fd, own) ? 1 : 0];
    QByteArray held;
    error = ::write(fd, record.constData(), size_t(record.size())) == record.size() ? 0 : (errno ? errno : ENOSPC);
    if (error == 0)
        error = FileFlush::Descriptor(fd);
    while (error == 0) {
        if (::link(Native(own).constData(), Native(lockFile).constData()) == 0) {
            ::unlink(Native(own).constData());
            SweepLeftBehind(folder);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            break;
        }
        if (!BreakIfDead(lockFile, own + QStringLiteral("-gone"), held) && !Wait(deadline))
            error = EWOULDBLOCK;
    }
    if (error != EWOULDBLOCK)
        why = Unguarded(folder, error);
    else if (const QString computer = HolderRecord::Computer(held); !held.isEmpty() && computer != QSysInfo::machineHostName())
        why = HeldElsewhere(folder, computer, lockFile);
    ::unlink(Native(own).constData());
    ::close(fd);
    return -1;
}

} // namespace

int ReplaceLock::Take(const QString& folder)
{
    Release();
    mWhy.clear();
    int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info;
    ::fstat(fd, &info);
    mFolder = {qint64(info.st_dev), qint64(info.st_ino)};
    SharedState& shared = Shared();
    const QMutexLocker locked(&shared.mutex);
    if (const auto it = shared.held.find(mFolder); it != shared.held.end()) {
        ++it->depth;
        ::close(fd);
        mTaken = true;
        return 0;
    }
    const QDeadlineTimer deadline(gReplaceWaitMs);
    QString lockFile;
    while (FailedByHook(FileOperation::Lock, folder) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK && Wait(deadline))
            continue;
        ::close(fd);
        if (!FolderLock::Refused(error))
            return error;
        if ((fd = TakeLockFile(folder, deadline, error, mWhy)) < 0)
            return error;
        lockFile = ChildPath(folder, kLockFileName);
        break;
    }
    shared.held.insert(mFolder, {fd, 1, lockFile});
    mTaken = true;
    return 0;
}

void ReplaceLock::Release()
{
    if (!mTaken)
        return;
    mTaken = false;
    SharedState& shared = Shared();
    const QMutexLocker locked(&shared.mutex);
    const auto it = shared.held.find(mFolder);
    if (it == shared.held.end() || --it->depth > 0)
        return;
    if (!it->lockFile.isEmpty() && IsOpenFile(it->fd, it->lockFile))
        ::unlink(Native(it->lockFile).constData());
    ::close(it->fd);
    shared.held.erase(it);
}

void SetReplaceWaitForTesting(int milliseconds, std::function<void()> whileWaiting)
{
    gReplaceWaitMs = milliseconds;
    gWhileReplaceWaits = std::move(whileWaiting);
}

} // namespace FolderItemExtensions
