#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class SaveSource;
class UberTextOutputStream;
struct FileType;

// The folder writer: turns a document window's quiz into a folder on disk, never in place. The
// folder is built whole in a new scratch folder, and only a finished scratch folder replaces
// the destination (the old destination stays until the new copy is complete). The document
// kind chooses the folder:
// - "VeltraneDoc", a project package: "multimedia" (always made) and the plain "quiz.xml";
// - "VeltraneLiveDoc", a web quiz: "multimedia", the enciphered quiz data "quiz" + the
//   preference "QuizDataFileExtension" (".txt" when empty), the player files, "index.html"
//   and "localization.xml".
// Every write is checked; the first failure stops the write, tells the user and gives false
// (or ""). Not re-entrant: GUI thread, one write at a time.
namespace SaveModule {

// Writes the whole folder to destination. False without a message for "" and when the user
// declines to replace an existing web quiz folder (a package is replaced without asking).
// True once the destination is written, also when the scratch folder cannot be deleted after.
bool HandleSave(SaveSource& source, const QString& documentKind, const QString& destination);

// Builds the folder in a new scratch folder and returns its path, which the caller owns;
// "" after the messages. A scratch folder whose write failed is left in the temporary root.
QString SaveToTemporaryFolder(SaveSource& source, const QString& documentKind);

// Writes every item of the folder, the media files on a worker thread while the texts are
// written; false after the first failure's message.
bool SaveCore(SaveSource& source, const QString& folder, const QString& documentKind);
bool SaveXML(SaveSource& source, const QString& folder, const QString& documentKind);
// A web quiz's data in two steps: Start gathers the text and begins enciphering and writing it on
// a worker thread (null after the message when the file cannot be made); Finish waits for it.
std::unique_ptr<UberTextOutputStream> StartSavingWebQuizData(SaveSource& source, const QString& folder);
bool FinishSavingWebQuizData(UberTextOutputStream& stream);
bool SaveWebHTML(SaveSource& source, const QString& folder);
// Writes one file of the folder with exactly these bytes. Linux files carry no type or
// creator codes, so the file type only names them.
bool SaveFile(const QString& folder, const QString& name, const QByteArray& contents, const FileType& type);
// Tells the user that the file could not be written.
void SaveFileError(const QString& name);

// The name of the web quiz data file: "quiz" + "QuizDataFileExtension".
QString QuizDataFileName();

// The message told, once per run, when a web quiz is written without a player file.
QString NoPlayerMessage();
// Makes that message show again at the next web quiz. For tests.
void ResetNoPlayerMessageForTesting();

} // namespace SaveModule
