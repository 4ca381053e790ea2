#include "docwindow/savemodule.h"

#include "docwindow/documentenvelope.h"
#include "docwindow/savesource.h"
#include "docwindow/webquizpage.h"

#include "app/resourcefiles.h"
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

using namespace Qt::StringLiterals;

namespace SaveModule {

namespace {

const QString kAnyCreator = u"????"_s;
bool gNoPlayerMessageShown = false;

QString ItemPath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// Creates the file with exactly these bytes; false when any step fails.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& creator)
{
    const std::unique_ptr<QFile> file = FolderItemExtensions::CreateTextFileWithCreator(path, creator);
    if (!file)
        return false;
    const bool written = file->write(bytes) == bytes.size() && file->flush();
    file->close();
    return written && file->error() == QFileDevice::NoError;
}

void TellNoPlayerOnce()
{
    if (gNoPlayerMessageShown)
        return;
    gNoPlayerMessageShown = true;
    MsgBox(NoPlayerMessage());
}

// A new text file of the folder for the source's quiz; null after the message when there is no
// quiz or the file cannot be made.
std::unique_ptr<QFile> CreateFolderFile(SaveSource& source, const QString& folder, const QString& name)
{
    std::unique_ptr<QFile> file =
        source.GetQuiz() ? FolderItemExtensions::CreateTextFileWithCreator(ItemPath(folder, name), kAnyCreator) : nullptr;
    if (!file)
        SaveFileError(name);
    return file;
}

// This copy ships without the player: a player file whose resource is empty is left out.
bool SavePlayerFile(const QString& folder, const QString& name, const QByteArray& contents)
{
    if (contents.isEmpty()) {
        TellNoPlayerOnce();
        return true;
    }
    return SaveFile(folder, name, contents, MultimediaFileTypes::FlashInteractiveFile());
}

// The files of a web quiz besides its data and media.
bool SaveWebFiles(SaveSource& source, const QString& folder)
{
    return SavePlayerFile(folder, u"vt_live.swf"_s, vt_liveSWF())
        && SavePlayerFile(folder, u"vt_flv_skin.swf"_s, vt_flv_skinSWF())
        && SaveWebHTML(source, folder)
        && SaveFile(folder, u"localization.xml"_s, template_localizationXML(), VeltraneTypes::XMLFile());
}

} // namespace

bool HandleSave(SaveSource& source, const QString& documentKind, const QString& destination)
{
    if (destination.isEmpty())
        return false;
    if (documentKind == DocumentEnvelope::WebQuizDocumentKind() && FolderItemExtensions::IsValid(destination, false)
        && !Globals::WantToReplaceFolderItem(destination))
        return false;
    const QString scratch = SaveToTemporaryFolder(source, documentKind);
    if (scratch.isEmpty()) {
        MsgBox(u"Save Error -- Couldn't Create Scratch Folder"_s);
        return false;
    }
    // The scratch folder is moved into place when it can be, else copied and then deleted.
    if (!FolderItemExtensions::MoveFolderItemTo(scratch, destination)) {
        MsgBox(u"Save Error -- Couldn't Copy Temporary Folder"_s);
        return false;
    }
    const int code = FolderItemExtensions::DeleteFolderItemIfExists(scratch, 0);
    if (code != 0)
        MsgBox(u"Save Error -- Couldn't Delete Scratch Folder (Err #"_s + Globals::IntStr(code) + u')');
    return true;
}

QString SaveToTemporaryFolder(SaveSource& source, const QString& documentKind)
{
    const QString scratch = Globals::CreateTempSubFolder();
    if (scratch.isEmpty()) {
        MsgBox(u"Couldn't create the scratch folder"_s);
        QApplication::beep();
        return QString();
    }
    if (!SaveCore(source, scratch, documentKind))
        return QString();
    return scratch;
}

bool SaveCore(SaveSource& source, const QString& folder, const QString& documentKind)
{
    // The media files are copied on a worker thread while the texts are written; only the first
    // failure is told.
    Quiz* quiz = source.GetQuiz();
    const std::unique_ptr<PendingMediaFiles> media = quiz && quiz->mMultiMediaContainer
        ? quiz->mMultiMediaContainer->StartSaveFiles(folder, documentKind)
        : nullptr;
    if (!media) {
        SaveFileError(u"multimedia"_s);
        return false;
    }
    // What the texts derive from each question's text is read ahead on several threads.
    const bool webQuiz = documentKind == DocumentEnvelope::WebQuizDocumentKind();
    quiz->PrepareDerivedTexts(webQuiz);
    if (webQuiz) {
        // The data is enciphered and written on a worker thread while the page is made.
        const std::unique_ptr<UberTextOutputStream> data = StartSavingWebQuizData(source, folder);
        if (!data || !SaveWebFiles(source, folder) || !FinishSavingWebQuizData(*data))
            return false;
    } else if (!SaveXML(source, folder, documentKind)) {
        return false;
    }
    if (!media->Finish()) {
        SaveFileError(u"multimedia"_s);
        return false;
    }
    return true;
}

bool SaveXML(SaveSource& source, const QString& folder, const QString& documentKind)
{
    if (documentKind == DocumentEnvelope::WebQuizDocumentKind()) {
        const std::unique_ptr<UberTextOutputStream> data = StartSavingWebQuizData(source, folder);
        return data && FinishSavingWebQuizData(*data);
    }
    const QString name = u"quiz.xml"_s;
    std::unique_ptr<QFile> file = CreateFolderFile(source, folder, name);
    if (!file)
        return false;
    FileTextWriter writer(std::move(file));
    DocumentEnvelope::HandleSaveCore(writer, documentKind, source);
    if (!writer.Close()) {
        SaveFileError(name);
        return false;
    }
    return true;
}

std::unique_ptr<UberTextOutputStream> StartSavingWebQuizData(SaveSource& source, const QString& folder)
{
    std::unique_ptr<QFile> file = CreateFolderFile(source, folder, QuizDataFileName());
    if (!file)
        return nullptr;
    // The data is enciphered as a whole once it is gathered, beside whatever the caller does next.
    auto stream = std::make_unique<UberTextOutputStream>(std::move(file), true);
    DocumentEnvelope::HandleSaveCore(*stream, DocumentEnvelope::WebQuizDocumentKind(), source);
    stream->StartClosing();
    return stream;
}

bool FinishSavingWebQuizData(UberTextOutputStream& stream)
{
    if (!stream.Close()) {
        SaveFileError(QuizDataFileName());
        return false;
    }
    return true;
}

bool SaveWebHTML(SaveSource& source, const QString& folder)
{
    const QString name = u"index.html"_s;
    std::unique_ptr<QFile> file = CreateFolderFile(source, folder, name);
    if (!file)
        return false;
    Quiz* quiz = source.GetQuiz();
    FileTextWriter writer(std::move(file));
    WebQuizPage::WriteFilledTemplate(QString::fromUtf8(template_indexHTML()), *quiz, WebQuizPage::CurrentYear(),
                                     [&writer](const QString& part) { writer.Write(part); });
    if (!writer.Close()) {
        SaveFileError(name);
        return false;
    }
    return true;
}

bool SaveFile(const QString& folder, const QString& name, const QByteArray& contents, const FileType& type)
{
    if (!QFileInfo(folder).isDir() || !WriteWholeFile(ItemPath(folder, name), contents, type.MacCreator)) {
        SaveFileError(name);
        return false;
    }
    return true;
}

void SaveFileError(const QString& name)
{
    MsgBox(u"Error: Couldn't properly save \""_s + name
           + u"\" Check to see that the volume isn't locked or full, that \""_s + name
           + u"\" isn't in use, and that you have sufficient access privileges to write this file."_s);
}

QString QuizDataFileName()
{
    QString extension = Prefs::GetString(u"QuizDataFileExtension"_s, u".txt"_s);
    if (extension.isEmpty())
        extension = u".txt"_s;
    return u"quiz"_s + extension;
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
