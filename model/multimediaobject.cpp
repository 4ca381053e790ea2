#include "model/multimediaobject.h"

#include "model/mediafile.h"
#include "model/multimediacontainer.h"
#include "model/picturefile.h"
#include "model/tempstorage.h"
#include "model/xmlform.h"

#include "foundation/errorhandler.h"
#include "foundation/filefailure.h"
#include "foundation/filetype.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>

#include <cerrno>

using namespace Qt::StringLiterals;
using Globals::MediaType;

namespace {
// A document may only name a bare file inside its own folder "multimedia": no path, no "..",
// no symbolic link. Anything else counts as a missing file.
bool IsBareFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != u"."_s && fileName != u".."_s && !fileName.contains(u'/')
        && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

// The file in the media folder; empty when it is missing or refused, and for every name when the
// folder itself was refused ("").
QString MediaFileInFolder(const QString& mediaFolder, const QString& fileName)
{
    if (mediaFolder.isEmpty() || !IsBareFileName(fileName))
        return {};
    const QString path = QDir(mediaFolder).filePath(fileName);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    if (QFileInfo(info.canonicalPath()) != QFileInfo(QFileInfo(mediaFolder).canonicalFilePath()))
        return {};
    return path;
}
} // namespace

MultiMediaObject::MultiMediaObject(MultiMediaContainer* container, const QString& file, FileFailure* failure)
    : mOurContainer(container)
{
    FileFailure why;
    SetFileInternal(file, why);
    if (failure && why.Failed())
        failure->Record(why);
    mFileRefCount = 1;
    mPlaceHolder = false;
}

MultiMediaObject::MultiMediaObject(MultiMediaContainer* container, const QString& mediaFolder,
                                   const QString& elementText)
    : mOurContainer(container)
{
    HandleOpen(mediaFolder, elementText);
}

void MultiMediaObject::SetFileInternal(const QString& file, FileFailure& failure)
{
    mOriginalFile = file;
    mFile.clear();
    mFileBytes = -1;
    TempStorage* storage = mOurContainer ? mOurContainer->GetTempStorage() : nullptr;
    if (storage) {
        if (GetMediaType(file) == MediaType::OtherImage) {
            // Converted pictures are only kept when both the reading and the JPEG writing worked.
            const QImage picture = PictureFile::Read(file);
            if (!picture.isNull()) {
                const QString copy = storage->GetBlankTempFile(u".jpg"_s);
                if (!copy.isEmpty() && FolderItemExtensions::SaveAsHighQualityJPEG(copy, picture, 768, &failure))
                    mFile = copy;
                else
                    storage->DeleteIfTempFile(copy);
            }
        } else {
            mFile = storage->CopyFileToTemp(file, &failure);
        }
    }
    if (!mFile.isEmpty())
        mFileBytes = QFileInfo(mFile).size();
    mType = mFile.isEmpty() ? MediaType::None : GetMediaType(mFile);
}

bool MultiMediaObject::IsWorkingCopyWhole() const
{
    const QFileInfo copy(mFile);
    return !mFile.isEmpty() && !copy.isSymLink() && copy.isFile() && copy.size() == mFileBytes;
}

void MultiMediaObject::DropWorkingCopy()
{
    if (TempStorage* storage = mOurContainer ? mOurContainer->GetTempStorage() : nullptr)
        storage->DeleteIfTempFile(mFile);
    mFile.clear();
    mFileBytes = -1;
}

QString MultiMediaObject::TakeSaveSource(FileFailure& failure)
{
    if (IsWorkingCopyWhole())
        return mFile;
    // The working copy is missing or not whole: a full temporary disk when it was made, or a
    // file removed or cut short since. The package's own file stands in for it, as long as
    // nothing else has been put at its path.
    if (!mPackageFile.isEmpty() && mPackageStamp.IsFile() && FolderState::Of(mPackageFile) == mPackageStamp) {
        DropWorkingCopy();
        if (!mLoadFailure) {
            FileFailure ignored;
            SetFileInternal(mPackageFile, ignored);
            if (IsWorkingCopyWhole())
                return mFile;
            DropWorkingCopy();
        }
        mType = GetMediaType(mPackageFile);
        return mPackageFile;
    }
    const QString lost = mFile.isEmpty() ? mPackageFile : mFile;
    if (!lost.isEmpty())
        failure.RecordReading(QFileInfo::exists(lost) ? EIO : ENOENT, lost);
    return {};
}

