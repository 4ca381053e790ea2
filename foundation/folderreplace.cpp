// The replace of a destination (a project package, a web quiz, an export folder, a media file) by
// a new copy, such that a process that dies at any moment, a step that fails, or other running
// copies of the program replacing the same destination never lose a version that was saved.
//
// Every step that makes, looks at or changes the names beside the destination runs while this
// process holds the replace lock of the destination's folder (ReplaceLock: an flock on the folder
// and a lock file beside the destination, which other computers see too), so that the replaces of
// two running copies never interleave there; a replace waits for the lock a bounded time, and one
// that cannot be guarded at all fails. Only building the copy runs without the lock, in a hidden
// folder that its replace holds (FolderLock::TryHold) and no other replace touches. A replace is
// told as done only while its copy stands whole at the destination. First, unlocked and changing nothing,
// the source and the destination's folder are looked at: the folder must take the copy and let
// the old version go. The steps, each a function below over the replace's state, and what each
// leaves on disk when the process dies there:
//
// 1. Locked: settle what dead replaces left beside the destination: the hidden folders whose
//    destination record names it, whatever their names, and that hold nothing a replace does not
//    put there (HoldingFolder::SettleLeftover, by what each version holds: a destination missing
//    between the two renames of a swap gets the whole copy, else its version back, and where that
//    cannot move the replace fails, leaving it for the next one to put in place; a version that
//    holds no quiz that can be read, the one the name holds, and the one a landed save replaced
//    are deleted; any other is put beside the destination under a name of its own and named to
//    the user). The program's note of a save (SaveNotes) is written before the steps and
//    forgotten after them, so that the next start settles what one cut short left. One whose
//    record names another destination is left to that one's replaces and opens,
//    but for a copy folder that a dead copy of this computer provably left (a save to a new name
//    that never landed), which is settled for its own name; one whose record names none goes only
//    when it holds nothing but records. Make the holding folder
//    ".vthold-<name>-<n>" and hold it, its destination record written first, with the copy's
//    folder "new" inside it; where there is no destination yet, the hidden folder is a copy folder
//    ".vtcopy-<name>-<n>" instead. Dies: a hidden folder that holds nothing but its record, or
//    nothing at all, which the destination's next replace deletes.
// 2. Unlocked: record which files of which sizes the copy is to hold; build the copy (a scratch
//    folder on the same disk is moved there whole, else the source is copied) and flush each of
//    its files and folders to disk; then record, flushed, that the copy is whole, by what it
//    holds, and, where the destination is the version the caller expects, the swap record naming
//    what that version holds (read now, or known from the save that wrote it), so that the lock
//    is held only for the renames. Dies before the whole record: a copy that the next replace
//    deletes where it holds no quiz that can be read, puts at a free name where it holds every
//    file it was to hold, and otherwise puts beside the destination, told as incomplete where it
//    lacks some. After it: the user's work, which the next open or replace puts at the
//    destination's name where that is missing or still holds exactly what the swap record names
//    as replaced, and otherwise beside it.
// 3. Locked: check that the destination is as the caller expects and can be deleted whole. Where
//    there is no destination, the copy takes its name and the copy folder goes. Otherwise (a copy
//    in a copy folder first moves into a holding folder, recorded whole there first) write and
//    flush the holding folder's swap record again where the destination changed since step 2
//    (which copy replaces which version); swap the copy
//    and the destination in one step, so that the old version is now in "new"; where the disk
//    cannot swap, rename the destination to "tree" and the copy to the destination. Flush the
//    folder. Dies: the swap record tells the copy from the old version; between the two renames
//    the destination is missing, and the next replace or open puts the whole copy there, finishing
//    the save. A copy that cannot take the destination's place puts the old version back; where
//    that fails too, it is left for the next one to put back, and the copy, told as failed, is no
//    longer recorded whole.
// 4. Locked: check that what the swap took away is the version expected (another program may
//    have changed it since step 3's check): if not, it is swapped back, only when what stands at
//    the destination is still this replace's copy, and the caller is told. Otherwise the swap
//    record is marked checked. Dies: the next replace deletes the old version as superseded when the
//    record says checked or the version is still as the record found it before the swap, and
//    otherwise keeps it and names it.
// 5. Locked: take the old version apart item by item (each move recorded first); once the lock is
//    let go, delete the holding folder, still held, its records last. A step that fails puts the
//    items back and the old version back in place, and the copy goes; what cannot be put back is
//    kept in the holding folder, which the user is told of and which no replace deletes. Dies: the record says checked, and the next
//    replace deletes what is left of the version as superseded.
#include "foundation/folderitemextensions.h"

