#include "foundation/replacelock.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderlock.h"
#include "foundation/holderrecord.h"
#include "foundation/lockwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

int gReplaceWaitMs = 10000;
std::function<void()> gWhileReplaceWaits;
// Whether a take on this thread is under way, which lets the window handle events while it waits.
thread_local bool tTaking = false;

struct Hold
{
    // The folder, locked; -1 where the disk refuses that lock.
    int folderFd;
    int lockFd;
    int depth;
    // The thread that holds it, the only one that takes it again without waiting.
    std::thread::id thread;
    QString lockFile;
    // The record in the lock file, as this process wrote it.
    QByteArray record;
};

// A lock file that this process let go of but could not delete (a network disk's failed delete):
// it holds no save, yet keeps every other copy out, so it is deleted again until it is gone.
struct LeftLockFile
{
    std::pair<qint64, qint64> folder;
    QString path;
    // The lock file, open: only that very file is deleted, never another made at its name since.
    int fd;
    QByteArray record;
};

// Whether the name is still the lock file open at fd, whose whole record is given. On a disk whose
// inode numbers follow the name, a file made at the name since has that file's number: its record
// tells it apart, read through the descriptor (which on some such disks reads what the name holds
// now) and at the name.
bool IsThisLockFile(int fd, const QString& path, const QByteArray& record)
{
    if (HolderRecord::ReadFrom(fd) != record || !IsOpenFile(fd, path))
        return false;
    const int named = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (named < 0)
        return false;
    const bool same = HolderRecord::ReadFrom(named) == record;
    ::close(named);
    return same;
}

// Deletes the lock file left, where its name is still that file; true once it is gone from there.
bool DeleteLeft(const LeftLockFile& left)
{
    return !IsThisLockFile(left.fd, left.path, left.record) || RemoveInCleanUp(left.path, false) == 0;
}

// What the replace locks of this process share.
struct SharedState
{
    // At quitting, however the program ends its run, the lock files left go once more.
    ~SharedState()
    {
        for (const LeftLockFile& file : left) {
            DeleteLeft(file);
            ::close(file.fd);
        }
    }

    QMutex mutex;
    // The folders this process holds, by identity, with how many replaces hold each.
    QHash<std::pair<qint64, qint64>, Hold> held;
    QList<LeftLockFile> left;
    // Whether a later try to delete those is due.
    bool retryDue = false;
};

SharedState& Shared()
{
    static SharedState state;
    return state;
}

// Tries to delete the lock files left (those of one folder, or all), holding the mutex; a file
// gone, or one of that folder, is let go of. True when none is left.
bool DeleteLeftLocked(SharedState& shared, const std::pair<qint64, qint64>* folder = nullptr)
{
    for (qsizetype i = shared.left.size() - 1; i >= 0; --i) {
        const LeftLockFile& left = shared.left.at(i);
        if (DeleteLeft(left) || (folder && left.folder == *folder)) {
            ::close(left.fd);
            shared.left.removeAt(i);
        }
    }
    return shared.left.isEmpty();
}

constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 30000;

// Tries again after a while, and less often each time, while lock files are left.
void RetryLater(int delayMs)
{
    if (!QCoreApplication::instance())
        return;
    // A lock let go of on another thread (the start's settling) is retried from the window's.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [delayMs] { RetryLater(delayMs); },
                                  Qt::QueuedConnection);
        return;
    }
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [delayMs] {
        // A take waiting on this thread runs the event loop while it holds the mutex.
        SharedState& shared = Shared();
        if (!shared.mutex.tryLock()) {
            RetryLater(delayMs);
            return;
        }
        shared.retryDue = !DeleteLeftLocked(shared);
        if (shared.retryDue)
            RetryLater(std::min(delayMs * 2, kLastRetryMs));
        shared.mutex.unlock();
    });
}

