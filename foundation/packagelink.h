#pragma once

#include <QString>

// A package named through a symbolic link is the folder the link leads to: the window that
// opens it shows, holds and saves that folder, and the link stays a link. Only the named item
// itself is followed; nothing inside a package is ever followed out of it.
namespace PackageLink {

// The folder the item leads to when the item itself is a symbolic link to a folder (through
// any further links); otherwise the item as given.
QString Resolve(const QString& item);

} // namespace PackageLink