#include "foundation/appinfo.h"
#include "foundation/cutshorttelling.h"
#include "foundation/filecopy.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderlock.h"
#include "foundation/hiddenversions.h"
#include "foundation/holdingfolder.h"
#include "foundation/msgbox.h"
#include "foundation/replacelock.h"
#include "foundation/savenotes.h"
#include "foundation/versioncontent.h"

#include <QMutex>
#include <QSet>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

const QString kDeleteMessage = QStringLiteral("Folder Copy Error -- Couldn't Delete Pre-Existing Folder");

// Whether what is found in the hidden folder is told for the first time in this run.
bool FirstTelling(const QString& hidden)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker locked(&mutex);
    if (told.contains(hidden))
        return false;
    told.insert(hidden);
    return true;
}

// Where the version a hidden folder holds is, for the teacher to open: its copy, where it has one.
QString VersionIn(const QString& hidden)
{
    const QString copy = ChildPath(hidden, QStringLiteral("new"));
    struct stat info;
    return FileFailure::Quoted(LStat(copy, info) == 0 ? copy : hidden);
}

// Where a failure goes: into the caller's record, or, when the caller keeps none, to the user as
// the message (none for an empty one). Folders kept for the user and versions left out of place
// are named to them in any case, and what keeps a folder goes into the record's own words. What
// is told is told when the report goes, after the replace let go of its locks.
class FailureReport
{
public:
    // told, when given, takes the messages instead of the user (a settling off the window's thread).
    explicit FailureReport(FileFailure* record, QStringList* told = nullptr)
        : mRecord(record ? record : &mOwn), mTell(!record), mTold(told)
    {
    }
    ~FailureReport()
    {
        if (mTold) {
            mTold->append(mMessages);
            return;
        }
        for (const QString& message : mMessages)
            MsgBox(message);
    }
    FileFailure& Record() { return *mRecord; }
    void Fail(int error, const QString& folder, const QString& message)
    {
        mRecord->Record(error, folder);
        if (mTell && !message.isEmpty())
            mMessages.append(message);
    }
    // A folder kept from being written by what held says (the replace lock's words), told in any case.
    void FailHeld(int error, const QString& folder, const QString& held, const QString& plainMessage)
    {
        mRecord->RecordHeld(error, folder, held);
        if (mTell)
            mMessages.append(held.isEmpty() ? plainMessage : held.at(0).toUpper() + held.mid(1) + u'.');
    }
    // A failure whose record says the rest (a folder that could not be read).
    void Fail(const FileFailure& why, const QString& message)
    {
        mRecord->Record(why);
        if (mTell && !message.isEmpty())
            mMessages.append(message);
    }
    // A version of the destination kept in a hidden folder beside it, for the reason given;
    // markError says why the folder's mark as kept could not be made to last.
    void NameKept(const QString& destination, const QString& folder, const QString& reason, int markError)
    {
        QString message = QStringLiteral("%1 Another version of %2 is kept in the hidden folder %3; delete that "
                                         "folder once you no longer need it.")
                              .arg(reason, FileFailure::Quoted(ItemName(destination)), FileFailure::Quoted(folder));
        if (markError != 0)
            message += QStringLiteral(" It could not be marked as kept (%1), so the next save there looks at it again.")
                           .arg(FileFailure::Cause(markError));
        mMessages.append(message);
    }
    // A replace that landed, but whose folder could not be flushed to disk with the new name in it.
    void NameUnflushed(const QString& destination, int error)
    {
        mMessages.append(FileFlush::NotConfirmed(destination, error));
    }
    // A version of the destination that a save cut short left, put beside it under a name of its
    // own: the work of that save, or the version it was replacing; with the files it lacks.
    void NameBeside(const QString& destination, const QString& beside, bool work, const QStringList& missing)
    {
        mMessages.append(CutShortTelling::PutBeside(destination, beside, work, missing));
    }
    // A hidden folder of the destination that a copy on another computer holds: its save may be
    // running or may have been cut short, and its work is there until that computer settles it.
    void NameElsewhere(const QString& destination, const QString& computer, const QString& hidden)
    {
        mMessages.append(QStringLiteral("A save of %1 on the computer %2 is running or was cut short: its work is in "
                                        "%3 until %4 on that computer settles it. If it never does, open the quiz "
                                        "from there and save it under a name of your own.")
                             .arg(CutShortTelling::Named(destination), computer, VersionIn(hidden),
                                  AppInfo::ProductName()));
    }
    // The folder of the destination is held by another copy's save (held says whose), which may
    // be running or may have been cut short; hidden names where its work may be meanwhile.
    void NameHeld(const QString& destination, const QString& held, const QStringList& hidden)
    {
        if (hidden.isEmpty())
            return;
        QStringList quoted;
        for (const QString& folder : hidden)
            quoted.append(VersionIn(folder));
        const QString whose = held.isEmpty() ? QStringLiteral("its folder is held by another save") : held;
        mMessages.append(QStringLiteral("%1 was opened as it stands, but %2. That save may be running or may have been "
                                        "cut short: its work may be in %3 until it is settled. Open %1 again once "
                                        "that copy of %4 has finished or no longer runs.")
                             .arg(CutShortTelling::Named(destination), whose, quoted.join(QStringLiteral(", ")),
                                  AppInfo::ProductName()));
    }
    // The destination is missing, and its last version, at version, could not be put back there
    // for the error given; the next open or save of the destination tries again. That version
    // is the only one, which the user must not be led to delete.
    void NameMissing(const QString& destination, const QString& version, int error, const QString& reason)
    {
        const QString name = FileFailure::Quoted(ItemName(destination));
        mMessages.append(QStringLiteral("%1 %2 is missing: its last version is at %3, and could not be put back in "
                                        "its place (%4). %5 tries again each time %2 is opened or saved.")
                             .arg(reason, name, FileFailure::Quoted(version), FileFailure::Cause(error),
                                  AppInfo::ProductName()));
    }

private:
    FileFailure mOwn;
    FileFailure* mRecord;
    bool mTell;
    QStringList* mTold;
    QStringList mMessages;
};

