#pragma once

#include <QString>

struct FileFailure;

// The copy of trees under the replace: files, folders and links copied as they are, never
// through a link. Each records why it failed.
namespace FolderItemExtensions {

// Copies the source (a file, link or folder tree) to the destination, where nothing is yet.
bool CopyTree(const QString& source, const QString& destination, int level, FileFailure& failure);
// Copies the children of the source folder into the existing destination folder.
bool CopyChildren(const QString& source, const QString& destination, int level, FileFailure& failure);
// Whether the item and everything in it can be deleted, so that a replaced folder goes whole or
// not at all: nothing in it lies at the nesting limit, and every folder in it can be read and
// emptied. Records why not; a tree too deep counts against the top item.
bool CanDeleteWhole(const QString& top, const QString& item, int level, FileFailure& failure);

} // namespace FolderItemExtensions
