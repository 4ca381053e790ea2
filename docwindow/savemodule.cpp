#include "docwindow/savemodule.h"

#include "docwindow/documentenvelope.h"
#include "docwindow/savesource.h"
#include "docwindow/webquizpage.h"

#include "app/resourcefiles.h"
#include "controls/lockwaitstatus.h"
#include "foundation/filefailure.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/systemcalls.h"
#include "foundation/tempfolders.h"
#include "markup/filetextwriter.h"
#include "markup/ubertextoutputstream.h"
#include "model/multimediacontainer.h"
#include "model/quiz.h"
#include "prefs/prefs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace SaveModule {

namespace {

const QString kAnyCreator = u"????"_s;
bool gNoPlayerMessageShown = false;

QString ItemPath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

void TellNoPlayerOnce()
{
    if (gNoPlayerMessageShown)
        return;
    gNoPlayerMessageShown = true;
    MsgBox(NoPlayerMessage());
}

// The name of the web quiz data file: "quiz" + "QuizDataFileExtension".
QString QuizDataFileName()
{
    QString extension = Prefs::GetString(u"QuizDataFileExtension"_s, u".txt"_s);
    if (extension.isEmpty())
        extension = u".txt"_s;
    return u"quiz"_s + extension;
}

// Writes one file of the folder with exactly these bytes. Linux files carry no type or
// creator codes, so the file type only names them.
bool SaveFile(const QString& folder, const QString& name, const QByteArray& contents, const FileType& type,
              FileFailure& failure)
{
    const std::unique_ptr<QFile> file =
        FolderItemExtensions::CreateTextFileWithCreator(ItemPath(folder, name), type.MacCreator, &failure);
    if (!file)
        return false;
    const bool written = file->write(contents) == contents.size();
    file->close();
    if (!written)
        failure.Record(EIO, folder);
    return written;
}

// This copy ships without the player: a player file whose resource is empty is left out.
bool SavePlayerFile(const QString& folder, const QString& name, const QByteArray& contents, FileFailure& failure)
{
    if (contents.isEmpty()) {
        TellNoPlayerOnce();
        return true;
    }
    return SaveFile(folder, name, contents, MultimediaFileTypes::FlashInteractiveFile(), failure);
}

bool SaveXML(SaveSource& source, const QString& folder, const QString& documentKind, FileFailure& failure)
{
    std::unique_ptr<QFile> file =
        FolderItemExtensions::CreateTextFileWithCreator(ItemPath(folder, u"quiz.xml"_s), kAnyCreator, &failure);
    if (!file)
        return false;
    FileTextWriter writer(std::move(file));
    DocumentEnvelope::HandleSaveCore(writer, documentKind, source);
    if (writer.Close())
        return true;
    failure.Record(EIO, folder);
    return false;
}

// A web quiz's data in two steps: Start gathers the text and begins enciphering and writing it
// on a worker thread (null when the file cannot be made); Finish waits for it. The worker's
// failure goes into its own record, which the caller reads only after Finish.
std::unique_ptr<UberTextOutputStream> StartSavingWebQuizData(SaveSource& source, const QString& folder,
                                                              FileFailure& failure)
{
    std::unique_ptr<QFile> file =
        FolderItemExtensions::CreateTextFileWithCreator(ItemPath(folder, QuizDataFileName()), kAnyCreator, &failure);
    if (!file)
        return nullptr;
    auto stream = std::make_unique<UberTextOutputStream>(std::move(file), true);
    DocumentEnvelope::HandleSaveCore(*stream, DocumentEnvelope::WebQuizDocumentKind(), source);
    stream->StartClosing();
    return stream;
}

bool FinishSavingWebQuizData(UberTextOutputStream& stream, const QString& folder, FileFailure& failure)
{
    if (stream.Close())
        return true;
    failure.Record(EIO, folder);
    return false;
}

// A page template's text; false when it could not be read, which the record then tells.
bool ReadTemplate(QByteArray (*accessor)(FileFailure&), QByteArray& text, FileFailure& failure)
{
    FileFailure unread;
    text = accessor(unread);
    if (unread.Failed())
        failure.RecordReading(unread.error, unread.file);
    return !unread.Failed();
}

bool SaveWebHTML(SaveSource& source, const QString& folder, FileFailure& failure)
{
    QByteArray pageTemplate;
    if (!ReadTemplate(template_indexHTML, pageTemplate, failure))
        return false;
    std::unique_ptr<QFile> file =
        FolderItemExtensions::CreateTextFileWithCreator(ItemPath(folder, u"index.html"_s), kAnyCreator, &failure);
    if (!file)
        return false;
    FileTextWriter writer(std::move(file));
    Quiz& quiz = *source.GetQuiz();
    WebQuizPage::WriteFilledTemplate(QString::fromUtf8(pageTemplate), quiz, WebQuizPage::CurrentYear(),
                                     [&writer](const QString& part) { writer.Write(part); });
    if (!writer.Close()) {
        failure.Record(EIO, folder);
        return false;
    }
    // A picture that could not be read stands in the page without its size: the quiz is not whole.
    return quiz.mMultiMediaContainer->CheckPictureSizesRead(failure);
}

// The files of a web quiz besides its data and media.
bool SaveWebFiles(SaveSource& source, const QString& folder, FileFailure& failure)
{
    QByteArray localization;
    return SavePlayerFile(folder, u"vt_live.swf"_s, vt_liveSWF(), failure)
        && SavePlayerFile(folder, u"vt_flv_skin.swf"_s, vt_flv_skinSWF(), failure)
        && SaveWebHTML(source, folder, failure)
        && ReadTemplate(template_localizationXML, localization, failure)
        && SaveFile(folder, u"localization.xml"_s, localization, VeltraneTypes::XMLFile(), failure);
}

// The web quiz's data is enciphered and written on a worker thread while its page is made.
bool SaveWebQuiz(SaveSource& source, const QString& folder, FileFailure& failure)
{
    FileFailure dataFailure;
    const std::unique_ptr<UberTextOutputStream> data = StartSavingWebQuizData(source, folder, dataFailure);
    const bool saved = data && SaveWebFiles(source, folder, failure);
    const bool dataSaved = data && FinishSavingWebQuizData(*data, folder, dataFailure);
    if (!dataSaved && dataFailure.Failed())
        failure.Record(dataFailure.error, dataFailure.folder);
    return saved && dataSaved;
}

// SaveToTemporaryFolder without its message: "" after a failure, which the record then holds.
QString WriteScratchFolder(SaveSource& source, const QString& documentKind, FileFailure& failure)
{
    const QString scratch = Globals::MakeTempSubFolder(failure);
    if (scratch.isEmpty() || !SaveCore(source, scratch, documentKind, failure))
        return QString();
    return scratch;
}

} // namespace

