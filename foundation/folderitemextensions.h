#pragma once

#include "foundation/folderstate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QImage;
struct FileFailure;
struct FileType;

// File and folder helpers. An item is a path; the empty path stands for "no item".
// Items are never resolved through symbolic links: a link is an item of its own.
namespace FolderItemExtensions {

// Items at this nesting level (the named item is level 0) are never copied or deleted.
inline constexpr int kNestingLimit = 3;

// Result codes of the item operations (0: success).
inline constexpr int kErrDestinationMissing = 100;
inline constexpr int kErrFileNotFound = 101;
inline constexpr int kErrAccessDenied = 102;
inline constexpr int kErrNoSpace = 103;
inline constexpr int kErrInUse = 104;
inline constexpr int kErrInvalidName = 105;
// DeleteFolderItemIfExists: an existing item lay at the nesting limit.
inline constexpr int kErrTooDeep = 1000;

// The ";"-separated list with ext appended.
QString AppendExtension(const QString& list, const QString& ext);
// 1-based position of the last "." in name, 0 when there is none.
qsizetype FindLastDotPosition(const QString& name);
// ext with a leading "." ("" gives ".").
QString StartExtensionWithPeriod(const QString& ext);

// The item's file name (last path component).
QString ItemName(const QString& item);
// Name before its last "."; the whole name when it has none.
QString GetBaseName(const QString& item);
// Name from its last "." on, "." included; "" when it has none.
QString GetExtension(const QString& item);
// Base name followed by ext with a leading ".".
QString NameWithNewExtension(const QString& item, const QString& ext);
// The item when its name already carries ext (case ignored, so "Quiz.VTDP" stays as the
// user named it), else its sibling named with ext (which need not exist); "" for "".
QString GetFolderItemWithExtension(const QString& item, const QString& ext);
// Whether the name ends with ext (leading "." added first); case is ignored.
bool ItemHasExtension(const QString& item, const QString& ext);
// "fold" for a folder, "TEXT" for a plain file, "" otherwise (links included).
QString MacType(const QString& item);
// Extension match and/or type match ("fold": a folder; "TEXT": a plain file).
bool ItemIsOfType(const QString& item, const FileType& fileType, bool both);
// Whether both name the same item (same absolute path).
bool Equals(const QString& a, const QString& b);

// Copies the source (file or tree) onto the destination. The copy is built beside the
// destination, in a hidden folder named ".vthold-" and the destination's name (".vtcopy-" where
// there is no destination yet), flushed to disk, and replaces the destination only when complete:
// in one step where the file system can swap two items, so that a process killed at any moment
// leaves the destination whole, and never interleaved with another running copy's replace of
// anything in the same folder (where the file system refuses the folder locks that keep them
// apart, the user is told once that they are not). An existing destination that cannot be deleted
// whole (a folder in it that cannot be written to, an item in it that cannot be removed) is not
// replaced. False on any
// failure, and the destination is then as it was: with a failure record, the record says why and
// nothing is shown; without one, the user is told when a folder cannot be made or the destination
// cannot be replaced (a source that is missing or too deep fails silently). What one that died
// left is deleted only where what it holds shows that nothing is lost (no quiz that can be read,
// the version at the name, the version a landed save replaced); a copy it wrote whole takes the
// destination's name where that is missing between the two renames of its swap, and any other
// version is put beside the destination under a name of its own, which the user is told of. What
// a replace could neither delete as superseded nor put in place is kept in its hidden folder,
// which the user is told of (whether or not a record is kept) and which no replace deletes. A version that could not be put
// in place at its missing name is named to the user too, and stays to be put there by the next
// replace or settle of that name, which fails while it cannot. The
// steps, and what each leaves on disk, are told in folderreplace.cpp.
bool CopyFolderItemTo(const QString& source, const QString& destination, int level,
                      FileFailure* failure = nullptr);
// Copies a regular file to a path where nothing is yet, keeping its permissions; false (and no
// file left) when the path is taken or any step fails. No message.
bool CopyFileToNewPath(const QString& source, const QString& destination);
// The plain file open for reading, never waiting on it (PlainFile::OpenForReading); null when it
// cannot be opened, and the record then says why.
std::unique_ptr<QFile> OpenFileForReading(const QString& file, FileFailure& failure);
// What a replace may take away: the destination as its caller knows it. The replace finds it so
// right before its swap, and checks right after that its swap took away just that; otherwise it
// fails with changed set and nothing recorded or told, and puts back what the swap took away,
// but only while what stands at the destination is still its own copy (another copy's save that
// landed since is left in place, and what was taken away is kept beside it). A state that could
// not be read whole (what the replace finds, what the caller expects, or the copy it puts in place)
// is no change: the replace then fails as for any other failure, with the folder that could not be
// read (named at the destination) as the cause.
struct ExpectedDestination
{
    FolderState state;
    bool changed = false;
    // With changed: what stands at the destination is a version that settling a save cut short
    // (found beside the destination) put at its missing name, not another program's change.
    bool recovered = false;
    // After a replace: the copy that took the destination's place, as it was before the swap.
    FolderState swappedIn;
};
// As CopyFolderItemTo, for a source folder that is not needed afterwards: on the same file
// system it is moved into place whole (and given the permissions a new folder gets); elsewhere
// it is copied and stays where it was.
bool MoveFolderItemTo(const QString& source, const QString& destination, FileFailure* failure = nullptr,
                      ExpectedDestination* expected = nullptr);
// Settles what replaces that died left beside the item (see CopyFolderItemTo), as the next
// replace would: a missing item gets the copy that a save cut short wrote whole, else its version
// back (or the user is told where that version is, when it cannot move), and what is kept is put
// beside the item under a name of its own and named to the user. An open (no failure record)
// does not wait for a lock whose holder is not seen running; a save waits for the lock as its
// replace would, since another computer's save may stand between its two renames, and is told
// in the record why another kept it past the wait (false).
// Told, before a version of a save cut short moves beside its destination, where it is to go and
// what it lacks (paths inside it; none where it is whole).
using BesideNote = std::function<void(const QString& beside, const QStringList& lacking)>;
struct Settling
{
    // The names where a save cut short was finished, and the versions put beside them.
    QStringList landed;
    QStringList beside;
    // Whether the item's folder, or a hidden folder of the item, could not be settled now (a
    // running save holds it, or its disk lets it be held by no one, as a full disk does): a later
    // settle tries again.
    bool unsettled = false;
    // What is to be told, gathered here for the caller to tell (a settling off the window's
    // thread, which may show no box).
    QStringList told;
    // Whether the folder's lock is waited for where another holds it; without, the folder waits
    // for a later settle.
    bool waitForLock = true;
    // Called once the folder's lock is held, before anything in it is looked at: false gives the
    // folder up untouched (its caller stopped waiting for it).
    std::function<bool()> held;
    // Where given, told before each move beside, so that it can be noted to last: a settling cut
    // short before its box must be told by the next as this one would have told it.
    BesideNote noteBeside;
};
bool SettleLeftoversBeside(const QString& item, FileFailure* failure = nullptr, Settling* settling = nullptr);
// Deletes the item and everything inside it, never following symbolic links. 0 when it is
// gone (or was never there); kErrTooDeep when an item lay at the nesting limit; otherwise
// the code of the delete that failed (kErrInUse after five tries). Stops at the first failure.
int DeleteFolderItemIfExists(const QString& item, int level);
// Whether the item exists; when not and showMessage, tells the user why.
bool IsValid(const QString& item, bool showMessage);
// Creates (or empties) the text file and returns it open for writing, unbuffered, nullptr on
// failure. Linux files carry no creator code; the creator is accepted and not stored. The failure
// record, when given, gets why the file could not be made or a write to it failed; it must
// outlive the file.
std::unique_ptr<QFile> CreateTextFileWithCreator(const QString& item, const QString& creator,
                                                 FileFailure* failure = nullptr);
// Writes the picture as JPEG (quality on the 0..1024 scale, 768 being high quality) beside
// the file and then swaps it in; returns the writer's result. The failure record, when given,
// gets why the file could not be written.
bool SaveAsHighQualityJPEG(const QString& file, const QImage& picture, int quality,
                           FileFailure* failure = nullptr);
// A picture of that size, or the picture itself when it already has it or a size is below 1.
QImage Resize(const QImage& picture, int width, int height);

// The user's message for an item that could not be made or found, from its code.
QString InvalidItemMessage(const QString& name, int code);
// The code of an errno value.
int CodeFromErrno(int error);

// The file-system calls above that remove, rename or check an item, for tests that need one of
// them to fail as a locked folder would whatever the user's rights (root ignores file modes).
// A hook may also throw, to stop a save between two steps as a killed process would.
enum class FileOperation
{
    Remove, Rename, Exchange, CheckWritable, Write, Lock, LockFile, Flush, ReadState, MakeFolder, Link, Read, List
};
// Asked before each such call with the item it works on: the item removed, the new name of a
// rename, the item swapped with a copy, the folder checked, the file written (a copied file
// before it is made and before each piece of at most 1 MiB, so that a copy can fail part way),
// the folder locked, the file open for writing locked, the file or folder flushed, the folder
// whose items are listed to read its state (FolderState), the folder made, the new name of a hard
// or symbolic link, the file opened for reading (a copied file, a picture read), the folder whose
// names are listed. A save file's copy is "renamed" onto its name in its hidden folder when it
// ends. A non-zero errno makes the call fail with it instead of running. A Lock or
// LockFile answered with kLockSeenOnlyHere is granted without asking the kernel, as a network disk
// grants a lock that only the computer which took it sees. A call that moves, makes or deletes an
// item (Remove, Rename, Exchange, MakeFolder, Link, and the Write that makes a file) answered with
// LostReply(errno) runs and then fails with errno, as a network disk whose reply was lost.
inline constexpr int kLockSeenOnlyHere = -1;
inline constexpr int kLostReply = 1 << 20;
constexpr int LostReply(int error)
{
    return kLostReply | error;
}
using FileOperationHook = std::function<int(FileOperation operation, const QString& item)>;
// Installs the hook; an empty one restores the plain calls. For tests.
void SetFileOperationHookForTesting(FileOperationHook hook);
// How long a replace waits for another one in the same folder (10 s unless set), and what it
// calls each time it finds the folder held, before it waits on. For tests.
void SetReplaceWaitForTesting(int milliseconds, std::function<void()> whileWaiting = {});

} // namespace FolderItemExtensions
