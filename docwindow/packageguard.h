#pragma once

#include "foundation/folderlock.h"
#include "foundation/folderstate.h"

#include <QString>

// What a document window keeps of the package it shows: a lock that it shares with every other
// running copy of the program that has the package open, so that each can tell the others are
// there, and the package as the window itself last read or wrote it, so that a save can tell
// whether it has been changed since by someone else.
class PackageGuard
{
public:
    // Holds the package (letting go of the one held before) and keeps known as what the window
    // read or wrote of it; "" lets go only. True when another running copy of the program holds
    // it too.
    bool Attach(const QString& package, const FolderState& known);
    // The package as the window last read or wrote it.
    const FolderState& Known() const { return mKnown; }
    // Whether the package on disk is known to be no longer as the window last read or wrote it:
    // not when either could not be read whole.
    bool ChangedOnDisk() const;
    // Whether the folder at that path is the package held, wherever it has been moved since.
    bool Holds(const QString& folder) const { return mLock.Holds(folder); }

private:
    QString mPackage;
    FolderState mKnown;
    FolderLock mLock;
};