void TellFailure(const QString& what, const FileFailure& failure)
{
    TellTaskFailed(u"Couldn't save "_s + what, failure);
}

void TellTaskFailed(const QString& failedTask, const FileFailure& failure)
{
    MsgBox(failedTask + u": "_s + failure.Describe() + u'.');
}

bool HandleSave(SaveSource& source, const QString& documentKind, const QString& destination,
                FolderItemExtensions::ExpectedDestination* expected, const std::function<bool()>& replaceChanged)
{
    if (destination.isEmpty())
        return false;
    if (documentKind == DocumentEnvelope::WebQuizDocumentKind() && FolderItemExtensions::IsValid(destination, false)
        && !Globals::WantToReplaceFolderItem(destination))
        return false;
    // A window that saves shows in its status bar a wait for another copy's lock.
    const LockWaitStatus waiting(dynamic_cast<QMainWindow*>(&source));
    FileFailure failure;
    const QString scratch = WriteScratchFolder(source, documentKind, failure);
    // The scratch folder is moved into place when it can be, else copied and then deleted.
    bool replaced = !scratch.isEmpty() && FolderItemExtensions::MoveFolderItemTo(scratch, destination, &failure, expected);
    while (!replaced && expected && expected->changed) {
        expected->state = FolderState::Of(destination);
        expected->changed = false;
        // What cannot be read now is told as such, not asked about as a change.
        if (expected->state.Unread().Failed()) {
            failure = expected->state.Unread();
            break;
        }
        if (!replaceChanged || !replaceChanged()) {
            FolderItemExtensions::DeleteFolderItemIfExists(scratch, 0);
            return false;
        }
        replaced = FolderItemExtensions::MoveFolderItemTo(scratch, destination, &failure, expected);
    }
    if (!replaced) {
        TellFailure(u'"' + FolderItemExtensions::ItemName(destination) + u'"', failure);
        return false;
    }
    if (documentKind == DocumentEnvelope::ProjectDocumentKind())
        source.GetQuiz()->mMultiMediaContainer->TakePackageFiles(destination);
    const int code = FolderItemExtensions::DeleteFolderItemIfExists(scratch, 0);
    if (code != 0)
        MsgBox(u"Save Error -- Couldn't Delete Scratch Folder (Err #"_s + Globals::IntStr(code) + u')');
    return true;
}

QString SaveToTemporaryFolder(SaveSource& source, const QString& documentKind, const QString& failedTask)
{
    FileFailure failure;
    const QString scratch = WriteScratchFolder(source, documentKind, failure);
    if (scratch.isEmpty()) {
        TellTaskFailed(failedTask, failure);
        QApplication::beep();
    }
    return scratch;
}

bool SaveCore(SaveSource& source, const QString& folder, const QString& documentKind, FileFailure& failure)
{
    Quiz* quiz = source.GetQuiz();
    if (!quiz || !quiz->mMultiMediaContainer) {
        failure.Record(EINVAL, folder);
        return false;
    }
    // The media files are copied on a worker thread while the texts are written.
    const std::unique_ptr<PendingMediaFiles> media =
        quiz->mMultiMediaContainer->StartSaveFiles(folder, documentKind, failure);
    if (!media)
        return false;
    // What the texts derive from each question's text is read ahead on several threads.
    const bool webQuiz = documentKind == DocumentEnvelope::WebQuizDocumentKind();
    quiz->PrepareDerivedTexts(webQuiz);
    const bool textsSaved =
        webQuiz ? SaveWebQuiz(source, folder, failure) : SaveXML(source, folder, documentKind, failure);
    return textsSaved && media->Finish(failure);
}

QString NoPlayerMessage()
{
    return u"This copy of Veltrane has no web quiz player: the web quiz page shows the questions for "
           "reading only."_s;
}

void ResetNoPlayerMessageForTesting()
{
    gNoPlayerMessageShown = false;
}

} // namespace SaveModule
