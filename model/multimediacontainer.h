#pragma once

#include "model/multimediaobject.h"
#include "model/pendingmediafiles.h"

#include <QString>

#include <memory>
#include <vector>

class ContainerOwner;
class TempStorage;
struct FileFailure;
class UberWriteable;

// The reference-counted media table of a quiz. A question holds an index into it (-1 for none);
// an entry without references leaves at once and every later index moves down by one.
class MultiMediaContainer
{
public:
    // Neither is owned.
    MultiMediaContainer(ContainerOwner* owner, TempStorage* storage);

    // One more reference on the entry for the file, a new entry when needed; -1 when the file is
    // missing or no working copy could be made (the record, when given, then says why it could
    // not be written).
    qint32 AddFile(const QString& file, FileFailure* failure = nullptr);
    MultiMediaObjectPtr AddFileGetObject(const QString& file, FileFailure* failure = nullptr);
    // One reference less; the entry leaves the table when none is left.
    void RemoveObjectIndex(qint32 index);
    void RemoveObject(const MultiMediaObjectPtr& entry);
    // The working copy of the entry, empty for none.
    QString GetFile(qint32 index) const;
    MultiMediaObjectPtr GetObject(qint32 index) const;
    bool IsIndexValid(qint32 index) const;
    qint32 GetObjectCount() const { return qint32(mObjects.size()); }
    // One more reference on an existing file entry while a document is read; -1 (and error
    // type 2 reported) for an index past the end or one that names a placeholder.
    qint32 IncrementObjectIndex(qint32 index);
    void PurgePlaceHolders();

    // Writes the folder "multimedia" inside folder with one file per entry in use; documentKind
    // is "VeltraneDoc" or "VeltraneLiveDoc". False as soon as a folder, copy or picture fails,
    // or an entry has neither a whole working copy nor its package's own file to write.
    bool HandleSaveFiles(const QString& folder, const QString& documentKind);
    // The same, started: the folder is made and the plain copies begin on a worker thread;
    // PendingMediaFiles::Finish does the rest. Null when the folder cannot be made or an entry
    // has nothing whole to write, which the record then says.
    std::unique_ptr<PendingMediaFiles> StartSaveFiles(const QString& folder, const QString& documentKind,
                                                      FileFailure& failure);
    // Writes one media file: a copy, or a scaled JPEG for a web quiz. False when it failed, which
    // the record then says.
    bool CompressAndSaveFile(const QString& source, const QString& destination, const QString& documentKind,
                             FileFailure& failure);
    // False when a picture in use could not be read when its size was last read, so that a page
    // made from the quiz since lacks it; the record then says which file and why.
    bool CheckPictureSizesRead(FileFailure& failure);
    // Where the failure is in reading an entry's file, names the entry as the teacher knows it.
    void NameUnreadMedia(FileFailure& failure) const;
    // After a save's folder became the package: each entry written takes the file it now has
    // there as its package's own file.
    void TakePackageFiles(const QString& packageFolder);
    void HandleSaveMMTable(UberWriteable& writer);
    // Reads the table element; packageFolder empty or without "multimedia" reads nothing.
    void HandleOpenMMTable(const QString& packageFolder, const QString& text);

    TempStorage* GetTempStorage() const { return mTempStorage; }
    void GetMMMaxValues(qint32& maxWidth, qint32& maxHeight) const;
    void PrepareForDestruction();

    static QString xmlTag_MultiMediaTable() { return QStringLiteral("MultiMediaTable"); }
    static QString xmlParam_mm_MaxWidth() { return QStringLiteral("mm_MaxWidth"); }
    static QString xmlParam_mm_MaxHeight() { return QStringLiteral("mm_MaxHeight"); }

private:
    // Whether a save may write the file smaller than it is: a JPEG picture of a web quiz whose
    // pictures have a largest size. Every other file is copied as it is.
    bool MayShrinkForSave(const QString& source, const QString& documentKind) const;
    QString GetOutputFileFromInputFile(const QString& mediaFolder, qint32 index) const;
    void CompileMMObjectsInUseList();

    std::vector<MultiMediaObjectPtr> mObjects;
    ContainerOwner* mContainerOwner = nullptr;
    std::vector<bool> mObjectsInUse;
    TempStorage* mTempStorage = nullptr;
};