void MultiMediaObject::TakePackageFile(const QString& file)
{
    mPackageStamp = FolderState::Of(file);
    // A save writes nothing for an entry whose document lacked its file: it still has none.
    if (!mPackageStamp.IsFile()) {
        mPackageFile.clear();
        return;
    }
    mPackageFile = file;
    // Without a working copy the entry is named after this file.
    mNamedExtension = FolderItemExtensions::GetExtension(file);
}

void MultiMediaObject::HandleOpen(const QString& mediaFolder, const QString& elementText)
{
    mFileRefCount = 0;
    if (XMLToolbox::GetXMLTagParamStr(elementText, xmlParam_placeHolder(), QString()) == u"1"_s) {
        mPlaceHolder = true;
        return;
    }
    mPlaceHolder = false;
    const QString fileName =
        XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagParamStr(elementText, xmlParam_fileName(), QString()));
    // A name with a path is refused: the entry stands for nothing, as one no question used.
    if (!IsBareFileName(fileName)) {
        mPlaceHolder = true;
        return;
    }
    const QString file = MediaFileInFolder(mediaFolder, fileName);
    mNamedExtension = FolderItemExtensions::GetExtension(fileName);
    if (!file.isEmpty()) {
        TakePackageFile(file);
        FileFailure failure;
        SetFileInternal(file, failure);
        if (mFile.isEmpty())
            mType = GetMediaType(fileName);
        // A file that could not be written into the temporary folder is sound: the teacher is
        // told why, and a save takes the package's own file. One that could not be read is not.
        const TempStorage* storage = mOurContainer ? mOurContainer->GetTempStorage() : nullptr;
        if (failure.Failed())
            ErrorHandler::ReportFailure(storage && storage->GetFolder().isEmpty()
                                            ? ErrorHandler::ErrorType::TempFolderNotMade
                                            : ErrorHandler::ErrorType::MediaNotCopied,
                                        failure);
        else
            mLoadFailure = mFile.isEmpty() || MediaFile::IsCutShort(file, GetMediaType(fileName));
        return;
    }
    // A missing file, or one refused for a link (which the teacher is told): the entry keeps the
    // name it had but holds no working copy. A missing one is damage, told as any other.
    if (!mediaFolder.isEmpty() && QFileInfo(QDir(mediaFolder).filePath(fileName)).isSymLink())
        ErrorHandler::ReportRefusedLink(QDir(mediaFolder).filePath(fileName));
    else
        mLoadFailure = !mediaFolder.isEmpty();
    mFile.clear();
    mOriginalFile.clear();
    mType = GetMediaType(fileName);
}

bool MultiMediaObject::Equals(const QString& file) const
{
    if (file.isEmpty())
        return false;
    return (!mFile.isEmpty() && FolderItemExtensions::Equals(mFile, file))
        || (!mOriginalFile.isEmpty() && FolderItemExtensions::Equals(mOriginalFile, file));
}

bool MultiMediaObject::Equals(const MultiMediaObject* other) const
{
    if (!other)
        return false;
    if (other == this)
        return true;
    return Equals(other->mFile) || Equals(other->mOriginalFile);
}

void MultiMediaObject::HandleSave(UberWriteable& writer, qint32 index) const
{
    if (index == -1) {
        XMLForm::WriteEmptyTag(writer, xmlTag(), {{xmlParam_placeHolder(), u"1"_s}});
        return;
    }
    XMLForm::WriteEmptyTag(writer, xmlTag(), {{xmlParam_fileName(), XMLForm::Encode(GetSaveFileName(index))},
                                              {xmlParam_refCount(), Globals::IntStr(mFileRefCount)}});
}

QString MultiMediaObject::GetSaveFileName(qint32 index) const
{
    // An entry without a working copy keeps the extension of the name its document gave it.
    QString extension = mFile.isEmpty() ? mNamedExtension : FolderItemExtensions::GetExtension(mFile);
    if (extension.isEmpty() && mFile.isEmpty() && mType == MediaType::JpegImage)
        extension = u".jpg"_s;
    return u"mm_"_s + Globals::IntStr(index) + extension;
}