// Settles, in one look at the destination's folder, what dead replaces and save files left beside
// it, while the caller holds the folder's replace lock: the hidden folders whose record names the
// destination are its own, and settled (HoldingFolder::SettleLeftover). One whose record names no
// destination may be anyone's, and goes only when it holds no version of anything. A copy folder
// of another destination is settled for that one once its holder record proves it left by a copy
// of this computer that runs no more: a save to a new name whose copy was whole is finished
// there; other hidden folders of other destinations are theirs. One that a running replace holds,
// or may hold (its record names a process on another computer that no lock tells of), is its own
// and is left alone. Kept folders, and a version that could not be put in place at a missing
// destination, are named. 0, or why the destination's own version could not be put in place:
// its name is then not free, and the rest waits for the next settle, so that no other version
// takes the name meanwhile.
// With tellElsewhere (an open), the destination's hidden folders that a copy on another computer
// holds are named, once in this run: its save may be building its copy there, which it does
// without the folder's lock, or may have been cut short.
int SettleLeftovers(const QString& destination, FailureReport& report, Settling* settling = nullptr,
                    bool tellElsewhere = false)
{
    FileFlush::RemoveLeftBehind(ParentPath(destination));
    using Owner = HoldingFolder::Found::Owner;
    for (const HoldingFolder::Found& found : HoldingFolder::FindBeside(destination)) {
        FolderLock lock;
        QString settledFor = destination;
        if (found.owner == Owner::Other) {
            settledFor = HoldingFolder::RecordedDestination(found.path);
            if (settledFor.isEmpty() || !HoldingFolder::LeftByGoneCopy(found.path)
                || !lock.TryHold(found.path, FolderLock::Unrecorded::Held))
                continue;
        } else if (!lock.TryHold(found.path, FolderLock::Unrecorded::Free)) {
            // Hidden folders are made, and their records written, while the replace lock is held.
            if (settling)
                settling->unsettled = true;
            if (const QString computer = HoldingFolder::HeldElsewhere(found.path);
                tellElsewhere && !computer.isEmpty() && FirstTelling(found.path))
                report.NameElsewhere(destination, computer, found.path);
            continue;
        }
        if (found.owner == Owner::Unknown) {
            if (HoldingFolder::HoldsOnlyRecords(found.path))
                HoldingFolder::DeleteHold(found.path);
            continue;
        }
        const QString cutShort = QStringLiteral("A save of %1 was cut short.").arg(CutShortTelling::Named(settledFor));
        // A folder that holds what no replace puts there is someone's own, whatever its records say;
        // one whose version is a link is kept and named once, as any version that cannot be told.
        if (!HoldingFolder::HoldsOnlyOwnItems(found.path)) {
            if (HoldingFolder::HoldsLinkAmongOwnItems(found.path))
                report.NameKept(settledFor, found.path, cutShort, HoldingFolder::MarkKept(found.path));
            continue;
        }
        const HoldingFolder::Settled settled =
            HoldingFolder::SettleLeftover(found.path, settledFor, settling ? settling->noteBeside : BesideNote());
        if (settled.landed && settling)
            settling->landed.append(settledFor);
        for (const auto& [beside, work] : settled.beside) {
            report.NameBeside(settledFor, beside, work, settled.incomplete.value(beside));
            if (settling)
                settling->beside.append(beside);
        }
        if (settled.outcome == HoldingFolder::Settled::Outcome::Kept)
            report.NameKept(settledFor, found.path, cutShort, settled.error);
        if (settled.outcome == HoldingFolder::Settled::Outcome::NotPutBack) {
            report.NameMissing(settledFor, settled.version, settled.error, cutShort);
            if (found.owner == Owner::Destination)
                return settled.error;
        }
    }
    return 0;
}

