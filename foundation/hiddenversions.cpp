/*
 * Collects the folders next to a destination that may belong to it and hold more than records,
 * leaving both tests to HoldingFolder.
 */
#include "foundation/hiddenversions.h"

#include "foundation/fileoperations.h"
#include "foundation/holdingfolder.h"

namespace FolderItemExtensions {

using namespace FileOperations;

QStringList HiddenFoldersWithVersionsOf(const QString& destination)
{
    const QString parent = ParentPath(destination);
    QStringList names;
    ListChildren(parent, names);
    QStringList found;
    for (const QString& name : names) {
        const QString hidden = ChildPath(parent, name);
        // A folder that cannot be listed does not count as holding only records, so it is
        // reported.
        if (HoldingFolder::MayBelongTo(hidden, destination) && !HoldingFolder::HoldsOnlyRecords(hidden))
            found.append(hidden);
    }
    return found;
}

} // namespace FolderItemExtensions
