#include "platform/fsspec.h"

#include "platform/fsref.h"
#include "platform/macosexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void Split(const QString& path, QString& parent, QString& name)
{
    const QFileInfo info(path);
    parent = info.absolutePath();
    name = info.fileName();
}

} // namespace

FSSpec::FSSpec(const QString& item)
{
    const QString path = item.isEmpty() ? QCoreApplication::applicationDirPath() : item;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(absolute);
    if (info.exists() || info.isSymLink()) {
        *this = FSSpec(FSRef(absolute));
        return;
    }
    Split(absolute, mParentPath, mName);
    if (!QFileInfo(mParentPath).isDir())
        throw MacOSException(QStringLiteral("FSMakeFSSpec"), kDirNFErr);
}

FSSpec::FSSpec(const FSRef& ref)
{
    Split(ref.Path(), mParentPath, mName);
}

QString FSSpec::Path() const
{
    if (mName.isEmpty())
        return mParentPath;
    if (mParentPath.endsWith(u'/'))
        return mParentPath + mName;
    return mParentPath + u'/' + mName;
}

QString FSSpec::ToFolderItem() const
{
    return QFileInfo(mParentPath).isDir() ? Path() : QString();
}
