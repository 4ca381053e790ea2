#pragma once

#include "foundation/folderitemextensions.h"

#include <QString>

#include <functional>

class SaveSource;
struct FileFailure;

// The folder writer: turns a document window's quiz into a folder on disk, never in place. The
// folder is built whole in a new scratch folder, and only a finished scratch folder replaces
// the destination (the old destination stays until the new copy is complete, and is swapped
// with it in one step where the file system allows). The document kind chooses the folder:
// - "VeltraneDoc", a project package: "multimedia" (always made) and the plain "quiz.xml";
// - "VeltraneLiveDoc", a web quiz: "multimedia", the enciphered quiz data "quiz" + the
//   preference "QuizDataFileExtension" (".txt" when empty), the player files, "index.html"
//   and "localization.xml".
// Every write is checked; the first failure stops the write, and the user is told once why
// and in which folder. Not re-entrant: GUI thread, one write at a time.
namespace SaveModule {

// Writes the whole folder to destination. False without a message for "" and when the user
// declines to replace an existing web quiz folder (a package is replaced without asking).
// True once the destination is written, also when the scratch folder cannot be deleted after.
// With expected, the destination is replaced only as expected: found otherwise at the swap,
// replaceChanged is asked, and when it agrees the folder written replaces the destination as it
// is at that question (asked again should it change once more); false when it declines.
bool HandleSave(SaveSource& source, const QString& documentKind, const QString& destination,
                FolderItemExtensions::ExpectedDestination* expected = nullptr,
                const std::function<bool()>& replaceChanged = {});

// Builds the folder in a new scratch folder and returns its path, which the caller owns;
// "" after the message, which says what the copy was for ("Couldn't print the quiz") and why it
// failed. A scratch folder whose write failed is left in the temporary folder.
QString SaveToTemporaryFolder(SaveSource& source, const QString& documentKind, const QString& failedTask);

// Writes every item of the folder, the media files on a worker thread while the texts are
// written; false at the first failure, which the record then holds. Shows nothing.
bool SaveCore(SaveSource& source, const QString& folder, const QString& documentKind, FileFailure& failure);

// Tells the user once that what (a quoted name) could not be saved, with the cause and folder.
void TellFailure(const QString& what, const FileFailure& failure);
// Tells the user once that the task ("Couldn't print the quiz") failed, with the cause and folder.
void TellTaskFailed(const QString& failedTask, const FileFailure& failure);

// The message told, once per run, when a web quiz is written without a player file.
QString NoPlayerMessage();
// Makes that message show again at the next web quiz. For tests.
void ResetNoPlayerMessageForTesting();

} // namespace SaveModule
