#include "model/tempstorage.h"

#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/tempfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

using namespace Qt::StringLiterals;

namespace {
// The canonical folders of the storages alive in this run.
std::set<QString>& LiveFolders()
{
    static std::set<QString> folders;
    return folders;
}

QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

TempStorage::TempStorage()
{
    mTempFolder = Globals::MakeTempSubFolder(mFolderFailure);
    if (!mTempFolder.isEmpty())
        LiveFolders().insert(Canonical(mTempFolder));
}

TempStorage::~TempStorage()
{
    if (!mTempFolder.isEmpty())
        LiveFolders().erase(Canonical(mTempFolder));
}

QString TempStorage::CopyFileToTemp(const QString& source, FileFailure* failure)
{
    if (mTempFolder.isEmpty()) {
        if (failure && !failure->Failed())
            *failure = mFolderFailure;
        return {};
    }
    const QString extension = FolderItemExtensions::GetExtension(source);
    QString candidate;
    for (qint32 attempt = 1;; ++attempt) {
        candidate = mTempFolder + u"/file"_s + Globals::IntStr(mUniqueID) + extension;
        ++mUniqueID;
        if (attempt > mFindUniqueFileTryMax) {
            Globals::Assert(false,
                            u"Temp Storage Directory Saturated.  Couldn't Find Available file.  Try Count = "_s
                                + Globals::IntStr(attempt));
            return {};
        }
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            break;
    }
    FileFailure why;
    if (!FolderItemExtensions::CopyFolderItemTo(source, candidate, 0, &why)) {
        // Only a failure to write here is the storage's to tell; a source that cannot be read
        // is the caller's.
        if (failure && Canonical(why.folder) == Canonical(mTempFolder))
            failure->Record(why);
        return {};
    }
    mFiles.append(candidate);
    return candidate;
}

QString TempStorage::GetBlankTempFile(const QString& extension)
{
    if (mTempFolder.isEmpty())
        return {};
    // The count of recorded files may name a working copy still in use; never hand that out.
    for (qsizetype number = mFiles.size();; ++number) {
        const QString candidate = mTempFolder + u"/file"_s + Globals::IntStr(qint32(number)) + extension;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink() && !mFiles.contains(candidate)) {
            mFiles.append(candidate);
            return candidate;
        }
    }
}

void TempStorage::DeleteIfTempFile(const QString& file)
{
    if (file.isEmpty())
        return;
    const QString target = QFileInfo(file).absoluteFilePath();
    for (qsizetype i = 0; i < mFiles.size(); ++i) {
        if (QFileInfo(mFiles.at(i)).absoluteFilePath() == target) {
            mFiles.removeAt(i);
            QFile::remove(target);
            return;
        }
    }
}

void TempStorage::PrepareForDestruction()
{
    if (mTempFolder.isEmpty())
        return;
    LiveFolders().erase(Canonical(mTempFolder));
    if (FolderItemExtensions::DeleteFolderItemIfExists(mTempFolder, 0) != 0)
        qWarning("%s", (u"Error -- Veltrane couldn't delete its temp storage "_s + mTempFolder).toUtf8().constData());
    mTempFolder.clear();
}

bool TempStorage::IsInLiveStorage(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isAbsolute() || info.isSymLink() || !info.isFile())
        return false;
    return LiveFolders().count(Canonical(info.absolutePath())) > 0
        && Canonical(file) == QDir(Canonical(info.absolutePath())).filePath(info.fileName());
}
