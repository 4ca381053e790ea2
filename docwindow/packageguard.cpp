/*
 * Keeps a package's path and last known state under a shared lock, and compares that state with
 * the disk when asked.
 */
#include "docwindow/packageguard.h"

bool PackageGuard::Attach(const QString& package, const FolderState& known)
{
    mPackage = package;
    mKnown = package.isEmpty() ? FolderState() : known;
    if (package.isEmpty()) {
        mLock.Unlock();
        return false;
    }
    return mLock.LockShared(package) == FolderLock::Holders::Others;
}

bool PackageGuard::ChangedOnDisk() const
{
    return !mPackage.isEmpty() && FolderState::Of(mPackage).ChangedFrom(mKnown);
}