// The wait of one take, told to LockWait from its first moment to its end.
class Waiter
{
public:
    // Without wait, a lock that another holds is given up at once; one a dead copy left still goes.
    Waiter(const QString& folder, bool wait) : mFolder(folder), mDeadline(gReplaceWaitMs), mWait(wait) {}
    ~Waiter()
    {
        if (mWaited)
            LockWait::ReportEnd();
    }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    bool Expired() const { return mDeadline.hasExpired(); }
    // Waits a moment before the next try; false once the whole wait is over.
    bool Wait()
    {
        // A wait whose time ran out before its first look (a loaded machine) still shows itself once.
        if (!mWait || (mWaited && Expired()))
            return false;
        mWaited = true;
        LockWait::Report(mFolder, int(gReplaceWaitMs - mDeadline.remainingTime()), gReplaceWaitMs);
        if (gWhileReplaceWaits)
            gWhileReplaceWaits();
        QThread::msleep(5);
        return true;
    }

private:
    const QString mFolder;
    const QDeadlineTimer mDeadline;
    const bool mWait;
    bool mWaited = false;
};

const QString kLockFileName = u".vtlock"_s;

// An open descriptor, closed when it goes out of scope, also by an exception (a test's hook that
// stops a save as a kill would, which closes every descriptor).
class Descriptor
{
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }
    int Release() { return std::exchange(mFd, -1); }
    void Reset(int fd = -1)
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = fd;
    }

private:
    int mFd;
};

// Copies of this computer that break one dead lock file take turns by an abstract socket name
// made from the file's identity, which the kernel frees when its holder dies. Only they ever
// break it: no other computer can prove its holder gone.
class BreakGuard
{
public:
    explicit BreakGuard(int lockFd)
    {
        struct stat info;
        if (::fstat(lockFd, &info) != 0 || (mSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) < 0)
            return;
        const QByteArray name = "veltrane-vtlock-" + QByteArray::number(quint64(info.st_dev)) + '-'
            + QByteArray::number(quint64(info.st_ino));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        if (::bind(mSocket, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ::close(mSocket);
            mSocket = -1;
        }
    }
    ~BreakGuard()
    {
        if (mSocket >= 0)
            ::close(mSocket);
    }
    BreakGuard(const BreakGuard&) = delete;
    BreakGuard& operator=(const BreakGuard&) = delete;
    bool Held() const { return mSocket >= 0; }

private:
    int mSocket = -1;
};

// What was last found at the lock file's name, for the wait and the user's message.
struct Found
{
    QByteArray record;
    // Whether its holder is seen running: a copy of this computer that it names, not proven gone,
    // or one that holds its file's lock where another computer can see that.
    bool running = false;
    // Why one left by a copy that died could not be deleted; 0 when that was not the cause.
    int undeletable = 0;
    // What stands there: a file, or what no copy makes (a folder, a link).
    mode_t type = S_IFREG;
};

// Whether the lock file at fd (named path), whose holder does not provably run no more, is seen running.
bool SeenRunning(int fd, const QString& path, const QByteArray& record)
{
    if (HolderRecord::FromThisComputer(record))
        return HolderRecord::NamesAProcess(record);
    return HolderRecord::SaysLocked(record) && !FolderLock::LockOpenFile(fd, path) && !FolderLock::Refused(errno);
}

// Whether the lock file's whole record, in the file open at fd (named path), was left by a holder
// that provably runs no more, or by this process, which holds no lock file in the folder while it
// takes one there (a delete that failed, a link whose answer was lost). Other copies of this
// computer have other process ids, and a record of another boot or computer is never this one's.
bool LeftBehind(int fd, const QString& path, const QByteArray& record)
{
    bool locked = false;
    return (HolderRecord::ProvesGone(record) || HolderRecord::NamesThisProcess(record))
        && FolderLock::NoLockHeld(fd, path, record, locked);
}

// Deletes the lock file when it was left behind: only the file so judged, and only while this copy
// holds the guard that every breaker takes. True when the name may be free now.
bool BreakIfDead(const QString& lockFile, Found& found)
{
    int opened = ::open(Native(lockFile).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0 && errno == EACCES)
        opened = ::open(Native(lockFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        const int error = errno;
        struct stat info;
        found = {};
        if (LStat(lockFile, info) == 0)
            found.type = info.st_mode & S_IFMT;
        return error == ENOENT;
    }
    const Descriptor fd(opened);
    found = {HolderRecord::ReadFrom(fd.Get()), false, 0};
    if (!HolderRecord::Whole(found.record) || !LeftBehind(fd.Get(), lockFile, found.record)) {
        found.running = HolderRecord::Whole(found.record) && SeenRunning(fd.Get(), lockFile, found.record);
        return false;
    }
    const BreakGuard guard(fd.Get());
    if (!guard.Held()) {
        found.running = true;
        return false;
    }
    // Another breaker was first where the name is another file now; a new holder may stand there.
    if (!IsThisLockFile(fd.Get(), lockFile, found.record))
        return true;
    if (const int code = RemoveOnce(lockFile, false); code != 0) {
        found.undeletable = errno;
        return false;
    }
    return true;
}

} // namespace

// The lock file being made: first as a file of its own, named with its maker's mark, which a
// hard link puts at the lock file's name whole, at each take of one lock; where the disk refuses
// links, by an exclusive create of the lock file itself, which holds no whole record for a moment.
struct ReplaceLock::Making
{
    Making(const QString& folder, std::pair<qint64, qint64> identity)
        : lockFile(ChildPath(folder, kLockFileName))
        , own(ChildPath(folder, HolderRecord::MarkedName(kLockFileName + u'-')))
        , folder(identity)
    {
    }
    ~Making()
    {
        if (ownFd.Get() >= 0)
            RemoveInCleanUp(own, false);
    }

