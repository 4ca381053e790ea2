#include "foundation/replacelock.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/folderlock.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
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
};

// What the replace locks of this process share.
struct SharedState
{
    QMutex mutex;
    // The folders this process holds, by identity, with how many replaces hold each.
    QHash<std::pair<qint64, qint64>, Hold> held;
    // The first folder whose lock the file system refused, and whether the user was told.
    QString refused;
    bool told = false;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

} // namespace

int ReplaceLock::Take(const QString& folder)
{
    Release();
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    while (FailedByHook(FileOperation::Lock, folder) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK && !deadline.hasExpired()) {
            if (gWhileReplaceWaits)
                gWhileReplaceWaits();
            QThread::msleep(5);
            continue;
        }
        ::close(fd);
        if (!FolderLock::Refused(error))
            return error;
        if (shared.refused.isEmpty())
            shared.refused = folder;
        return 0;
    }
    shared.held.insert(mFolder, {fd, 1});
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
    if (it != shared.held.end() && --it->depth == 0) {
        ::close(it->fd);
        shared.held.erase(it);
    }
}

QString ReplaceLock::TakeNotice()
{
    SharedState& shared = Shared();
    const QMutexLocker locked(&shared.mutex);
    if (shared.told || shared.refused.isEmpty())
        return QString();
    shared.told = true;
    return QStringLiteral("%1 cannot lock the folder %2 (some network disks do not allow it), so saves in that "
                          "folder cannot be guarded against other running copies of %1. Your saves there go on; "
                          "save into that folder from one copy of %1 at a time.")
        .arg(AppInfo::ProductName(), FileFailure::Quoted(shared.refused));
}

void SetReplaceWaitForTesting(int milliseconds, std::function<void()> whileWaiting)
{
    gReplaceWaitMs = milliseconds;
    gWhileReplaceWaits = std::move(whileWaiting);
}

void ResetLockRefusedNoticeForTesting()
{
    SharedState& shared = Shared();
    const QMutexLocker locked(&shared.mutex);
    shared.refused.clear();
    shared.told = false;
}

} // namespace FolderItemExtensions