// A read failure found in the version at "at" (the copy, or the old version swapped aside), told at
// the same place in the destination, the name the user knows.
FileFailure UnreadAt(const FileFailure& unread, const QString& at, const QString& destination)
{
    QString folder = unread.folder;
    if (folder == at || folder.startsWith(at + u'/'))
        folder = destination + folder.mid(at.size());
    else if (folder == ParentPath(at))
        folder = ParentPath(destination);
    FileFailure told;
    told.RecordReadingFolder(unread.error, folder);
    return told;
}

// What a step of a replace comes to: the replace failed, it landed, or the next step follows.
enum class Outcome { Failed, Landed, Next };

// What one replace works with, from its first step to its last.
struct Replace
{
    Replace(const QString& from, const QString& to, int depth, bool move, ExpectedDestination* known,
            FailureReport& failures)
        : source(from), destination(to), level(depth), moveSource(move), expected(known), report(failures)
    {
    }

    const QString source;
    const QString destination;
    const int level;
    const bool moveSource;
    // The destination as the caller knows it, when the caller says.
    ExpectedDestination* const expected;
    FailureReport& report;
    const QString parent = ParentPath(destination);
    bool folderSource = false;
    ReplaceLock lock;
    // The hidden folder that holds the copy (at its "new") and, after the swap, the old version.
    HoldingFolder hold;
    FolderLock sourceLock;
    // Whether the source itself became the copy.
    bool moved = false;
    // The copy, as it went to the destination.
    ItemIdentity copyId;
    // What the copy holds (VersionContent::Digest), once it is whole.
    QByteArray copyContent;
    // The version the copy replaces as it was when the swap record named it, before the lock.
    FolderState oldState;
    // Whether the swap was made in one step.
    bool exchanged = false;
    // Where the old version is after the swap.
    QString old;
    // Why the folder could not be flushed with the copy at the destination's name.
    int unflushed = 0;
    // What settling put at the destination's missing name: a version of a save cut short.
    ItemIdentity recovered;
    // What could not be read of the destination, the copy or the old version, when their states
    // were compared: a failure to read, not a change.
    FileFailure unread;
    // Whether the old version was taken apart whole: the holding folder then holds only what the
    // landed save superseded, to be deleted once the lock is let go.
    bool superseded = false;
};

bool Exists(const QString& item)
{
    return ItemIdentity::Of(item).Exists();
}

// Whether the item is not the destination as the caller knows it. Where either state could not be
// read whole, that is no change: it is kept as unread, to be told as a failure to read.
bool Unexpected(Replace& r, const QString& item)
{
    if (!r.expected)
        return false;
    const FolderState found = FolderState::Of(item);
    if (found == r.expected->state)
        return false;
    const FileFailure& why = found.Unread().Failed() ? found.Unread() : r.expected->state.Unread();
    if (why.Failed())
        r.unread = UnreadAt(why, item, r.destination);
    return true;
}

Outcome Fail(Replace& r, int error, const QString& message = QString())
{
    r.report.Fail(error, r.parent,
                  message.isEmpty() ? InvalidItemMessage(ItemName(r.destination), CodeFromErrno(error)) : message);
    return Outcome::Failed;
}

// Fails for the replace lock that could not be taken, in its words.
Outcome FailLocked(Replace& r, int error)
{
    r.report.FailHeld(error, r.parent, r.lock.Why(), InvalidItemMessage(ItemName(r.destination), CodeFromErrno(error)));
    return Outcome::Failed;
}

