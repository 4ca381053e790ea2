#pragma once

#include <QString>

class QSaveFile;

// Flushing to disk what a save wrote, so that a power cut or a pulled disk soon after a save
// leaves the saved version whole, not files that the system had not written yet. A file system
// that cannot flush (a pipe, some network shares) counts as flushed. Each call gives 0 or the
// errno of the flush that failed.
namespace FileFlush {

// The open file's data and size.
int Descriptor(int fd);
// The folder's list of names: after a rename in it, the rename. A folder that is a link is flushed
// as the folder it leads to.
int Folder(const QString& folder);
// Every file and folder of the tree (links are not followed), each folder after what it holds.
int Tree(const QString& item);
// Asks the disk to start writing every file of the tree, without waiting: a Tree flush after it
// waits for all of them at once, not for each in turn. Nothing is told; the flush tells.
void StartWriting(const QString& item);
// Opens the save file for writing. Its temporary copy, which Qt names beside the file it writes
// (at once on a network disk, on commit elsewhere), is made in a hidden folder
// ".vtsave-<maker's mark>-<n>" beside the file until the commit, so that what a copy killed
// before the end left is told apart from anyone's files: the next Open of a save file in that
// folder deletes the hidden folders whose mark proves their maker gone. The save file's name is
// then the copy's in that folder. 0, or the errno of what failed (EIO where the system gave none).
int Open(QSaveFile& file);
// Deletes the hidden folders that copies killed while they wrote a save file in the folder left,
// as Open does: also run by every open or save of a package in that folder.
void RemoveLeftBehind(const QString& folder);
// Ends a save file whole or not at all, the one way every save file of the program ends: what was
// written is flushed to disk before the new file takes the old one's place, and its folder, which
// holds the rename, after. 0, or the errno of the write, flush or rename that failed; the new file
// is then discarded and the old one stays as it was. A folder that cannot be flushed does not undo
// the commit: unflushed, where given, gets its errno (0 when flushed), which the caller tells
// (TellIfNotConfirmed) where the file is the user's. (QSaveFile::commit alone ignores a failed
// flush and replaces the old file anyway.)
int Commit(QSaveFile& file, int* unflushed = nullptr);
// The user's message for an item saved whose folder could not be flushed with it, for the errno.
QString NotConfirmed(const QString& item, int error);
// Shows NotConfirmed, where error is not 0.
void TellIfNotConfirmed(const QString& item, int error);

} // namespace FileFlush
