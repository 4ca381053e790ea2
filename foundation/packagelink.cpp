#include "foundation/packagelink.h"

#include <QDir>
#include <QFileInfo>

namespace PackageLink {

QString Resolve(const QString& item)
{
    // Without a trailing "/", which would have the link followed before it is seen.
    const QFileInfo info(QDir::cleanPath(item));
    if (!info.isSymLink() || !info.isDir())
        return item;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? item : target;
}

} // namespace PackageLink