// A folder is a save, whose rename reaches the disk with its folder; a file is a working copy.
void FlushParent(Replace& r)
{
    if (r.folderSource)
        r.unflushed = FileFlush::Folder(r.parent);
}

// Refuses the replace for what Unexpected found: a failure to read, or a change the caller is told of.
Outcome RefuseFound(Replace& r)
{
    if (r.unread.Failed()) {
        r.report.Fail(r.unread, InvalidItemMessage(ItemName(r.destination), CodeFromErrno(r.unread.error)));
    } else {
        r.expected->changed = true;
        r.expected->recovered = r.recovered.Exists() && ItemIdentity::Of(r.destination) == r.recovered;
    }
    return Outcome::Failed;
}

// Gives a moved source back from where the copy is, else deletes the copy; drops the hidden folder.
// A copy still recorded as whole stays: deleted midway, it would be taken for a whole one.
void Discard(Replace& r, const QString& copyAt)
{
    if (!r.hold.ForgetWhole())
        return;
    if (!r.moved || Rename(copyAt, r.source) != 0)
        DeleteFolderItemIfExists(copyAt, 0);
    r.hold.Delete();
}

// Drops the copy, not swapped in, and fails with the error.
Outcome Abandon(Replace& r, int error, const QString& message = QString())
{
    Discard(r, r.hold.NewPath());
    return Fail(r, error, message);
}

// Records a failure of building the copy. One inside the hidden folder is told as the
// destination's folder, which the user chose: the hidden name means nothing to them.
void FailInCopy(Replace& r, const FileFailure& inCopy)
{
    if (!inCopy.file.isEmpty()) {
        r.report.Record().RecordReading(inCopy.error, inCopy.file);
        return;
    }
    const QString& hidden = r.hold.Path();
    const bool inside = inCopy.folder == hidden || inCopy.folder.startsWith(hidden + u'/');
    r.report.Fail(inCopy.error, inside ? r.parent : inCopy.folder, QString());
}

// Before the steps: the source is there, and the destination's folder can take the copy and let
// the old version go.
Outcome Start(Replace& r)
{
    if (r.source.isEmpty() || r.destination.isEmpty() || r.level >= kNestingLimit) {
        r.report.Fail(ENOENT, ParentPath(r.source), QString());
        return Outcome::Failed;
    }
    struct stat info;
    if (const int error = LStat(r.source, info); error != 0) {
        r.report.Fail(error, ParentPath(r.source), QString());
        return Outcome::Failed;
    }
    r.folderSource = S_ISDIR(info.st_mode);
    // An existing folder that is locked against writing stays as it is.
    const bool destinationExists = Exists(r.destination);
    struct stat parentInfo;
    const int parentError = ::stat(Native(r.parent).constData(), &parentInfo) == 0 ? 0 : errno;
    if (parentError != 0 || !S_ISDIR(parentInfo.st_mode))
        return Fail(r, parentError != 0 ? parentError : ENOTDIR);
    if (!IsWritableFolder(r.parent))
        return Fail(r, errno, destinationExists ? kDeleteMessage : QString());
    return Outcome::Next;
}

// Step 1.
Outcome MakeHiddenFolder(Replace& r)
{
    if (const int error = r.lock.Take(r.parent); error != 0)
        return FailLocked(r, error);
    const bool missing = !Exists(r.destination);
    if (const int error = SettleLeftovers(r.destination, r.report); error != 0)
        return Fail(r, error);
    if (missing)
        r.recovered = ItemIdentity::Of(r.destination);
    const HoldingFolder::Kind kind = Exists(r.destination) ? HoldingFolder::Kind::Holding : HoldingFolder::Kind::Copy;
    if (FileFailure why; !r.hold.Make(r.destination, kind, why))
        return Fail(r, why.error);
    if (const int error = r.folderSource ? MakeFolder(r.hold.NewPath(), 0777) : 0; error != 0) {
        r.hold.Delete();
        return Fail(r, error);
    }
    r.lock.Release();
    return Outcome::Next;
}

// Reads, before the lock, what the version the copy is to replace holds, and records the swap,
// where that version is the one the caller expects: the lock is then held only for the swap.
void RecordReplaced(Replace& r)
{
    if (r.hold.GetKind() != HoldingFolder::Kind::Holding)
        return;
    FolderState now = FolderState::Of(r.destination);
    if (!now.Exists() || (r.expected && now != r.expected->state))
        return;
    if (r.hold.RecordSwap(r.copyContent, VersionContent::Digest(r.destination, now)) == 0)
        r.oldState = std::move(now);
}

