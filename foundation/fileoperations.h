#pragma once

#include "foundation/folderitemextensions.h"

#include <QString>
#include <QStringList>

#include <sys/stat.h>

class QSaveFile;

// The system calls under the file helpers, shared by the copy, the replace and the names. Each
// call that a test may need to fail asks the file operation hook first. Paths are never resolved
// through symbolic links.
//
// Every call of a write path that moves, makes or deletes an item goes through this file, the one
// place that reads a lost reply: a call answered with an error, whose work stands on disk as the
// call leaves it (a network disk did the step and its answer was lost), counts as done.
namespace FolderItemExtensions::FileOperations {

QByteArray Native(const QString& path);
// lstat of the item: 0, or the errno.
int LStat(const QString& item, struct stat& info);
// Whether the item at that path (a link not followed) is the file open at fd.
bool IsOpenFile(int fd, const QString& item);
QString ParentPath(const QString& item);
QString ChildPath(const QString& folder, const QString& name);
// Names in the folder, sorted, without "." and ".."; the errno when it cannot be read.
int ListChildren(const QString& folder, QStringList& names);
// True when a test's hook makes the operation fail; errno then holds its error.
bool FailedByHook(FileOperation operation, const QString& item);
// Locks the open file or folder for this holder alone, without waiting (flock): 0, or the errno.
// operation says which of the two the tests' hook is asked about.
int Lock(int fd, const QString& item, FileOperation operation);
// One remove of a file or an empty folder: 0, or the item operations' code. Done where what stood
// at the name is gone from it.
int RemoveOnce(const QString& item, bool isFolder);
// As RemoveOnce, for a clean-up that may run in a destructor: the tests' hook, which may throw,
// is not asked.
int RemoveInCleanUp(const QString& item, bool isFolder);
// Makes the folder: 0, or the errno. Done where an empty folder of this user stands at the name,
// where nothing stood right before the call: a name drawn fresh is never taken from another.
int MakeFolder(const QString& folder, mode_t mode);
// Makes the folder and the folders above it that are missing (links to folders are followed, as
// to any folder of the user's): 0 where it is a folder now, or the errno.
int MakeFolderPath(const QString& folder, mode_t mode);
// Opens the file with flags that include O_CREAT: its descriptor, or -1 with errno set. Done where
// a plain file of this user stands at the name, empty where the call empties it; under O_EXCL, only
// for a name that is this process's alone (freshName) where nothing stood right before the call.
int OpenNew(const QString& file, int flags, mode_t mode, bool freshName = true);
// Makes name a hard link of existing: 0, or -1 with errno set. Done where name is that file.
int MakeLink(const QString& existing, const QString& name);
// Makes a symbolic link at "at" that leads to target: 0, or -1 with errno set. Done where the
// link stands there leading to target.
int MakeSymbolicLink(const QByteArray& target, const QString& at);
// Opens the save file for writing (Qt makes its copy under a name it draws): true when open. A
// make answered with an error may have made a copy all the same, which no one reads: it is tried
// once more, under a new name, and the caller's clean-up takes what the first left.
bool OpenSaveFile(QSaveFile& file);
// Ends the save file (QSaveFile::commit, whose rename names its copy): 0, or the errno (EIO where
// Qt keeps none). Done where a plain file of the size written stands at its name.
int CommitSaveFile(QSaveFile& file);
// Gives the save file up: its copy goes (Qt's own remove of the copy it made).
void DiscardSaveFile(QSaveFile& file);
// 0, or -1 with errno set, as rename(2).
int Rename(const QString& from, const QString& to);
// Swaps the two items in one step; 0, or -1 with errno set (EINVAL where the file system cannot).
int Exchange(const QString& from, const QString& to);
bool ExchangeUnsupported(int error);
// Renames a folder onto a name where nothing is, never replacing what is there (EEXIST, or
// ENOTEMPTY); 0, or -1 with errno set.
int RenameFolderNoReplace(const QString& from, const QString& to);
// Whether items can be added to and taken from the folder.
bool IsWritableFolder(const QString& folder);
// A name beside the destination, starting with prefix, that nothing uses yet; "" and why not when
// none can be had (the folder cannot be read, the name would be longer than the system allows).
QString FreeSiblingPath(const QString& destination, const QString& prefix, int& error);

} // namespace FolderItemExtensions::FileOperations
