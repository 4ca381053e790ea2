#pragma once

#include <QString>

#include <utility>

namespace FolderItemExtensions {

// The replace lock of a folder: an flock on the folder, held by one replace at a time in all
// running copies and let go by the kernel when the process dies. A replace in this process while
// another one here holds the folder (a test's file operation hook) does not wait for it. Where the
// file system refuses such locks, replaces go on without it, guarded only by their records and
// the checks around their swap; the user is told so once while the program runs.
class ReplaceLock
{
public:
    ReplaceLock() = default;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock() { Release(); }

    // Waits for the lock, at most the replace wait: 0 when it is held or the file system refuses
    // it, EWOULDBLOCK when another replace kept it that long, or the errno of the folder that
    // cannot be opened or locked.
    int Take(const QString& folder);
    void Release();

    // The notice that saves in a folder whose lock was refused are not guarded against other
    // running copies, the first time one was refused; "" until then and once it was taken.
    static QString TakeNotice();

private:
    std::pair<qint64, qint64> mFolder;
    bool mTaken = false;
};

} // namespace FolderItemExtensions
