// The replace of a destination (a project package, a web quiz, an export folder, a media file) by
// a new copy, such that a process that dies at any moment, a step that fails, or other running
// copies of the program replacing the same destination never lose a version that was saved.
//
// Every step that makes, looks at or changes the names beside the destination runs while this
// process holds the replace lock of the destination's folder (an flock on the folder, which the
// kernel lets go when the process dies), so that the replaces of two running copies never
// interleave there; a replace waits for the lock a bounded time. Only building the copy runs
// without it. The steps, and what each leaves on disk when the process dies there:
//
// 1. Locked: settle what dead replaces left beside the destination (HoldingFolder::SettleLeftover:
//    a missing destination gets its version back; a copy that never replaced anything, and a
//    version that a later save provably superseded, are deleted; anything else is kept and named
//    to the user). Make the holding folder ".vthold-<name>-<n>" and hold it, with the copy's folder
//    "new" inside it; where there is no destination yet, the copy's folder is ".vtcopy-<name>-<n>"
//    beside it, held. Dies: an empty holding or copy folder, which the next replace deletes.
// 2. Unlocked: build the copy (a scratch folder on the same disk is moved there whole, else the
//    source is copied) and flush each of its files and folders to disk. Dies: a partial copy that
//    never replaced anything, deleted by the next replace.
// 3. Locked: check that the destination is as the caller expects and can be deleted whole; write and flush the holding
//    folder's swap record (which copy replaces which version); swap the copy and the destination in
//    one step, so that the old version is now in "new"; where the disk cannot swap, rename the
//    destination to "tree" and the copy to the destination. Flush the folder. Dies: the swap record
//    tells the copy from the old version; between the two renames the destination is missing, and
//    the next replace or open puts the old version back.
// 4. Locked: check that what the swap took away is the version expected (another program may
//    have changed it since step 3's check): if not, it is swapped back, only when what stands at
//    the destination is still this replace's copy, and the caller is told. Otherwise the swap
//    record is marked checked. Dies: the next replace deletes the old version as superseded when the
//    record says checked or the version is still as the record found it before the swap, and
//    otherwise keeps it and names it.
// 5. Locked: take the old version apart item by item (each move recorded first), then delete the
//    holding folder, its records last. A step that fails puts the items back and the old version
//    back in place, and the copy goes; what cannot be put back is kept in the holding folder, which
//    the user is told of and which no replace deletes. Dies: the next replace puts the items
//    together again and deletes the whole version as superseded.
#include "foundation/folderitemextensions.h"

#include "foundation/filecopy.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderlock.h"
#include "foundation/holdingfolder.h"
#include "foundation/msgbox.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

int gReplaceWaitMs = 10000;
std::function<void()> gWhileReplaceWaits;

const QString kDeleteMessage = QStringLiteral("Folder Copy Error -- Couldn't Delete Pre-Existing Folder");

// The start of the hidden names of copies built beside a destination that is not there yet.
QString CopyPrefix(const QString& destination)
{
    return QStringLiteral(".vtcopy-") + ItemName(destination).left(40) + u'-';
}

// The replace lock of a folder: held by one replace at a time in all running copies. A replace in
// this process while another one here holds the folder (a worker thread copying media files into
// it, a test's file operation hook) does not wait for it.
class ReplaceLock
{
public:
    ReplaceLock() = default;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock() { Release(); }

    // Waits for the lock, at most the replace wait: 0, EBUSY when another replace kept it that
    // long, or the errno of the folder that cannot be opened or locked.
    int Take(const QString& folder)
    {
        Release();
        const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        struct stat info;
        ::fstat(fd, &info);
        mFolder = {qint64(info.st_dev), qint64(info.st_ino)};
        const QMutexLocker held(&HeldMutex());
        if (const auto it = Held().find(mFolder); it != Held().end()) {
            ++it->depth;
            ::close(fd);
            mTaken = true;
            return 0;
        }
        const QDeadlineTimer deadline(gReplaceWaitMs);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK || deadline.hasExpired()) {
                ::close(fd);
                return error == EWOULDBLOCK ? EBUSY : error;
            }
            if (gWhileReplaceWaits)
                gWhileReplaceWaits();
            QThread::msleep(5);
        }
        Held().insert(mFolder, {fd, 1});
        mTaken = true;
        return 0;
    }

    void Release()
    {
        if (!mTaken)
            return;
        mTaken = false;
        const QMutexLocker held(&HeldMutex());
        const auto it = Held().find(mFolder);
        if (it != Held().end() && --it->depth == 0) {
            ::close(it->fd);
            Held().erase(it);
        }
    }

