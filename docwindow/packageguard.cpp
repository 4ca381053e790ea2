#include "docwindow/packageguard.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool PackageGuard::Attach(const QString& package)
{
    mPackage = package;
    if (package.isEmpty()) {
        mLock.Unlock();
        mState.clear();
        return false;
    }
    const bool shared = mLock.LockShared(package) == FolderLock::Holders::Others;
    mState = StateOnDisk(package);
    return shared;
}

bool PackageGuard::ChangedOnDisk() const
{
    return !mPackage.isEmpty() && StateOnDisk(mPackage) != mState;
}

QList<qint64> PackageGuard::StateOnDisk(const QString& package)
{
    QList<qint64> state;
    struct stat info;
    if (::stat(QFile::encodeName(package).constData(), &info) != 0)
        return state;
    state << qint64(info.st_dev) << qint64(info.st_ino);
    for (const char* name : {"quiz.xml", "quiz.vtd"}) {
        const QByteArray file = QFile::encodeName(QDir(package).filePath(QString::fromLatin1(name)));
        if (::lstat(file.constData(), &info) == 0)
            state << qint64(info.st_ino) << qint64(info.st_size) << qint64(info.st_mtim.tv_sec)
                  << qint64(info.st_mtim.tv_nsec);
        else
            state << -1;
    }
    return state;
}