void MultiMediaObject::ConstrainSize(qint32& width, qint32& height, qint32 maxWidth, qint32 maxHeight)
{
    // The limits come from the settings a document holds. A negative one other than -1
    // would make the ratio negative and as large as the limit, and the scaled sizes would
    // not fit an Integer: it counts as no limit. A ratio in [0, 1) keeps every product in range.
    if (maxWidth >= 0 && maxWidth < width) {
        const double ratio = double(maxWidth) / double(width);
        width = qint32(ratio * width);
        height = qint32(ratio * height);
    }
    if (maxHeight >= 0 && maxHeight < height) {
        const double ratio = double(maxHeight) / double(height);
        width = qint32(ratio * width);
        height = qint32(ratio * height);
    }
}

void MultiMediaObject::PreparePictureSize() const
{
    const QFileInfo file(mFile);
    // A read that failed is tried again: the disk may read it now.
    if (mPictureSize && mPictureSize->file == mFile && mPictureSize->modified == file.lastModified()
        && mPictureSize->bytes == file.size() && !mPictureSize->unread.Failed())
        return;
    FileFailure unread;
    const QSize size = PictureFile::Size(mFile, &unread);
    mPictureSize = PictureSizeOf{mFile, file.lastModified(), file.size(), size, unread};
}

FileFailure MultiMediaObject::PictureSizeFailure() const
{
    return mPictureSize ? mPictureSize->unread : FileFailure();
}

void MultiMediaObject::NameUnreadFile(FileFailure& failure) const
{
    QString kind = u"file"_s;
    switch (mType) {
    case MediaType::JpegImage:
    case MediaType::OtherImage: kind = u"picture"_s; break;
    case MediaType::Sound: kind = u"sound"_s; break;
    case MediaType::FlashMovie:
    case MediaType::FlashInteractive: kind = u"movie"_s; break;
    case MediaType::None: break;
    }
    const QString madeFrom = mOriginalFile.isEmpty() ? mPackageFile : mOriginalFile;
    const QString shownAs = u"the "_s + kind + u' ' + FileFailure::Quoted(QFileInfo(madeFrom).fileName());
    for (const QString& own : {mFile, mPackageFile}) {
        if (!own.isEmpty())
            failure.ShowFileAs(own, shownAs);
    }
}

void MultiMediaObject::GetConstrainedWidthHeight(qint32& width, qint32& height) const
{
    if (!Globals::Assert(mType == MediaType::JpegImage, u"GetConstrainedWidthHeight can only be called for image type."_s)) {
        width = 300;
        height = 300;
        return;
    }
    PreparePictureSize();
    const QSize size = mPictureSize->size;
    if (!size.isValid())
        return;
    width = size.width();
    height = size.height();
    qint32 maxWidth = -1;
    qint32 maxHeight = -1;
    if (mOurContainer)
        mOurContainer->GetMMMaxValues(maxWidth, maxHeight);
    ConstrainSize(width, height, maxWidth, maxHeight);
}

MediaType MultiMediaObject::GetMediaType(const QString& file)
{
    if (file.isEmpty())
        return MediaType::None;
    const auto is = [&file](const FileType& type) { return FolderItemExtensions::ItemIsOfType(file, type, false); };
    if (is(MultimediaFileTypes::ImageFileJPEG()))
        return MediaType::JpegImage;
    if (is(MultimediaFileTypes::SoundFile()))
        return MediaType::Sound;
    if (is(MultimediaFileTypes::FlashMovieFile()))
        return MediaType::FlashMovie;
    if (is(MultimediaFileTypes::FlashInteractiveFile()))
        return MediaType::FlashInteractive;
    for (const FileType& type :
         {MultimediaFileTypes::ImageFileGIF(), MultimediaFileTypes::ImageFilePNG(), OSXImageFormats::ImageFilePDF(),
          QuickTimeImageFormats::ImageFileBMP(), QuickTimeImageFormats::ImageFilePICT(),
          QuickTimeImageFormats::ImageFileTarga(), QuickTimeImageFormats::ImageFileTiff(),
          QuickTimeImageFormats::ImageFilePhotoShop()})
        if (is(type))
            return MediaType::OtherImage;
    return MediaType::None;
}
