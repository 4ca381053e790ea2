#pragma once

#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "foundation/versioncontent.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

struct FileFailure;

namespace FolderItemExtensions {

// Which file or folder an item is (device and inode): the same wherever it is moved or swapped.
struct ItemIdentity
{
    qint64 device = -1;
    qint64 inode = -1;
    static ItemIdentity Of(const QString& path);
    bool Exists() const { return inode >= 0; }
    bool operator==(const ItemIdentity& other) const = default;
};

// The hidden folders a replace makes beside its destination. A holding folder ".vthold-<name>-<n>"
// is where a replace builds its copy ("new") and takes the version it replaced ("tree") apart
// before deleting it, so that the old version goes whole or not at all. Where the destination is
// not there yet, a copy folder ".vtcopy-<name>-<n>" holds the copy ("new") that replaces nothing.
// <name> is the start of the destination's name, for the user's eye only. Records say what a
// folder holds, so that what a process that died left in one can be told apart: "destination"
// names, before anything else goes in, the one destination the folder belongs to, in full;
// "files" names, before the copy is built, each file it is to hold and its size, so that a copy
// cut off while it was written tells what it lacks;
// "swap" names, once the copy is whole and before the swap, the copy and the version it replaces,
// each by what it holds, or that what the old version holds could not be read (and says "checked"
// once the version taken away was found to be the one expected);
// "names" names, before each move, where each numbered item of a version taken apart came from;
// "whole" names, once the copy was flushed to disk, what the whole copy holds, and goes first
// whenever that copy is to go. Records name versions by their content, never by device and inode,
// which a copy of the folder or a disk mounted again changes; and a record is no proof on its
// own: a leftover is deleted only where what it holds shows that the teacher lacks nothing;
// "kept" marks a folder that a message named, which is never deleted; "holder" says which process
// holds the folder where the file system refuses to lock it (FolderLock::TryHold).
class HoldingFolder
{
public:
    enum class Kind { Holding, Copy };
    // A hidden folder found beside a destination.
    struct Found
    {
        // Whose the folder is by its destination record: the destination's; anyone's, where the
        // record names none (there is none, or one cut short); or another destination's.
        enum class Owner { Destination, Unknown, Other };
        QString path;
        Kind kind;
        Owner owner;
    };

    // The hidden folders beside the destination, whatever their names, whose record names it or
    // names none, and the copy folders whose record names another destination.
    static QList<Found> FindBeside(const QString& destination);
    // Whether a copy of the program on this computer that provably runs no more left the hidden
    // folder (its holder record says so), and no message named it.
    static bool LeftByGoneCopy(const QString& hidden);
    // The computer whose copy holds the hidden folder by its whole record, where that is another
    // computer; "" otherwise.
    static QString HeldElsewhere(const QString& hidden);
    // Whether the hidden folder holds nothing but records, none of them the mark of a folder a
    // message named: nothing that anyone could miss.
    static bool HoldsOnlyRecords(const QString& hidden);
    // Whether the item is a hidden folder that may have been made for the destination: its record
    // names it, or, where a save died before its record was whole (or a build that wrote none
    // made it), its record starts as the destination's would and its name is one the
    // destination's saves give.
    static bool MayBelongTo(const QString& hidden, const QString& destination);
    // Deletes the hidden folder with everything in it, its records last, so that what a death
    // midway leaves is still told apart by them.
    static void DeleteHold(const QString& hidden);

    // Makes and holds a new hidden folder of the kind beside the destination, with its
    // destination record; false (and nothing made) when it cannot be made, held or recorded.
    bool Make(const QString& destination, Kind kind, FileFailure& failure);
    const QString& Path() const { return mPath; }
    Kind GetKind() const { return mKind; }
    QString NewPath() const { return NewPath(mPath); }
    QString TreePath() const { return TreePath(mPath); }

    // Writes which files, of which sizes, the copy of the source is to hold; 0 or the errno.
    int RecordFiles(const QString& source);
    // Writes and flushes which copy is about to replace which version, each by its content
    // (VersionContent::Digest; the old one's may not have been made); 0 or the errno.
    int RecordSwap(const QByteArray& copy, const VersionContent::Digested& old);
    // Notes that the version taken away was the one expected: a later save superseded it.
    void RecordChecked();
    // Writes and flushes that the copy, flushed to disk, is whole, by its content
    // (VersionContent::Digest); 0 or the errno.
    int RecordWhole(const QByteArray& copy);
    // Takes back that the copy is whole, before it goes: a copy deleted midway is no version.
    // False when the record stays or its delete could not be flushed, and so must the copy stay.
    bool ForgetWhole();

