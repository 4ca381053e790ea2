/*
 * Keeps the media entries of a quiz in a vector whose positions are the indexes questions hold, so
 * a removal is passed to the owner, which has to shift its own indexes. Entries come in through
 * AddFile or, with a count of zero, from a document's table, and then gain references as the
 * questions are read. A save asks the owner which entries are in use, picks a source file for each
 * and writes the folder and the table separately; both name files by index, so the vector must not
 * change between them.
 */
#include "model/multimediacontainer.h"

#include "model/containerowner.h"
#include "model/picturefile.h"
#include "model/tempstorage.h"
#include "model/xmlform.h"

#include "foundation/errorhandler.h"
#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {
const QString kMediaFolderName = u"multimedia"_s;
// The one document kind whose JPEG pictures a save may scale down.
const QString kWebQuizKind = u"VeltraneLiveDoc"_s;
} // namespace

MultiMediaContainer::MultiMediaContainer(ContainerOwner* owner, TempStorage* storage)
    : mContainerOwner(owner), mTempStorage(storage)
{
}

// Looks for an entry already made from this file before making one. The returned index holds only
// until an earlier entry is removed.
qint32 MultiMediaContainer::AddFile(const QString& file, FileFailure* failure)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return -1;
    // Equals matches the working copy as well as the original file, so adding the same picture
    // twice gives one entry with a count of 2. Placeholders hold no file and are passed over.
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        if (!mObjects[i]->IsPlaceHolder() && mObjects[i]->Equals(file)) {
            mObjects[i]->IncRefCount();
            return qint32(i);
        }
    }
    // The constructor makes the working copy and sets the count to 1, so no IncRefCount follows.
    // An entry without a copy is dropped before it enters the table, and no index is disturbed.
    auto entry = std::make_shared<MultiMediaObject>(this, file, failure);
    if (entry->GetFile().isEmpty())
        return -1;
    mObjects.push_back(std::move(entry));
    return qint32(mObjects.size()) - 1;
}

MultiMediaObjectPtr MultiMediaContainer::AddFileGetObject(const QString& file, FileFailure* failure)
{
    const qint32 index = AddFile(file, failure);
    return index == -1 ? nullptr : mObjects[std::size_t(index)];
}

// Drops one reference, and only the last one removes the entry. A negative index means no media
// and is ignored.
void MultiMediaContainer::RemoveObjectIndex(qint32 index)
{
    if (index < 0)
        return;
    if (!Globals::Assert(index < GetObjectCount(), u"ROI - Multimedia file index is out of bounds"_s))
        return;
    const MultiMediaObjectPtr entry = mObjects[std::size_t(index)];
    if (!entry->DecRefCount())
        return;
    if (mTempStorage)
        mTempStorage->DeleteIfTempFile(entry->GetFile());
    // The table is already shorter when the owner hears of it. With three entries and index 1
    // removed, the former entry 2 now sits at 1, and the owner must lower what it holds above 1.
    mObjects.erase(mObjects.begin() + index);
    if (mContainerOwner)
        mContainerOwner->ContainerObjectRemovedSoReIndex(*this, index);
}

// Finds the entry by pointer identity, not by file. One that is not in the table becomes -1, which
// RemoveObjectIndex ignores.
void MultiMediaContainer::RemoveObject(const MultiMediaObjectPtr& entry)
{
    if (!entry)
        return;
    const auto found = std::find(mObjects.begin(), mObjects.end(), entry);
    RemoveObjectIndex(found == mObjects.end() ? -1 : qint32(found - mObjects.begin()));
}

QString MultiMediaContainer::GetFile(qint32 index) const
{
    const MultiMediaObjectPtr entry = GetObject(index);
    return entry ? entry->GetFile() : QString();
}

MultiMediaObjectPtr MultiMediaContainer::GetObject(qint32 index) const
{
    if (index < 0)
        return nullptr;
    if (!Globals::Assert(index < GetObjectCount(), u"GF - Multimedia file index is out of bounds"_s))
        return nullptr;
    return mObjects[std::size_t(index)];
}

bool MultiMediaContainer::IsIndexValid(qint32 index) const
{
    return index >= 0 && index < GetObjectCount();
}

// Entries read from a document start at a count of zero, since the saved count is not read back.
// Each question that names an entry has to pass through here, or a later removal would drop the
// entry too early.
qint32 MultiMediaContainer::IncrementObjectIndex(qint32 index)
{
    if (index < 0)
        return -1;
    // A placeholder stands for media no question used when the document was saved: a question
    // naming it refers to media the document lacks.
    if (index >= GetObjectCount() || mObjects[std::size_t(index)]->IsPlaceHolder()) {
        ErrorHandler::ReportError(ErrorHandler::ErrorType::MediaIndexOutOfRange);
        return -1;
    }
    // The question keeps an entry whose file could not be copied or converted, so that a
    // later save still names it; the user is told all the same.
    if (mObjects[std::size_t(index)]->IsLoadFailure())
        ErrorHandler::ReportError(ErrorHandler::ErrorType::MediaIndexOutOfRange);
    mObjects[std::size_t(index)]->IncRefCount();
    return index;
}

