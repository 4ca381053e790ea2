#pragma once

#include "foundation/filefailure.h"

#include <QString>
#include <QStringList>

// The private scratch folder of one quiz, holding the working copies of its media files.
// It deletes only files it handed out itself, and at the end its own folder.
class TempStorage
{
public:
    // Makes a new, empty folder in the private temporary root (none when that fails, which is
    // told by the copies that then fail, not here).
    TempStorage();
    ~TempStorage();
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    // Copies the source in under a fresh name; the copy's path, or empty when nothing was copied
    // (the record, when given, then says why the copy could not be written here, or why the
    // storage's folder could not be made; a source that cannot be read records nothing). Shows
    // nothing. The copy is whole when made.
    QString CopyFileToTemp(const QString& source, FileFailure* failure = nullptr);
    // A path for a new file with the extension (dot included) that does not exist yet; the
    // caller writes it. Empty when the storage has no folder.
    QString GetBlankTempFile(const QString& extension);
    // Forgets and deletes the file when the storage handed it out; anything else is left alone.
    void DeleteIfTempFile(const QString& file);
    // Deletes the folder with everything in it.
    void PrepareForDestruction();

    const QString& GetFolder() const { return mTempFolder; }
    // Why there is no folder: the failure to make it.
    const FileFailure& FolderFailure() const { return mFolderFailure; }
    // True when the file lies directly inside the folder of a storage that is still alive in
    // this run (no symbolic link on the way).
    static bool IsInLiveStorage(const QString& file);

private:
    QString mTempFolder;
    FileFailure mFolderFailure;
    QStringList mFiles;
    qint32 mUniqueID = 0;
    qint32 mFindUniqueFileTryMax = 10;
};
