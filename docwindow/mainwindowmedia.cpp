// The document window's media from the clipboard and from drops, the media types it accepts,
// and the refresh of the shared media viewer.
#include "docwindow/mainwindow.h"

#include "app/app.h"
#include "controls/copyprogresswindow.h"
#include "controls/multimediaviewerui.h"
#include "foundation/filefailure.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/msgbox.h"
#include "foundation/systemcalls.h"
#include "model/modeltypes.h"
#include "model/multimediaobject.h"
#include "model/quiz.h"
#include "model/tempstorage.h"
#include "undo/addremovequestionmultimediaaction.h"
#include "undo/undostate.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using Globals::MediaType;

namespace {

const QString kPdfMimeType = u"application/pdf"_s;
// High quality on the 0..1024 scale of the JPEG save.
constexpr int kJPEGQuality = 768;

const QMimeData* ClipboardData()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// The first local file URL that the data carries.
std::optional<QUrl> FileURLOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url;
    }
    return std::nullopt;
}

// The first local file the data carries whose extension is one of the given ones (";"-separated,
// as ".jpg;.png"); "" without one.
QString FirstFileWithExtension(const QMimeData* data, const QString& extensions)
{
    if (!data || !data->hasUrls())
        return {};
    const QStringList accepted = extensions.split(u';', Qt::SkipEmptyParts);
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.isFile()
            && accepted.contains(u'.' + file.suffix(), Qt::CaseInsensitive))
            return file.filePath();
    }
    return {};
}

// The file that the URL names; "" when there is no file there.
QString FileOfURL(const std::optional<QUrl>& url)
{
    if (!url)
        return {};
    const QString path = url->toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

// The first page of the data's PDF, else its picture; a null image without either.
QImage PictureOf(const QMimeData* data)
{
    if (!data)
        return {};
    QImage picture = Globals::GetPDFImageFromDragItem(data);
    if (picture.isNull() && data->hasImage()) {
        const QVariant image = data->imageData();
        picture = image.metaType() == QMetaType::fromType<QPixmap>() ? image.value<QPixmap>().toImage()
                                                                     : image.value<QImage>();
    }
    return picture;
}

// A new ".jpg" file of the storage holding the picture; "" when no file could be written (the
// record then says why, when it was the writing).
QString SavePictureAsTempJPEG(TempStorage* storage, const QImage& picture, FileFailure& failure)
{
    if (!storage)
        return {};
    const QString file = storage->GetBlankTempFile(u".jpg"_s);
    if (file.isEmpty())
        return {};
    if (!FolderItemExtensions::SaveAsHighQualityJPEG(file, picture, kJPEGQuality, &failure)) {
        storage->DeleteIfTempFile(file);
        return {};
    }
    return file;
}

} // namespace

bool MainWindow::PasteMultiMedia()
{
    const QMimeData* data = ClipboardData();
    const QString file = MediaFileFrom(data, FileOfURL(FileURLOf(data)));
    if (file.isEmpty())
        return false;
    AttachMultiMedia(file);
    return true;
}

bool MainWindow::PasteMultiMediaAvailable()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return false;
    bool available = data->hasImage();
    if (App().IsOSX() && data->hasFormat(kPdfMimeType))
        available = true;
    if (!App().IsQuickTimeInstalled())
        available = false;
    // A file URL alone decides, whatever else the clipboard holds.
    if (const std::optional<QUrl> url = FileURLOf(data)) {
        switch (MultiMediaObject::GetMediaType(FileOfURL(url))) {
        case MediaType::None:
            return false;
        case MediaType::OtherImage:
            return App().IsQuickTimeInstalled();
        default:
            return true;
        }
    }
    return available;
}

QString MainWindow::GetSupportedMultiMediaFormatNames()
{
    QString names = MultimediaFileTypes::All();
    if (App().IsQuickTimeInstalled()) {
        names += QuickTimeImageFormats::All();
        if (App().IsOSX())
            names += OSXImageFormats::All();
    }
    return names;
}

void MainWindow::PasteMultiMediaFromDrag(const QMimeData* item)
{
    // Of several dropped files the first that is media counts, not a text file before it.
    const QString file = MediaFileFrom(item, FirstFileWithExtension(item, GetAllMultiMediaFormatExtensions()));
    if (!file.isEmpty())
        AttachMultiMedia(file);
}

QString MainWindow::GetAllMultiMediaFormatExtensions()
{
    std::vector<const FileType*> types = {
        &MultimediaFileTypes::ImageFileJPEG(),  &MultimediaFileTypes::ImageFileGIF(),
        &MultimediaFileTypes::ImageFilePNG(),   &MultimediaFileTypes::SoundFile(),
        &MultimediaFileTypes::FlashMovieFile(), &MultimediaFileTypes::FlashInteractiveFile()};
    if (App().IsQuickTimeInstalled()) {
        types.insert(types.end(), {&QuickTimeImageFormats::ImageFileBMP(), &QuickTimeImageFormats::ImageFilePhotoShop(),
                                   &QuickTimeImageFormats::ImageFilePICT(), &QuickTimeImageFormats::ImageFileTarga(),
                                   &QuickTimeImageFormats::ImageFileTiff()});
        if (App().IsOSX())
            types.push_back(&OSXImageFormats::ImageFilePDF());
    }
    QString extensions;
    for (const FileType* type : types)
        extensions = FolderItemExtensions::AppendExtension(extensions, type->Extensions);
    return extensions;
}

void MainWindow::UpdateMultiMediaViewer()
{
    // A closing window must not make the viewer again.
    if (mClosed)
        return;
    QWidget* viewer = App().GetMultiMediaViewer(false);
    // The viewer gives the focus back when its delayed load ends.
    StoreFocus();
    if (auto* viewerUI = dynamic_cast<MultimediaViewerUI*>(viewer)) {
        viewerUI->UpdateUI();
        if (viewerUI->DeactivateHack())
            viewer->show();
    }
}

QString MainWindow::MediaFileFrom(const QMimeData* data, QString file)
{
    if (!mQuiz)
        return {};
    if (file.isEmpty()) {
        const QImage picture = PictureOf(data);
        FileFailure failure;
        if (!picture.isNull())
            file = SavePictureAsTempJPEG(mQuiz->GetTempStorage(), picture, failure);
        if (failure.Failed())
            MsgBox(u"The picture could not be copied into the quiz: "_s + failure.Describe() + u'.');
    }
    return file;
}

void MainWindow::AttachMultiMedia(const QString& file)
{
    const CopyProgressWindow progress;
    mUndoState->DoAction(
        std::make_unique<AddRemoveQuestionMultiMediaAction>(this, mQuiz.get(), GetCurrentQuestion(), file));
    if (auto* viewer = dynamic_cast<MultimediaViewerUI*>(App().GetMultiMediaViewer(true)))
        viewer->UpdateUI();
}