// Shifts indexes, so the owner is told of each erasure singly, in order.
void MultiMediaContainer::PurgePlaceHolders()
{
    for (std::size_t i = 0; i < mObjects.size();) {
        if (!mObjects[i]->IsPlaceHolder()) {
            ++i;
            continue;
        }
        // The next entry slides into position i, so i stays put. With placeholders at 0 and 1, the
        // owner is told of index 0 twice.
        mObjects.erase(mObjects.begin() + qsizetype(i));
        if (mContainerOwner)
            mContainerOwner->ContainerObjectRemovedSoReIndex(*this, qint32(i));
    }
}

// Rebuilds the flags parallel to mObjects. Callers run it right before reading them, because any
// addition or removal makes older flags stale. Without an owner every flag stays false.
void MultiMediaContainer::CompileMMObjectsInUseList()
{
    mObjectsInUse.assign(mObjects.size(), false);
    if (mContainerOwner)
        mContainerOwner->CompileContainerObjectsInUseList(mObjectsInUse);
}

// Does not check the index; callers pass positions from their own loops. Index 3 with a JPEG
// working copy gives "mm_3.jpg".
QString MultiMediaContainer::GetOutputFileFromInputFile(const QString& mediaFolder, qint32 index) const
{
    return QDir(mediaFolder).filePath(mObjects[std::size_t(index)]->GetSaveFileName(index));
}

bool MultiMediaContainer::HandleSaveFiles(const QString& folder, const QString& documentKind)
{
    FileFailure failure;
    const std::unique_ptr<PendingMediaFiles> files = StartSaveFiles(folder, documentKind, failure);
    return files && files->Finish(failure);
}

// The record must come in without a failure, because the loop tests it after each entry and would
// stop at the first one in use.
std::unique_ptr<PendingMediaFiles> MultiMediaContainer::StartSaveFiles(const QString& folder,
                                                                       const QString& documentKind,
                                                                       FileFailure& failure)
{
    const QString mediaFolder = QDir(folder).filePath(kMediaFolderName);
    if (const int error = FolderItemExtensions::FileOperations::MakeFolderPath(mediaFolder, 0777); error != 0) {
        failure.Record(error, folder);
        return nullptr;
    }
    CompileMMObjectsInUseList();
    std::vector<PendingMediaFiles::File> copies;
    std::vector<PendingMediaFiles::File> here;
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        if (!mObjectsInUse[i])
            continue;
        // An entry whose file the document lacked has nothing to write; it keeps its line.
        const QString source = mObjects[i]->TakeSaveSource(failure);
        // Tested before the empty source: empty with a failure ends the save, while empty without
        // one just skips the entry.
        if (failure.Failed())
            return nullptr;
        if (source.isEmpty())
            continue;
        // The name is built after TakeSaveSource, which may remake or drop the working copy that
        // supplies the extension.
        PendingMediaFiles::File file{source, GetOutputFileFromInputFile(mediaFolder, qint32(i))};
        if (MayShrinkForSave(source, documentKind))
            here.push_back(std::move(file));
        else
            copies.push_back(std::move(file));
    }
    return std::make_unique<PendingMediaFiles>(*this, documentKind, std::move(copies), std::move(here));
}

namespace {

// A media file into a save's folder: copied straight to a name that is free (as always in a new
// scratch folder), else through the replacing copy.
bool CopyMediaFile(const QString& source, const QString& destination, FileFailure& failure)
{
    return FolderItemExtensions::CopyFileToNewPath(source, destination)
        || FolderItemExtensions::CopyFolderItemTo(source, destination, 0, &failure);
}

} // namespace

// Goes by the file's name alone and does not open it. One limit other than -1 is enough.
bool MultiMediaContainer::MayShrinkForSave(const QString& source, const QString& documentKind) const
{
    qint32 maxWidth = -1;
    qint32 maxHeight = -1;
    GetMMMaxValues(maxWidth, maxHeight);
    return documentKind == kWebQuizKind && (maxWidth != -1 || maxHeight != -1)
        && MultiMediaObject::GetMediaType(source) == Globals::MediaType::JpegImage;
}

bool MultiMediaContainer::CompressAndSaveFile(const QString& source, const QString& destination,
                                              const QString& documentKind, FileFailure& failure)
{
    if (!MayShrinkForSave(source, documentKind))
        return CopyMediaFile(source, destination, failure);
    qint32 maxWidth = -1;
    qint32 maxHeight = -1;
    GetMMMaxValues(maxWidth, maxHeight);
    // Kept apart from the caller's record, so that a picture that cannot be decoded, yet raised no
    // read failure, can still be copied as it is.
    FileFailure unread;
    const QImage picture = PictureFile::Read(source, &unread);
    if (unread.Failed()) {
        failure.Record(unread);
        return false;
    }
    if (picture.isNull())
        return CopyMediaFile(source, destination, failure);
    qint32 width = picture.width();
    qint32 height = picture.height();
    MultiMediaObject::ConstrainSize(width, height, maxWidth, maxHeight);
    // With a largest width of 800, a 1600 by 1200 picture becomes 800 by 600. One of 3000 by 2
    // would get height 0, so it is copied unscaled, as is a picture already within the limits.
    if (width < 1 || height < 1 || (width == picture.width() && height == picture.height()))
        return CopyMediaFile(source, destination, failure);
    return FolderItemExtensions::SaveAsHighQualityJPEG(destination, FolderItemExtensions::Resize(picture, width, height),
                                                       768, &failure);
}

