#pragma once

#include "foundation/folderitemextensions.h"
#include "foundation/holderrecord.h"

#include <cerrno>

// The ways disks refuse locks, for the file operation hook: NFS refuses an exclusive lock through
// a descriptor open for reading (a folder's) with EBADF and grants one on a file open for
// writing; a mount without a lock service refuses every lock with ENOLCK.
struct LockRefusal
{
    const char* name;
    int onFolder;
    int onFile;

    // The hook's answer for the operation: the refusal for a lock, 0 for anything else.
    int For(FolderItemExtensions::FileOperation operation) const
    {
        using FolderItemExtensions::FileOperation;
        return operation == FileOperation::Lock ? onFolder : operation == FileOperation::LockFile ? onFile : 0;
    }
};

inline constexpr LockRefusal kLockRefusals[] = {{"NFS", EBADF, 0}, {"no lock service", ENOLCK, ENOLCK}};

// A whole holder record of a process that no longer runs: this process's id, with another start.
inline QByteArray GoneHolderRecord()
{
    QByteArray record = HolderRecord::Own(false);
    const qsizetype start = record.indexOf("\nprocess ");
    const qsizetype end = record.indexOf('\n', start + 1);
    const qsizetype blank = record.lastIndexOf(' ', end);
    return record.replace(blank + 1, end - blank - 1, "1");
}

// A whole holder record written on another computer.
inline QByteArray ElsewhereHolderRecord()
{
    QByteArray record = HolderRecord::Own(false);
    const qsizetype start = record.indexOf("machine ") + 8;
    record.replace(start, record.indexOf('\n', start) - start, "0123456789abcdef0123456789abcdef");
    const qsizetype host = record.indexOf("\nhost ") + 6;
    return record.replace(host, record.indexOf('\n', host) - host, "room-12-pc-3");
}
