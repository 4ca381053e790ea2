#pragma once

#include "foundation/folderlock.h"

#include <QList>
#include <QString>

// What a document window keeps of the package it shows: a lock that it shares with every other
// running copy of the program that has the package open, so that each can tell the others are
// there, and the state on disk of the package as the window last read or wrote it, so that a
// save can tell whether the package has been changed since by someone else.
class PackageGuard
{
public:
    // Holds the package (letting go of the one held before) and notes its state on disk now;
    // "" lets go only. True when another running copy of the program holds it too.
    bool Attach(const QString& package);
    // Whether the package on disk is no longer as it was when it was attached.
    bool ChangedOnDisk() const;
    // Whether the folder at that path is the package held, wherever it has been moved since.
    bool Holds(const QString& folder) const { return mLock.Holds(folder); }

private:
    // The package folder's identity and the identity, size and time of each data file in it:
    // a save swaps in a new folder, and an edit in place changes the file.
    static QList<qint64> StateOnDisk(const QString& package);

    QString mPackage;
    QList<qint64> mState;
    FolderLock mLock;
};
