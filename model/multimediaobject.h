#pragma once

#include "foundation/filefailure.h"
#include "foundation/folderstate.h"
#include "model/modeltypes.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class MultiMediaContainer;
class UberWriteable;

// One entry of a quiz's media table: the file it was made from, its working copy in the quiz's
// temporary storage, its kind and the number of references held on it; or a placeholder read
// from a document for an entry no question used.
class MultiMediaObject
{
public:
    // An entry for a file: the working copy is made (GetFile is empty when that failed, and the
    // record, when given, then says why); count 1.
    MultiMediaObject(MultiMediaContainer* container, const QString& file, FileFailure* failure = nullptr);
    // An entry read from one MultiMediaObject tag; mediaFolder is the package's "multimedia". A
    // working copy that cannot be made is reported to the error listeners with its cause.
    MultiMediaObject(MultiMediaContainer* container, const QString& mediaFolder, const QString& elementText);

    bool Equals(const MultiMediaObject* other) const;
    bool Equals(const QString& file) const;
    void IncRefCount() { ++mFileRefCount; }
    // True when no reference is left.
    bool DecRefCount() { return --mFileRefCount < 1; }
    qint32 GetRefCount() const { return mFileRefCount; }

    void HandleOpen(const QString& mediaFolder, const QString& elementText);
    // The file a save writes for the entry: the working copy while it is whole (its size as
    // made); else the package's own file while it is still the very file read, after making the
    // working copy from it again when that can be done. Empty, with the record saying why, when
    // neither is there; empty without a failure for an entry whose document lacked its file.
    // Runs on the saving thread, before the copies start.
    QString TakeSaveSource(FileFailure& failure);
    // The file a save just put into the package for the entry becomes its package's own file;
    // where the save put none, the entry has none.
    void TakePackageFile(const QString& file);
    // Writes the entry's line; index -1 writes the placeholder form.
    void HandleSave(UberWriteable& writer, qint32 index) const;
    // "mm_", the index and the working copy's extension.
    QString GetSaveFileName(qint32 index) const;
    Globals::MediaType GetType() const { return mType; }
    // The display size of a JPEG picture within the quiz's limits; unchanged when it cannot be read.
    void GetConstrainedWidthHeight(qint32& width, qint32& height) const;
    // Reads the picture's size ahead for GetConstrainedWidthHeight, when not known yet or not read
    // the last time. It touches only this entry, so entries may be read side by side on worker
    // threads.
    void PreparePictureSize() const;
    // Why the picture's file could not be read when its size was last read: a page made then lacks
    // the picture's size. No failure once it was read, or before its size was asked for.
    FileFailure PictureSizeFailure() const;
    // Where the failure is in reading the entry's working copy or package file, names the entry as
    // the teacher knows it: its kind and the name of the file it was made from.
    void NameUnreadFile(FileFailure& failure) const;
    void PrepareForDestruction() { mOurContainer = nullptr; }
    // The working copy; empty when there is none.
    const QString& GetFile() const { return mFile; }
    bool IsPlaceHolder() const { return mPlaceHolder; }
    // True for an entry read from a document whose file was there but could not be read as what
    // it names (a damaged picture). A file that could not be copied is no such failure.
    bool IsLoadFailure() const { return mLoadFailure; }

    // Classifies a file by its name.
    static Globals::MediaType GetMediaType(const QString& file);
    // Scales width and height down to the limits (-1, or any negative limit, for none), width
    // first, dropping fractions.
    static void ConstrainSize(qint32& width, qint32& height, qint32 maxWidth, qint32 maxHeight);

    static QString xmlTag() { return QStringLiteral("MultiMediaObject"); }
    static QString xmlParam_fileName() { return QStringLiteral("fileName"); }
    static QString xmlParam_refCount() { return QStringLiteral("refCount"); }
    static QString xmlParam_placeHolder() { return QStringLiteral("placeHolder"); }

    MultiMediaContainer* mOurContainer = nullptr;

private:
    // Makes the working copy of the file; none when it could not be read as the picture it
    // names (nothing recorded) or could not be written (the record says why).
    void SetFileInternal(const QString& file, FileFailure& failure);
    bool IsWorkingCopyWhole() const;
    void DropWorkingCopy();

    QString mFile;
    // The working copy's size as made.
    qint64 mFileBytes = -1;
    // The file in the package that an entry was read from, and its state at the reading, which
    // tells it from another file put at its path since.
    QString mPackageFile;
    FolderState mPackageStamp;
    qint32 mFileRefCount = 0;
    Globals::MediaType mType = Globals::MediaType::None;
    QString mOriginalFile;
    bool mPlaceHolder = false;
    bool mLoadFailure = false;
    // The extension of the bare file name a document gave an entry that holds no working copy,
    // so that its line keeps naming the same kind of file.
    QString mNamedExtension;
    // The picture's size as last read, with the file and the stamp it was read from: every
    // rendering of a quiz asks for it, and reading a picture's header costs far more than a stat.
    struct PictureSizeOf
    {
        QString file;
        QDateTime modified;
        qint64 bytes = 0;
        QSize size;
        FileFailure unread;
    };
    mutable std::optional<PictureSizeOf> mPictureSize;
};

using MultiMediaObjectPtr = std::shared_ptr<MultiMediaObject>;
