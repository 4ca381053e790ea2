#pragma once

#include "foundation/folderitemextensions.h"

#include <QString>
#include <QStringList>

#include <sys/stat.h>

// The system calls under the file helpers, shared by the copy, the replace and the names. Each
// call that a test may need to fail asks the file operation hook first. Paths are never resolved
// through symbolic links.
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
// One remove of a file or an empty folder: 0, or the item operations' code.
int RemoveOnce(const QString& item, bool isFolder);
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
