#include "platform/fsref.h"

#include "platform/macosexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

FSRef::FSRef(const QString& item)
{
    const QString path = item.isEmpty() ? QCoreApplication::applicationDirPath() : item;
    mPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!Exists(mPath))
        throw MacOSException(QStringLiteral("FSMakeFSRefUnicode"), kFnfErr);
}

bool FSRef::IsValid() const
{
    return Exists(mPath);
}

QString FSRef::Name() const
{
    return IsValid() ? QFileInfo(mPath).fileName() : QString();
}

bool FSRef::Equals(const FSRef* other) const
{
    if (!other || !IsValid() || !other->IsValid())
        return false;
    return QFileInfo(mPath).canonicalFilePath() == QFileInfo(other->mPath).canonicalFilePath();
}

std::optional<FSRef> FSRef::Parent() const
{
    if (mPath == u"/" || !IsValid())
        return std::nullopt;
    const QString parent = QFileInfo(mPath).absolutePath();
    if (!Exists(parent))
        return std::nullopt;
    return FSRef(parent);
}

QString FSRef::ToFolderItem() const
{
    return IsValid() ? mPath : QString();
}
