#pragma once

#include <QString>

// A folder held through an open descriptor with a lock, which the kernel drops when the
// descriptor closes, however the process ends: a folder that nobody holds is not in use.
// The lock is advisory and binds only those who ask for it. The lock for one holder alone and the
// shared one are of separate kinds: neither sees the other.
class FolderLock
{
public:
    // Who else held the folder when a shared lock was taken.
    enum class Holders { None, Others, Unknown };
    // What a folder whose lock is refused, and which holds no whole record of its holder, is taken
    // to be: free where its maker writes the record while holding a lock that the caller holds
    // too, so that one without a record was left by a maker that died.
    enum class Unrecorded { Free, Held };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    // Takes the folder's lock for this holder alone, without waiting; false, with errno set, when
    // the folder cannot be opened (a link is not followed) or locked.
    bool TryLock(const QString& folder);
    // Holds the folder for this holder alone, without waiting: by its lock where the file system
    // has one, and in any case by a record of this process in the folder (the file RecordName(),
    // locked where a lock on a file works), since a network disk's lock on a folder is seen only
    // by the computer that took it. A record that a holder which provably runs no more left is
    // taken over. False, with errno set, when the folder cannot be opened, another holds it
    // (EWOULDBLOCK) or may (a record from another computer), or the record cannot be written.
    bool TryHold(const QString& folder, Unrecorded unrecorded);
    static QString RecordName();
    // Locks the file open for writing at fd (named path, for the tests' hook) for this holder alone,
    // without waiting; false with errno set when it cannot.
    static bool LockOpenFile(int fd, const QString& path);
    // Whether the holder of the whole record, in the file open at fd (named path), provably runs
    // no more: the record proves it (HolderRecord::ProvesGone) and no lock it took on the file is
    // still held. locked tells whether this holder took that lock meanwhile.
    static bool HolderGone(int fd, const QString& path, const QByteArray& record, bool& locked);
    // Whether no lock that the record's holder says it took on the file at fd is still held: a
    // lock held shows a holder alive, whatever its process id says (another process namespace of
    // this computer). locked as for HolderGone.
    static bool NoLockHeld(int fd, const QString& path, const QByteArray& record, bool& locked);
    // Whether a lock that failed with that errno was refused by the file system, which then holds
    // no such lock for anyone, rather than held by another: NFS refuses a lock on a file open only
    // for reading; some disks have no locks.
    static bool Refused(int error);
    // Holds the folder together with whoever else holds it, and tells whether anyone does:
    // Unknown when the folder cannot be opened or locked (no lock is then held) or when it is
    // held but the others cannot be asked.
    Holders LockShared(const QString& folder);
    // Lets go of the folder held, if any; a record of this holder goes.
    void Unlock();
    // Whether the folder at that path (links followed) is the one held, by any name it has now.
    bool Holds(const QString& folder) const;

private:
    bool Open(const QString& folder);
    bool HoldByRecord(const QString& folder, Unrecorded unrecorded);

    int mFd = -1;
    // The holder record, and its descriptor.
    int mRecordFd = -1;
    QString mRecord;
};
