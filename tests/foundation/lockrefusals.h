#pragma once

#include "foundation/folderitemextensions.h"
#include "foundation/holderrecord.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <unistd.h>

// How disks lock, for the file operation hook: a network disk grants a lock on a folder that only
// the computer which took it sees, and carries a lock on a file open for writing to the server
// where the mount has a lock service (without one, every lock is its own computer's); some disks
// refuse every lock.
struct DiskLocks
{
    const char* name;
    int onFolder;
    int onFile;

    // The hook's answer for the operation: the disk's for a lock, 0 for anything else.
    int For(FolderItemExtensions::FileOperation operation) const
    {
        using FolderItemExtensions::FileOperation;
        return operation == FileOperation::Lock ? onFolder : operation == FileOperation::LockFile ? onFile : 0;
    }
};

inline constexpr DiskLocks kNetworkDisk = {"network disk", FolderItemExtensions::kLockSeenOnlyHere, 0};
inline constexpr DiskLocks kNetworkDiskWithoutLockService = {"network disk without a lock service",
                                                             FolderItemExtensions::kLockSeenOnlyHere,
                                                             FolderItemExtensions::kLockSeenOnlyHere};
inline constexpr DiskLocks kDiskWithoutLocks = {"disk without locks", ENOLCK, ENOLCK};
inline constexpr DiskLocks kDiskLocks[] = {kNetworkDisk, kNetworkDiskWithoutLockService, kDiskWithoutLocks};

// Makes this process a computer of that name, with a machine id and a boot id of its own; ""
// makes it this computer again.
inline void BecomeComputer(const QString& host)
{
    const QByteArray machine =
        host.isEmpty() ? QByteArray() : QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Md5).toHex();
    HolderRecord::SetComputerForTesting(machine, host.isEmpty() ? QByteArray() : "boot-" + machine, host);
}

// A whole holder record of a process that no longer runs: this process's id, with another start;
// locked says that it locked its file.
inline QByteArray GoneHolderRecord(bool locked = false)
{
    QByteArray record = HolderRecord::Own(locked);
    const qsizetype start = record.indexOf("\nprocess ");
    const qsizetype end = record.indexOf('\n', start + 1);
    const qsizetype blank = record.lastIndexOf(' ', end);
    return record.replace(blank + 1, end - blank - 1, "1");
}

// This process's whole record with another value on its process line ("<id> <start>").
inline QByteArray HolderRecordNaming(const QByteArray& process)
{
    QByteArray record = HolderRecord::Own(false);
    const qsizetype start = record.indexOf("\nprocess ") + 9;
    return record.replace(start, record.indexOf('\n', start) - start, process);
}

// A whole holder record of another copy of this computer that runs: the process that started this one.
inline QByteArray RunningHolderRecord()
{
    const QByteArray parent = QByteArray::number(::getppid());
    QFile file(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(parent)));
    const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readLine() : QByteArray();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return HolderRecordNaming(parent + ' ' + fields.value(19));
}

// The mark that a process which no longer runs put in a file's name: this process's, with another start.
inline QString GoneNameMark()
{
    QString mark = HolderRecord::NameMark();
    return mark.left(mark.lastIndexOf(u'.') + 1) + u'1';
}

// A whole holder record written on another computer.
inline QByteArray ElsewhereHolderRecord()
{
    BecomeComputer(QStringLiteral("room-12-pc-3"));
    const QByteArray record = HolderRecord::Own(false);
    BecomeComputer(QString());
    return record;
}