// Step 2: a folder source, whose folder step 1 made, is moved there when the caller lets it go
// and the two share a file system (held meanwhile), else copied.
Outcome BuildCopy(Replace& r)
{
    const QString copy = r.hold.NewPath();
    FileFailure inCopy;
    bool built = false;
    if (!r.folderSource) {
        built = CopyTree(r.source, copy, r.level, inCopy);
    } else {
        // The copy's folder has the permissions a new folder gets, which a moved scratch folder takes over.
        struct stat made;
        LStat(copy, made);
        // Recorded first, so that a copy cut off while it is written tells what it lacks.
        if (const int error = r.hold.RecordFiles(r.source); error != 0)
            return Abandon(r, error);
        r.moved = r.moveSource && r.sourceLock.TryLock(r.source) && Rename(r.source, copy) == 0;
        if (r.moved)
            ::chmod(Native(copy).constData(), made.st_mode & 07777);
        built = r.moved || CopyChildren(r.source, copy, r.level, inCopy);
    }
    if (!built) {
        FailInCopy(r, inCopy);
        Discard(r, copy);
        return Outcome::Failed;
    }
    // Only a copy on disk whole is the user's work that no settle deletes.
    if (r.folderSource) {
        // The disk writes the copy while it is digested; the flush then waits for what is left.
        FileFlush::StartWriting(copy);
        const VersionContent::Digested content = VersionContent::Digest(copy);
        if (const int error = FileFlush::Tree(copy); error != 0)
            return Abandon(r, error);
        if (!content.Made())
            return Abandon(r, content.error);
        r.copyContent = content.content;
        if (const int error = r.hold.RecordWhole(r.copyContent); error != 0)
            return Abandon(r, error);
        RecordReplaced(r);
    }
    return Outcome::Next;
}

// Where no destination is (any more), the copy takes its name.
Outcome PutInPlace(Replace& r)
{
    r.copyId = ItemIdentity::Of(r.hold.NewPath());
    if (Rename(r.hold.NewPath(), r.destination) != 0)
        return Abandon(r, errno);
    r.hold.Delete();
    FlushParent(r);
    return Outcome::Landed;
}

// A destination that came while the copy was built is replaced through a holding folder too:
// the copy moves from its copy folder into one.
Outcome MoveIntoHoldingFolder(Replace& r)
{
    HoldingFolder hold;
    if (FileFailure why; !hold.Make(r.destination, HoldingFolder::Kind::Holding, why))
        return Abandon(r, why.error);
    if (const int error = r.folderSource ? hold.RecordWhole(r.copyContent) : 0; error != 0) {
        hold.Delete();
        return Abandon(r, error);
    }
    if (Rename(r.hold.NewPath(), hold.NewPath()) != 0) {
        const int error = errno;
        hold.Delete();
        return Abandon(r, error);
    }
    r.hold.Delete();
    r.hold = std::move(hold);
    return Outcome::Next;
}

// Where the disk cannot swap in one step: the destination goes to "tree", then the copy takes its
// name; a copy that cannot puts the old version back.
Outcome SwapByRenames(Replace& r)
{
    if (Rename(r.destination, r.old) != 0)
        return Abandon(r, errno, kDeleteMessage);
    if (Rename(r.hold.NewPath(), r.destination) == 0)
        return Outcome::Next;
    const int error = errno;
    if (Rename(r.old, r.destination) == 0)
        return Abandon(r, error);
    // Left in the holding folder, for the next open or save of the destination to put back; the
    // copy, told as not saved, is no version to put there. A copy that stays recorded whole is
    // the one the next open or save puts there.
    const int backError = errno;
    const QString version = r.hold.ForgetWhole() ? r.old : r.hold.NewPath();
    r.report.Fail(error, r.parent, QString());
    r.report.NameMissing(r.destination, version, backError,
                         QStringLiteral("The save of %1 could not be put in place.")
                             .arg(FileFailure::Quoted(ItemName(r.destination))));
    return Outcome::Failed;
}

