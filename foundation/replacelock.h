#pragma once

#include <QString>

#include <utility>

namespace FolderItemExtensions {

// The replace lock of a folder, held by one replace at a time in all running copies: an flock on
// the folder, which the kernel lets go when the process dies. Where the file system refuses that
// (NFS locks only files open for writing; a mount may have no lock service at all), a lock file
// ".vtlock" in the folder, made whole in one step (a hard link of a file holding the record of
// its holder) and deleted when let go; it is locked as well where a file lock works, so that one a
// dead process left is told by its lock, else by its record. A replace in this process while
// another one here holds the folder (a test's file operation hook) does not wait for it.
class ReplaceLock
{
public:
    ReplaceLock() = default;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock() { Release(); }

    // Waits for the lock, at most the replace wait: 0 when it is held, EWOULDBLOCK when another
    // replace kept it that long, or the errno of the folder that cannot be opened or locked, with
    // Why() then saying what the user is told.
    int Take(const QString& folder);
    void Release();
    // Why the lock could not be taken, in a sentence for the user; "" for the plain cause.
    const QString& Why() const { return mWhy; }

private:
    std::pair<qint64, qint64> mFolder;
    bool mTaken = false;
    QString mWhy;
};

} // namespace FolderItemExtensions