private:
    struct Hold
    {
        int fd;
        int depth;
    };
    // The folders this process holds, by identity, with how many replaces hold each.
    static QHash<std::pair<qint64, qint64>, Hold>& Held()
    {
        static QHash<std::pair<qint64, qint64>, Hold> held;
        return held;
    }
    static QMutex& HeldMutex()
    {
        static QMutex mutex;
        return mutex;
    }

    std::pair<qint64, qint64> mFolder;
    bool mTaken = false;
};

// Where a failure goes: into the caller's record, or, when the caller keeps none, to the user as
// the message (none for an empty one). Folders kept for the user are named to them in any case.
// What is told is told when the report goes, after the replace let go of its locks.
class FailureReport
{
public:
    explicit FailureReport(FileFailure* record) : mRecord(record ? record : &mOwn), mTell(!record) {}
    ~FailureReport()
    {
        for (const QString& message : mMessages)
            MsgBox(message);
    }
    FileFailure& Record() { return *mRecord; }
    void Fail(int error, const QString& folder, const QString& message)
    {
        mRecord->Record(error, folder);
        if (mTell && !message.isEmpty())
            mMessages.append(message);
    }
    // A version of the destination kept in a hidden folder beside it, for the reason given.
    void NameKept(const QString& destination, const QString& folder, const QString& reason)
    {
        mMessages.append(QStringLiteral("%1 Another version of %2 is kept in the hidden folder %3; delete that folder "
                                        "once you no longer need it.")
                             .arg(reason, FileFailure::Quoted(ItemName(destination)), FileFailure::Quoted(folder)));
    }

private:
    FileFailure mOwn;
    FileFailure* mRecord;
    bool mTell;
    QStringList mMessages;
};

// Settles, in one look at the destination's folder, what dead replaces left beside it, while the
// caller holds the folder's replace lock: their copy folders are deleted, their holding folders
// settled. One that a running replace holds is its own and is left alone. Kept folders are named.
void SettleLeftovers(const QString& destination, FailureReport& report)
{
    const QString parent = ParentPath(destination);
    const QString copyPrefix = CopyPrefix(destination);
    const QString holdPrefix = HoldingFolder::Prefix(destination);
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
        else if (HoldingFolder::SettleLeftover(leftover, destination))
            report.NameKept(destination, leftover,
                            QStringLiteral("A save of %1 was cut short.").arg(FileFailure::Quoted(ItemName(destination))));
    }
}

// Records a failure of building the copy. One inside the copy is told as the destination's
// folder, which the user chose: the copy's hidden name means nothing to them.
void FailInCopy(const FileFailure& inCopy, const QString& copy, const QString& destination, FailureReport& report)
{
    if (!inCopy.file.isEmpty()) {
        report.Record().RecordReading(inCopy.error, inCopy.file);
        return;
    }
    const bool insideCopy = inCopy.folder == copy || inCopy.folder.startsWith(copy + u'/');
    report.Fail(inCopy.error, insideCopy ? ParentPath(destination) : inCopy.folder, QString());
}

// Fills the copy's place with the source: a folder source, whose folder the caller made at copy,
// moved there when moveSource and the two share a file system (held by sourceLock), else copied.
// moved tells whether the source itself went.
bool BuildCopy(const QString& source, const QString& copy, const QString& destination, int level, bool moveSource,
               FolderLock& sourceLock, bool& moved, FailureReport& report)
{
    struct stat info;
    LStat(source, info);
    FileFailure inCopy;
    if (!S_ISDIR(info.st_mode)) {
        if (CopyTree(source, copy, level, inCopy))
            return true;
        FailInCopy(inCopy, copy, destination, report);
        return false;
    }
    // The copy's folder has the permissions a new folder gets, which a moved scratch folder takes over.
    struct stat madeInfo;
    LStat(copy, madeInfo);
    if (moveSource && sourceLock.TryLock(source) && Rename(source, copy) == 0) {
        moved = true;
        ::chmod(Native(copy).constData(), madeInfo.st_mode & 07777);
        return true;
    }
    if (CopyChildren(source, copy, level, inCopy))
        return true;
    FailInCopy(inCopy, copy, destination, report);
    return false;
}