// Step 3.
Outcome SwapIn(Replace& r)
{
    if (const int error = r.lock.Take(r.parent); error != 0) {
        Discard(r, r.hold.NewPath());
        return FailLocked(r, error);
    }
    if (Unexpected(r, r.destination)) {
        Discard(r, r.hold.NewPath());
        return RefuseFound(r);
    }
    // Looked at under the lock: another copy's replace may be taking the destination's place.
    if (FileFailure why; Exists(r.destination) && !CanDeleteWhole(r.destination, r.destination, 0, why)) {
        Discard(r, r.hold.NewPath());
        r.report.Fail(why.error, why.folder, kDeleteMessage);
        return Outcome::Failed;
    }
    if (r.expected) {
        r.expected->swappedIn = FolderState::Of(r.hold.NewPath());
        // The caller keeps it as what it wrote: it must be read whole.
        if (const FileFailure& why = r.expected->swappedIn.Unread(); why.Failed()) {
            r.unread = UnreadAt(why, r.hold.NewPath(), r.destination);
            Discard(r, r.hold.NewPath());
            return RefuseFound(r);
        }
    }
    if (!Exists(r.destination))
        return PutInPlace(r);
    if (r.hold.GetKind() == HoldingFolder::Kind::Copy) {
        if (const Outcome moved = MoveIntoHoldingFolder(r); moved != Outcome::Next)
            return moved;
    }
    r.copyId = ItemIdentity::Of(r.hold.NewPath());
    if (r.copyContent.isEmpty()) {
        const VersionContent::Digested copy = VersionContent::Digest(r.hold.NewPath());
        if (!copy.Made())
            return Abandon(r, copy.error);
        r.copyContent = copy.content;
    }
    // Recorded before the lock, unless the old version changed since.
    if (const FolderState now = FolderState::Of(r.destination); !r.oldState.Exists() || now != r.oldState) {
        if (const int error = r.hold.RecordSwap(r.copyContent, VersionContent::Digest(r.destination, now)); error != 0)
            return Abandon(r, error);
    }
    r.exchanged = Exchange(r.hold.NewPath(), r.destination) == 0;
    if (!r.exchanged && !ExchangeUnsupported(errno))
        return Abandon(r, errno);
    r.old = r.exchanged ? r.hold.NewPath() : r.hold.TreePath();
    if (!r.exchanged) {
        if (const Outcome renamed = SwapByRenames(r); renamed != Outcome::Next)
            return renamed;
    }
    FlushParent(r);
    return Outcome::Next;
}

// Puts the old version back in place, only while this replace's copy stands at the destination;
// where the copy then is, "" when it did not go back.
QString SwapBack(Replace& r)
{
    if (ItemIdentity::Of(r.destination) != r.copyId)
        return QString();
    if (r.exchanged)
        return Exchange(r.old, r.destination) == 0 ? r.old : QString();
    if (Rename(r.destination, r.hold.NewPath()) != 0)
        return QString();
    if (Rename(r.old, r.destination) == 0)
        return r.hold.NewPath();
    Rename(r.hold.NewPath(), r.destination);
    return QString();
}

// Discards the copy that a swap back brought back, when it is this replace's copy.
bool DiscardSwappedBack(Replace& r, const QString& copyAt)
{
    if (copyAt.isEmpty() || ItemIdentity::Of(copyAt) != r.copyId)
        return false;
    Discard(r, copyAt);
    FlushParent(r);
    return true;
}

// Whether this replace's copy stands at the destination, as it was swapped in; one that cannot be
// read whole now is not known to have changed.
bool CopyStands(Replace& r)
{
    if (ItemIdentity::Of(r.destination) != r.copyId)
        return false;
    return !r.expected || !FolderState::Of(r.destination).ChangedFrom(r.expected->swappedIn);
}

// Fails a replace whose copy, swapped in, no longer stands whole at the destination: only another
// program could take its place while the replace held the lock.
Outcome FailReplaced(Replace& r)
{
    return Fail(r, EWOULDBLOCK,
                QStringLiteral("The save of %1 did not land: another program replaced or changed it while it was "
                               "being saved.")
                    .arg(FileFailure::Quoted(ItemName(r.destination))));
}

// What it replaced is kept for the user; the copy stays in place, when it still is.
Outcome KeepOld(Replace& r, const QString& reason)
{
    r.report.NameKept(r.destination, r.hold.Path(), reason, r.hold.Keep());
    return CopyStands(r) ? Outcome::Landed : FailReplaced(r);
}

// Step 4.
Outcome CheckTakenAway(Replace& r)
{
    if (!Unexpected(r, r.old)) {
        r.hold.RecordChecked();
        return Outcome::Next;
    }
    if (DiscardSwappedBack(r, SwapBack(r)))
        return RefuseFound(r);
    const QString shownName = FileFailure::Quoted(ItemName(r.destination));
    return KeepOld(r, r.unread.Failed()
                          ? QStringLiteral("%1 could not be read while it was being saved: %2.")
                                .arg(shownName, r.unread.Describe())
                          : QStringLiteral("%1 was changed by another program while it was being saved.").arg(shownName));
}

