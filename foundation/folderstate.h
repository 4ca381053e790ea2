#pragma once

#include "foundation/filefailure.h"

#include <QList>
#include <QString>

#include <compare>

// What a file or folder tree is on disk, to tell later whether anyone changed it: the folder's own
// identity (device and inode: a save that swaps in a new folder changes it) and, for each item
// in it, its name, kind, inode, size and times (a file written, replaced or touched in place
// changes them). Paths do not count: a folder keeps its state when it is moved or swapped.
class FolderState
{
public:
    // Nothing at all: the state of a path where nothing is.
    FolderState() = default;
    // The state of the item at path now; an item that cannot be read counts as such, and the
    // first one is kept as Unread.
    static FolderState Of(const QString& path);

    bool Exists() const { return !mEntries.isEmpty(); }
    // Whether the item was a plain file (not a link, folder or unreadable item).
    bool IsFile() const;
    // A short text that is the same for two states exactly when they are equal, to be kept on disk.
    QByteArray Digest() const;
    // Why an item could not be read, and where; no failure when every item could be. Two states
    // that differ where one could not be read tell nothing of a change.
    const FileFailure& Unread() const { return mUnread; }
    // Whether the item is known to have changed from was to this: the two differ and both were
    // read whole.
    bool ChangedFrom(const FolderState& was) const;
    // Paths do not count, nor where an unreadable item was found.
    bool operator==(const FolderState& other) const { return mEntries == other.mEntries; }

private:
    struct Entry
    {
        QString name; // relative to the folder; "" for the folder itself
        qint64 kind = 0;
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        bool operator==(const Entry& other) const = default;
    };

    void Add(const QString& path, const QString& name, int level);

    QList<Entry> mEntries;
    FileFailure mUnread;
};
