#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Who holds a folder or a lock file: the computer (its machine id and name), the boot, the
// process (its id and the moment it started, which tells a reused id apart), and since when. A
// record proves its holder gone only on the computer that wrote it: a holder on another computer
// may still run, and a lock that computer holds may be one that no other computer sees.
namespace HolderRecord {

// This process's record; locked says whether the file holding the record is locked as well, so
// that a lock held on it shows its holder alive.
QByteArray Own(bool locked);
// The record in the open file, read from its start.
QByteArray ReadFrom(int fd);
// Whether the record was written whole (a holder that died midway leaves one that is not).
bool Whole(const QByteArray& record);
bool SaysLocked(const QByteArray& record);
// Whether the whole record was written on this computer.
bool FromThisComputer(const QByteArray& record);
// Whether the whole record's holder provably runs no more: written on this computer, and in an
// earlier boot, or by a process that is gone or whose id another process has now.
bool ProvesGone(const QByteArray& record);
// Whether the whole record names this very process (this computer and boot, its id and start).
bool NamesThisProcess(const QByteArray& record);
// Whether the record names a process that this computer can look up: an id and its start.
bool NamesAProcess(const QByteArray& record);
// The computer named in the record, and since when it holds, for the user's messages.
QString Computer(const QByteArray& record);
QDateTime Since(const QByteArray& record);

// A short mark of this process (computer, boot, process) for a file's name, so that a file whose
// maker died before it could write a record in it is still told apart; and whether a name's mark
// proves its maker gone, as ProvesGone.
QString NameMark();
bool MarkProvesGone(const QString& mark);
// A file name made of start, this process's mark, "-" and a random number, unique
// beside others; and the mark in a name so made (one that begins with start).
QString MarkedName(const QString& start);
QString MarkIn(const QString& name, const QString& start);

// Makes this process another computer, with its own machine id, boot id and name, for tests that
// run copies of the program as on several computers; empty values restore this computer's own.
void SetComputerForTesting(const QByteArray& machine, const QByteArray& boot, const QString& host);

} // namespace HolderRecord
