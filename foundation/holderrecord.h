#pragma once

#include <QByteArray>
#include <QString>

// Who holds a folder or a lock file where the file system refuses the lock that would say so:
// the computer (its machine id and name), the boot, and the process (its id and the moment it
// started, which tells a reused id apart). A record proves its holder gone only on the computer
// that wrote it; a holder on another computer may still run.
namespace HolderRecord {

// This process's record; locked says whether the file holding the record is locked as well, so
// that a lock that can be taken on it proves its holder gone.
QByteArray Own(bool locked);
// The record in the open file, read from its start.
QByteArray ReadFrom(int fd);
// Whether the record was written whole (a holder that died midway leaves one that is not).
bool Whole(const QByteArray& record);
bool SaysLocked(const QByteArray& record);
// Whether the whole record's holder provably runs no more: written on this computer, and in an
// earlier boot, or by a process that is gone or whose id another process has now.
bool ProvesGone(const QByteArray& record);
// The computer named in the record, for the user's messages.
QString Computer(const QByteArray& record);

} // namespace HolderRecord