    // Takes the version at TreePath() apart. True when every item of it moved; otherwise
    // everything is put back and the tree is whole again (WholeTree() true), or, when something
    // could not go back, what could not stays in this folder. Records why not, in the folder as
    // the user knows it, under the destination's name.
    bool TakeApart(const QString& destination, FileFailure& failure);
    bool WholeTree() const { return mWholeTree; }

    // Marks the folder as one a message names, the mark written and flushed: no replace deletes it.
    // It is let go of. 0, or the errno where the mark could not be made to last.
    int Keep();
    // Deletes the folder with everything in it, its records last, so that what a death midway
    // leaves is still told apart by them.
    void Delete();

    // What settling a leftover holding folder came to.
    struct Settled
    {
        enum class Outcome
        {
            Done,       // deleted, or named before
            Kept,       // kept from now on: to be named to the user
            NotPutBack, // the destination is missing and its version stays here, to be put back later
        };
        Outcome outcome = Outcome::Done;
        // NotPutBack: where the destination's version is, and why it could not go back.
        QString version;
        // NotPutBack: why it could not go back; Kept: why the folder's mark could not be made to
        // last (0 where it was).
        int error = 0;
        // Whether the copy the save wrote whole took the destination's missing name.
        bool landed = false;
        // The versions put beside the destination under names of their own, and whether each
        // is the work of the save (else the version that save was replacing).
        QList<std::pair<QString, bool>> beside;
        // Of those, the ones that lack files the save had written, each with those files (paths
        // inside it) that are missing or shorter than written.
        QMap<QString, QStringList> incomplete;
    };
    // Settles a hidden folder that a process which died left, held by the caller, by what its
    // versions hold: where the destination is missing between the two renames of a swap, the
    // copy written whole takes its name (the save is finished), else the version that was there
    // goes back; a copy folder's copy written whole, or holding every file it was to hold, takes
    // its free name; where the name holds exactly the version the swap record names as replaced,
    // the copy written whole takes its place (the save is finished). Either is left as it is, for
    // the next settle, when it cannot move. A version that holds nothing the teacher lacks (no
    // quiz that can be read, the version the name holds, the version replaced by a save whose
    // copy stands at the name) is deleted; any other is put beside the destination under a name
    // of its own that the teacher can open. What cannot be read proves nothing: what cannot be
    // told apart stays, kept.
    // noteBeside, when given, is told before each move beside where the version is to go and what
    // it lacks (see Settling::noteBeside).
    static Settled SettleLeftover(const QString& hold, const QString& destination, const BesideNote& noteBeside = {});
    // Whether every item in the hidden folder is one a replace puts there: records, the copy, the
    // version taken away and its numbered pieces, none of them a link. A teacher's folder that
    // merely looks like one holds more.
    static bool HoldsOnlyOwnItems(const QString& hidden);
    // Whether the hidden folder holds only items a replace puts there, by their names, but one of
    // them is a link: no version a save made, yet what it leads to may be one (a copied folder).
    // False once it is marked as kept.
    static bool HoldsLinkAmongOwnItems(const QString& hidden);
    // Marks the hidden folder as one a message named, which no settle looks at again: 0, or the errno.
    static int MarkKept(const QString& hidden);
    // The destination that the hidden folder's record names, beside it; "" when it names none, or
    // a name that is no item of that folder.
    static QString RecordedDestination(const QString& hidden);

private:
    static QString NewPath(const QString& hold);
    static QString TreePath(const QString& hold);
    // Moves the version beside the destination, under the destination's name marked as the work
    // of a save cut short (work) or the version it replaced, taking no name that is there; where
    // it went, "" when it could not move. before is told each name right before the move there.
    static QString PutBeside(const QString& version, const QString& destination, bool work,
                             const std::function<void(const QString&)>& before);

    bool MoveChildrenAside(const QString& folder, const QString& relative, int level, FileFailure& failure);
    bool MoveAside(const QString& item, const QString& relative, FileFailure& failure);

    QString mPath;
    Kind mKind = Kind::Holding;
    FolderLock mLock;
    int mRecord = -1;
    QList<std::pair<QString, QString>> mMoved; // (numbered item, where it was)
    bool mWholeTree = true;
};

} // namespace FolderItemExtensions