// Puts the source in place of the destination: moved there when moveSource and the two share
// a file system, else copied. The steps are told at the top of this file.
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
    const bool folderSource = S_ISDIR(info.st_mode);
    const QString shownName = ItemName(destination);
    const QString parent = ParentPath(destination);
    const auto failIn = [&](int error, const QString& message = QString()) {
        report.Fail(error, parent, message.isEmpty() ? InvalidItemMessage(shownName, CodeFromErrno(error)) : message);
        return false;
    };
    const auto exists = [](const QString& item) { return ItemIdentity::Of(item).Exists(); };
    // A folder is a save, whose rename reaches the disk with its folder; a file is a working copy.
    const auto flushParent = [&] {
        if (folderSource)
            FileFlush::Folder(parent);
    };
    bool destinationExists = exists(destination);
    // The copy is built beside the destination and the old one must be able to leave: both need
    // a writable folder, and an existing folder that is locked against writing stays as it is.
    struct stat parentInfo;
    const int parentError = ::stat(Native(parent).constData(), &parentInfo) == 0 ? 0 : errno;
    if (parentError != 0 || !S_ISDIR(parentInfo.st_mode))
        return failIn(parentError != 0 ? parentError : ENOTDIR);
    if (!IsWritableFolder(parent))
        return failIn(errno, destinationExists ? kDeleteMessage : QString());

    // Step 1.
    ReplaceLock lock;
    if (const int error = lock.Take(parent); error != 0)
        return failIn(error);
    SettleLeftovers(destination, report);
    destinationExists = exists(destination);
    HoldingFolder hold;
    if (FileFailure why; destinationExists && !hold.Make(destination, why))
        return failIn(why.error);
    int nameError = 0;
    QString copy = destinationExists ? hold.NewPath() : FreeSiblingPath(destination, CopyPrefix(destination), nameError);
    if (copy.isEmpty())
        return failIn(nameError);
    FolderLock copyLock;
    if (folderSource
        && (::mkdir(Native(copy).constData(), 0777) != 0 || (!destinationExists && !copyLock.TryLock(copy)))) {
        const int error = errno;
        ::rmdir(Native(copy).constData());
        hold.Delete();
        return failIn(error);
    }
    lock.Release();

    // Step 2.
    FolderLock sourceLock;
    bool moved = false;
    // A failure below gives a moved source back, and drops the copy and the holding folder.
    const auto discard = [&](const QString& at) {
        if (!moved || Rename(at, source) != 0)
            DeleteFolderItemIfExists(at, 0);
        hold.Delete();
    };
    if (!BuildCopy(source, copy, destination, level, moveSource, sourceLock, moved, report)) {
        DeleteFolderItemIfExists(copy, 0);
        hold.Delete();
        return false;
    }
    if (const int error = folderSource ? FileFlush::Tree(copy) : 0; error != 0) {
        discard(copy);
        return failIn(error);
    }

    // Step 3.
    if (const int error = lock.Take(parent); error != 0) {
        discard(copy);
        return failIn(error);
    }
    const auto unexpected = [&](const QString& item) { return expected && FolderState::Of(item) != expected->state; };
    const auto refuseChanged = [&](const QString& copyAt) {
        expected->changed = true;
        discard(copyAt);
        return false;
    };
    if (unexpected(destination))
        return refuseChanged(copy);
    // Looked at under the lock: another copy's replace may be taking the destination's place.
    if (FileFailure why; exists(destination) && !CanDeleteWhole(destination, destination, 0, why)) {
        discard(copy);
        report.Fail(why.error, why.folder, kDeleteMessage);
        return false;
    }
    if (expected)
        expected->swappedIn = FolderState::Of(copy);
    if (!exists(destination)) {
        if (Rename(copy, destination) != 0) {
            const int error = errno;
            discard(copy);
            return failIn(error);
        }
        hold.Delete();
        flushParent();
        return true;
    }
    // A destination that came while the copy was built is replaced through a holding folder too.
    if (hold.Path().isEmpty()) {
        if (FileFailure why; !hold.Make(destination, why) || Rename(copy, hold.NewPath()) != 0) {
            const int error = why.Failed() ? why.error : errno;
            discard(copy);
            return failIn(error);
        }
        copy = hold.NewPath();
    }
    const ItemIdentity copyId = ItemIdentity::Of(copy);
    const QByteArray oldState = FolderState::Of(destination).Digest();
    if (const int error = hold.RecordSwap(copyId, ItemIdentity::Of(destination), oldState); error != 0) {
        discard(copy);
        return failIn(error);
    }
    bool exchanged = Exchange(copy, destination) == 0;
    if (!exchanged && !ExchangeUnsupported(errno)) {
        const int error = errno;
        discard(copy);
        return failIn(error);
    }
    // Where the old version now is.
    QString old = exchanged ? hold.NewPath() : hold.TreePath();
    if (!exchanged) {
        if (Rename(destination, old) != 0) {
            const int error = errno;
            discard(copy);
            return failIn(error, kDeleteMessage);
        }
        if (Rename(copy, destination) != 0) {
            const int error = errno;
            if (Rename(old, destination) != 0) {
                hold.Keep();
                report.Fail(error, parent, QString());
                report.NameKept(destination, hold.Path(),
                                QStringLiteral("The save of %1 could not be put in place, nor the version it was to "
                                               "replace put back.").arg(FileFailure::Quoted(shownName)));
                return false;
            }
            discard(copy);
            return failIn(error);
        }
    }
    flushParent();

    // Puts the old version back in place, only while this replace's copy stands at the
    // destination; where the copy then is, "" when it did not go back.
    const auto swapBack = [&]() -> QString {
        if (ItemIdentity::Of(destination) != copyId)
            return QString();
        if (exchanged)
            return Exchange(old, destination) == 0 ? old : QString();
        if (Rename(destination, hold.NewPath()) != 0)
            return QString();
        if (Rename(old, destination) == 0)
            return hold.NewPath();
        Rename(hold.NewPath(), destination);
        return QString();
    };
    // Discards the copy that a swap back brought back, when it is this replace's copy.
    const auto discardSwappedBack = [&](const QString& copyAt) {
        if (copyAt.isEmpty() || ItemIdentity::Of(copyAt) != copyId)
            return false;
        discard(copyAt);
        flushParent();
        return true;
    };
    // The copy stays in place, and what it replaced is kept for the user.
    const auto keepOld = [&](const QString& reason) {
        hold.Keep();
        report.NameKept(destination, hold.Path(), reason);
        return true;
    };

    // Step 4.
    if (unexpected(old)) {
        if (discardSwappedBack(swapBack())) {
            expected->changed = true;
            return false;
        }
        return keepOld(QStringLiteral("%1 was changed by another program while it was being saved.")
                           .arg(FileFailure::Quoted(shownName)));
    }
    hold.RecordChecked();

    // Step 5.
    const QString notDeleted = QStringLiteral("The version of %1 that this save replaced could not be deleted: %2.");
    if (old != hold.TreePath()) {
        if (Rename(old, hold.TreePath()) != 0)
            return keepOld(notDeleted.arg(FileFailure::Quoted(shownName), FileFailure::Cause(errno)));
        old = hold.TreePath();
    }
    FileFailure why;
    if (hold.TakeApart(destination, why)) {
        hold.Delete();
        return true;
    }
    if (hold.WholeTree() && discardSwappedBack(swapBack())) {
        report.Fail(why.error, why.folder, kDeleteMessage);
        return false;
    }
    return keepOld(notDeleted.arg(FileFailure::Quoted(shownName), why.Describe()));
}

} // namespace

bool CopyFolderItemTo(const QString& source, const QString& destination, int level, FileFailure* failure)
{
    return ReplaceFolderItem(source, destination, level, false, failure, nullptr);
}

bool MoveFolderItemTo(const QString& source, const QString& destination, FileFailure* failure,
                      ExpectedDestination* expected)
{
    return ReplaceFolderItem(source, destination, 0, true, failure, expected);
}

void SettleLeftoversBeside(const QString& item)
{
    FailureReport report(nullptr);
    ReplaceLock lock;
    if (item.isEmpty() || lock.Take(ParentPath(item)) != 0)
        return;
    SettleLeftovers(item, report);
}

void SetReplaceWaitForTesting(int milliseconds, std::function<void()> whileWaiting)
{
    gReplaceWaitMs = milliseconds;
    gWhileReplaceWaits = std::move(whileWaiting);
}

} // namespace FolderItemExtensions