// Reads no picture itself; it looks at the outcome each entry kept from its last size reading and
// stops at the first failure.
bool MultiMediaContainer::CheckPictureSizesRead(FileFailure& failure)
{
    CompileMMObjectsInUseList();
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        FileFailure unread = mObjectsInUse[i] ? mObjects[i]->PictureSizeFailure() : FileFailure();
        if (unread.Failed()) {
            // Named before it is recorded, so that the caller's record carries the name the
            // teacher knows.
            mObjects[i]->NameUnreadFile(unread);
            failure.Record(unread);
            return false;
        }
    }
    return true;
}

void MultiMediaContainer::NameUnreadMedia(FileFailure& failure) const
{
    for (const MultiMediaObjectPtr& entry : mObjects)
        entry->NameUnreadFile(failure);
}

// Works out the same names as StartSaveFiles, from index and extension, so it must run before any
// entry is added or removed. Entries not in use keep the package file they had.
void MultiMediaContainer::TakePackageFiles(const QString& packageFolder)
{
    const QString mediaFolder = QDir(packageFolder).filePath(kMediaFolderName);
    CompileMMObjectsInUseList();
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        if (mObjectsInUse[i])
            mObjects[i]->TakePackageFile(GetOutputFileFromInputFile(mediaFolder, qint32(i)));
    }
}

// Writes a line for every entry, used or not, because a line's position is its index on reading.
// If entry 1 of three is unused, its placeholder line keeps entry 2 at 2.
void MultiMediaContainer::HandleSaveMMTable(UberWriteable& writer)
{
    qint32 maxWidth = -1;
    qint32 maxHeight = -1;
    GetMMMaxValues(maxWidth, maxHeight);
    XMLForm::WriteStartTag(writer, xmlTag_MultiMediaTable(),
                           {{xmlParam_mm_MaxWidth(), Globals::IntStr(maxWidth)},
                            {xmlParam_mm_MaxHeight(), Globals::IntStr(maxHeight)}},
                           true);
    CompileMMObjectsInUseList();
    for (std::size_t i = 0; i < mObjects.size(); ++i)
        mObjects[i]->HandleSave(writer, mObjectsInUse[i] ? qint32(i) : -1);
    XMLForm::WriteEndTag(writer, xmlTag_MultiMediaTable());
}

// Replaces the table only once a media folder and a table element are found; on the earlier
// returns the present entries stay.
void MultiMediaContainer::HandleOpenMMTable(const QString& packageFolder, const QString& text)
{
    if (packageFolder.isEmpty())
        return;
    QString mediaFolder = QDir(packageFolder).filePath(kMediaFolderName);
    const QFileInfo mediaInfo(mediaFolder);
    // isDir also holds for a link to a folder, hence the separate link test below.
    if (!mediaInfo.isDir())
        return;
    if (XMLToolbox::GetXMLTagRegion(text, xmlTag_MultiMediaTable()).isEmpty())
        return;
    // A media folder that is a link, or lies elsewhere than in the package, is never read: its
    // files count as missing, which the teacher is told when the table lists any.
    const bool refused =
        mediaInfo.isSymLink()
        || mediaInfo.canonicalFilePath() != QDir(QFileInfo(packageFolder).canonicalFilePath()).filePath(kMediaFolderName);
    mObjects.clear();
    int position = 0;
    for (;;) {
        const QString tag = XMLToolbox::GetXMLTag(text, MultiMediaObject::xmlTag(), position);
        if (tag.isEmpty())
            break;
        // An empty folder makes each named entry keep its name without a file and without counting
        // as a load failure, so the refusal is reported once, below, and not again for each
        // question.
        mObjects.push_back(std::make_shared<MultiMediaObject>(this, refused ? QString() : mediaFolder, tag));
    }
    if (refused && std::any_of(mObjects.cbegin(), mObjects.cend(),
                               [](const MultiMediaObjectPtr& entry) { return !entry->IsPlaceHolder(); }))
        ErrorHandler::ReportRefusedLink(mediaFolder);
}

// Both values are set to -1, meaning no limit, before the owner is asked, so callers without an
// owner get defined values.
void MultiMediaContainer::GetMMMaxValues(qint32& maxWidth, qint32& maxHeight) const
{
    maxWidth = -1;
    maxHeight = -1;
    if (mContainerOwner)
        mContainerOwner->GetMMMaxValues(maxWidth, maxHeight);
}

// Entries are shared and may outlive the table, so their pointers back to it are cleared before it
// lets go of them. The owner is not told of these removals.
void MultiMediaContainer::PrepareForDestruction()
{
    for (const MultiMediaObjectPtr& entry : mObjects)
        entry->PrepareForDestruction();
    mObjects.clear();
    mContainerOwner = nullptr;
    mTempStorage = nullptr;
}
