#pragma once

#include <QString>

#include <memory>
#include <utility>

namespace FolderItemExtensions {

// The replace lock of a folder, held by one replace at a time in all running copies, on this
// computer and on others that share the disk. Copies of one computer take turns by an flock on
// the folder, which the kernel lets go when the process dies. A network disk grants that lock on
// this computer alone, so every replace also holds the lock file ".vtlock" in the folder: made
// whole in one step (a hard link of a file that holds its holder's record, or where the disk
// refuses links, an exclusive create), locked where a file lock works, and deleted when let go.
// One that a copy of this computer left when it died is deleted, by one copy at a time, once its
// lock or its record proves its holder gone, and so is one of this process's own that stayed where
// this process holds none (a delete that failed, a link whose answer was lost); one from another
// computer is never deleted, and named. A replace in this process while another one here holds
// the folder (a test's file operation hook) does not wait for it. One lock writes its record
// once, in a file of its own beside the lock file, which each take links to the lock file's name.
class ReplaceLock
{
public:
    // How long a take waits for a lock file whose holder is not seen running (on another computer
    // where no lock tells, or one that names no holder): the whole wait, or not at all.
    enum class Unseen { Wait, GiveUp };

    ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock();

    // Waits for the lock, at most the replace wait, telling LockWait while it waits: 0 when it is
    // held, EWOULDBLOCK when another replace kept it that long, or the errno of the folder that
    // cannot be opened or locked, with Why() then saying what the user is told.
    // Without wait, a lock that another holds is not waited for at all. Another thread of this
    // process that holds the folder's lock is waited for as another copy is; only the thread
    // that holds it takes it again at once.
    int Take(const QString& folder, Unseen unseen = Unseen::Wait, bool wait = true);
    void Release();
    // What keeps the folder, as the cause of a failed save ("the folder … is held by …"); "" for
    // the plain cause.
    const QString& Why() const { return mWhy; }

    struct Making;

private:
    std::pair<qint64, qint64> mFolder;
    bool mTaken = false;
    QString mWhy;
    // This lock's record in its file, kept from one take to the next in the same folder.
    std::unique_ptr<Making> mMaking;
};

// Deletes again the lock files that replaces of this process let go of but could not delete (a
// network disk's failed delete), which keep other copies out: a document's closing calls it; they
// are tried soon after the replace, and at quitting, too.
void DeleteLeftLockFiles();

} // namespace FolderItemExtensions