// Step 5.
Outcome TakeOldApart(Replace& r)
{
    const QString notDeleted = QStringLiteral("The version of %1 that this save replaced could not be deleted: %2.");
    const QString shownName = FileFailure::Quoted(ItemName(r.destination));
    if (r.old != r.hold.TreePath()) {
        if (Rename(r.old, r.hold.TreePath()) != 0)
            return KeepOld(r, notDeleted.arg(shownName, FileFailure::Cause(errno)));
        r.old = r.hold.TreePath();
    }
    FileFailure why;
    if (r.hold.TakeApart(r.destination, why)) {
        r.superseded = true;
        return Outcome::Landed;
    }
    if (r.hold.WholeTree() && DiscardSwappedBack(r, SwapBack(r))) {
        r.report.Fail(why.error, why.folder, kDeleteMessage);
        return Outcome::Failed;
    }
    return KeepOld(r, notDeleted.arg(shownName, why.Describe()));
}

// Puts the source in place of the destination: moved there when moveSource and the two share
// a file system, else copied. The steps are told at the top of this file.
bool ReplaceFolderItem(const QString& source, const QString& destination, int level, bool moveSource,
                       FileFailure* failure, ExpectedDestination* expected)
{
    FailureReport report(failure);
    Replace replace(source, destination, level, moveSource, expected, report);
    // A save cut short by the end of this process is settled at the next start.
    std::optional<SaveNotes::Note> note;
    if (moveSource)
        note.emplace(destination);
    Outcome outcome = Outcome::Next;
    for (const auto step : {Start, MakeHiddenFolder, BuildCopy, SwapIn, CheckTakenAway, TakeOldApart}) {
        if (outcome == Outcome::Next)
            outcome = step(replace);
    }
    // Told as done only while the copy stands whole at its name, still under the lock.
    if (outcome == Outcome::Landed && !CopyStands(replace))
        outcome = FailReplaced(replace);
    // The next save over it need not read it again.
    if (outcome == Outcome::Landed && replace.folderSource)
        VersionContent::Remember(FolderState::Of(destination), replace.copyContent);
    // Deleting a large old version takes long: the holding folder, held until it is gone, keeps
    // every other replace away from it meanwhile, and the record says what it holds.
    replace.lock.Release();
    if (replace.superseded)
        replace.hold.Delete();
    if (outcome == Outcome::Landed && replace.unflushed != 0)
        report.NameUnflushed(destination, replace.unflushed);
    return outcome == Outcome::Landed;
}

} // namespace

bool CopyFolderItemTo(const QString& source, const QString& destination, int level, FileFailure* failure)
{
    return ReplaceFolderItem(source, destination, level, false, failure, nullptr);
}

bool MoveFolderItemTo(const QString& source, const QString& destination, FileFailure* failure,
                      ExpectedDestination* expected)
{
    return ReplaceFolderItem(source, destination, 0, true, failure, expected);
}

bool SettleLeftoversBeside(const QString& item, FileFailure* failure, Settling* settling)
{
    if (item.isEmpty())
        return true;
    FailureReport report(nullptr, settling ? &settling->told : nullptr);
    ReplaceLock lock;
    // An open does not wait for a lock file whose holder is not seen running: the first save names it.
    const QString folder = ParentPath(item);
    if (const int error = lock.Take(folder, failure ? ReplaceLock::Unseen::Wait : ReplaceLock::Unseen::GiveUp,
                                    !settling || settling->waitForLock);
        error != 0) {
        // A folder that cannot be opened holds no item to settle; one that cannot be locked now
        // (a full disk takes no lock file) may, later.
        if (failure && error == EWOULDBLOCK)
            failure->RecordHeld(error, folder, lock.Why());
        // An open there is told whose save holds the folder, and where its work may be meanwhile.
        if (!failure && !settling && error == EWOULDBLOCK) {
            QStringList hidden = HiddenFoldersWithVersionsOf(item);
            hidden.removeIf([](const QString& folder) { return !FirstTelling(folder); });
            report.NameHeld(item, lock.Why(), hidden);
        }
        if (settling)
            settling->unsettled = true;
        return error != EWOULDBLOCK;
    }
    if (settling && settling->held && !settling->held()) {
        settling->unsettled = true;
        return true;
    }
    SettleLeftovers(item, report, settling, !failure && !settling);
    return true;
}

} // namespace FolderItemExtensions