    const QString lockFile;
    QString own; // "" once links are refused
    Descriptor ownFd{-1};
    // The record last written, in the own file or the lock file.
    QByteArray record;
    const std::pair<qint64, qint64> folder;
};

namespace {

using Making = ReplaceLock::Making;

bool LinksRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Writes this process's record in the new file at fd (named path), locked where the disk lets it; 0 or the errno.
int WriteRecord(int fd, const QString& path, QByteArray& record)
{
    record = HolderRecord::Own(FolderLock::LockOpenFile(fd, path));
    const int error = ::write(fd, record.constData(), size_t(record.size())) == record.size() ? 0 : (errno ? errno : ENOSPC);
    return error != 0 ? error : FileFlush::Descriptor(fd);
}

// A new file open for writing, made where nothing stands: its descriptor, or -1 with errno set.
// freshName: the name is this process's alone, so that a create whose answer was lost is its own.
int MakeFile(const QString& path, bool freshName)
{
    return OpenNew(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644, freshName);
}

// Links the making's own file to the lock file's name. A link that was made while the call says
// the name is taken (NFS resends a call whose answer was lost), or one made by an earlier take
// whose delete failed, is this one's: the name is that file.
bool Link(const Making& making, int& error)
{
    if (MakeLink(making.own, making.lockFile) == 0)
        return true;
    error = errno;
    return false;
}

// Puts this process's lock file at the name: its descriptor, or -1 with error set (EEXIST while
// another one stands there).
int TryMake(Making& making, int& error)
{
    if (!making.own.isEmpty()) {
        if (making.ownFd.Get() < 0) {
            making.ownFd.Reset(MakeFile(making.own, true));
            if (making.ownFd.Get() < 0) {
                error = errno;
                return -1;
            }
            if ((error = WriteRecord(making.ownFd.Get(), making.own, making.record)) != 0) {
                RemoveOnce(making.own, false);
                making.ownFd.Reset();
                return -1;
            }
        }
        if (Link(making, error)) {
            const int fd = ::fcntl(making.ownFd.Get(), F_DUPFD_CLOEXEC, 0);
            if (fd < 0) {
                error = errno;
                RemoveOnce(making.lockFile, false);
            }
            return fd;
        }
        if (!LinksRefused(error))
            return -1;
        RemoveOnce(making.own, false);
        making.ownFd.Reset();
        making.own.clear();
    }
    Descriptor fd(MakeFile(making.lockFile, false));
    if (fd.Get() < 0) {
        error = errno;
        return -1;
    }
    if ((error = WriteRecord(fd.Get(), making.lockFile, making.record)) == 0)
        return fd.Release();
    RemoveOnce(making.lockFile, false);
    return -1;
}

// Deletes, while the lock file is held, the files beside it that copies which died while making
// it left: each is told by its maker's mark in its name, or by the record in it. Those of copies
// still waiting for it stay.
void SweepLeftBehind(const QString& folder)
{
    QStringList names;
    ListChildren(folder, names);
    const QString start = kLockFileName + u'-';
    for (const QString& name : names) {
        if (!name.startsWith(start))
            continue;
        const QString path = ChildPath(folder, name);
        if (HolderRecord::MarkProvesGone(HolderRecord::MarkIn(name, start))) {
            RemoveOnce(path, false);
            continue;
        }
        const int fd = ::open(Native(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        bool locked = false;
        const QByteArray record = HolderRecord::ReadFrom(fd);
        if (HolderRecord::Whole(record) && FolderLock::HolderGone(fd, path, record, locked) && IsOpenFile(fd, path))
            RemoveOnce(path, false);
        ::close(fd);
    }
}

// What keeps the folder, from what was last found at the lock file's name.
QString Held(const QString& folder, const QString& lockFile, const Found& found)
{
    const QString product = AppInfo::ProductName();
    const QString file = FileFailure::Quoted(lockFile);
    const QString where = FileFailure::Quoted(folder);
    // A folder there may hold anyone's work: it is never to be deleted for a save.
    if (found.type == S_IFDIR)
        return u"the folder %1 is held by the folder %2, which stands where %3 keeps its lock file while it saves; "
               "%3 can save there once that folder has another name or has been moved elsewhere"_s
            .arg(where, file, product);
    const QString what = found.type == S_IFLNK ? u"symbolic link"_s : u"file"_s;
    if (!HolderRecord::Whole(found.record))
        return u"the folder %1 is held by the %4 %2, which names no running copy of %3: a copy stopped while "
               "making it, or another program made it. Once no copy of %3 is saving in that folder, deleting that "
               "%4 is safe"_s.arg(where, file, product, what);
    if (found.undeletable != 0)
        return u"the folder %1 is held by the file %2, which a copy of %3 that stopped left there and which cannot "
               "be deleted (%4); its owner can delete it safely"_s
            .arg(where, file, product, FileFailure::Cause(found.undeletable));
    const bool here = HolderRecord::FromThisComputer(found.record);
    if (found.running && here && HolderRecord::NamesAProcess(found.record))
        return u"another running copy of %1 is saving in the folder %2, holding the file %3; try again once it has "
               "finished, or once that copy has been quit"_s.arg(product, where, file);
    const QString computer = here ? u"this computer"_s : u"the computer "_s + HolderRecord::Computer(found.record);
    if (found.running && !here)
        return u"another running copy of %1, on %2, is saving in the folder %3; try again once it has "
               "finished"_s.arg(product, computer, where);
    const QDateTime since = HolderRecord::Since(found.record);
    const QString made = since.isValid() ? since.toString(u"' on 'd MMMM yyyy' at 'hh:mm"_s) : QString();
    if (here)
        return u"the folder %1 is held by the file %2, which a copy of %3 on this computer made%4 and which names no "
               "process that can be looked up: it is saving there, or it stopped before it could delete that file. "
               "Once no copy of %3 is saving in that folder, deleting that file is safe"_s
            .arg(where, file, product, made);
    return u"the folder %1 is held by the file %2, which a copy of %3 on %4 made%5: it is saving there, or it stopped "
           "before it could delete that file. Once the quiz is closed on %6, deleting that file is safe"_s
        .arg(where, file, product, computer, made, HolderRecord::Computer(found.record));
}

// Takes the folder's lock file, waiting until the deadline; its open descriptor, or -1 with
// error set and why saying what keeps the folder, where more than the error can.
int TakeLockFile(const QString& folder, Making& making, Waiter& waiter, ReplaceLock::Unseen unseen, int& error,
                 QString& why)
{
    Found found;
    int fd = -1;
    while ((fd = TryMake(making, error)) < 0 && error == EEXIST) {
        if (BreakIfDead(making.lockFile, found) && !waiter.Expired())
            continue;
        // A folder at the name never goes by waiting: it is told at once.
        if (found.type == S_IFDIR || (unseen == ReplaceLock::Unseen::GiveUp && !found.running) || !waiter.Wait()) {
            error = EWOULDBLOCK;
            break;
        }
    }
    if (fd >= 0) {
        SweepLeftBehind(folder);
        return fd;
    }
    // A lock file that cannot be made is told by its cause, the same as any file that a save cannot make there.
    if (error == EWOULDBLOCK)
        why = Held(folder, making.lockFile, found);
    return -1;
}

} // namespace

ReplaceLock::ReplaceLock() = default;

ReplaceLock::~ReplaceLock()
{
    Release();
}

int ReplaceLock::Take(const QString& folder, Unseen unseen, bool wait)
{
    Release();
    mWhy.clear();
    // A take from an event handled during another's wait here would wait for a lock that this
    // thread holds: it fails at once.
    if (tTaking)
        return EWOULDBLOCK;
    const QScopedValueRollback<bool> taking(tTaking, true);
    Descriptor held(::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (held.Get() < 0)
        return errno;
    struct stat info;
    ::fstat(held.Get(), &info);
    mFolder = {qint64(info.st_dev), qint64(info.st_ino)};
    SharedState& shared = Shared();
    QMutexLocker locked(&shared.mutex);
    Waiter waiter(folder, wait);
    for (auto it = shared.held.find(mFolder); it != shared.held.end(); it = shared.held.find(mFolder)) {
        if (it->thread == std::this_thread::get_id()) {
            ++it->depth;
            mTaken = true;
            return 0;
        }
        // Its holder lets go under the mutex.
        locked.unlock();
        const bool waited = waiter.Wait();
        locked.relock();
        if (!waited)
            return EWOULDBLOCK;
    }
    // Copies of this computer take turns by the folder's lock first, then by the lock file with
    // those of other computers.
    int error = 0;
    while ((error = Lock(held.Get(), folder, FileOperation::Lock)) == EWOULDBLOCK && waiter.Wait()) {
    }
    if (error != 0) {
        held.Reset();
        if (!FolderLock::Refused(error))
            return error;
    }
    // A lock file of this folder that this process left goes now, or is taken below as its own.
    DeleteLeftLocked(shared, &mFolder);
    if (mMaking && mMaking->folder != mFolder)
        mMaking.reset();
    if (!mMaking)
        mMaking = std::make_unique<Making>(folder, mFolder);
    const int lockFd = TakeLockFile(folder, *mMaking, waiter, unseen, error, mWhy);
    if (lockFd < 0)
        return error;
    shared.held.insert(mFolder, {held.Release(), lockFd, 1, std::this_thread::get_id(),
                                 ChildPath(folder, kLockFileName), mMaking->record});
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
    // One that cannot be deleted now stays this process's own: it is deleted again soon, at a
    // document's closing and at quitting, and its next take here deletes or takes it.
    const LeftLockFile left = {mFolder, it->lockFile, it->lockFd, it->record};
    if (DeleteLeft(left)) {
        ::close(it->lockFd);
    } else {
        shared.left.append(left);
        if (!std::exchange(shared.retryDue, true))
            RetryLater(kFirstRetryMs);
    }
    if (it->folderFd >= 0)
        ::close(it->folderFd);
    shared.held.erase(it);
}

void DeleteLeftLockFiles()
{
    // A take under way, whose wait runs the event loop, holds the mutex: the retries go on.
    SharedState& shared = Shared();
    if (!shared.mutex.tryLock())
        return;
    DeleteLeftLocked(shared);
    shared.mutex.unlock();
}

void SetReplaceWaitForTesting(int milliseconds, std::function<void()> whileWaiting)
{
    gReplaceWaitMs = milliseconds;
    gWhileReplaceWaits = std::move(whileWaiting);
}

} // namespace FolderItemExtensions
