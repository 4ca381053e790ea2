#pragma once

#include <QStringList>

namespace FolderItemExtensions {

// The hidden folders beside the destination in which saves of it that were cut short may have
// left versions of it, whether or not their records say so, sorted. One that holds nothing but
// records holds no version and is left out.
QStringList HiddenFoldersWithVersionsOf(const QString& destination);

} // namespace FolderItemExtensions
