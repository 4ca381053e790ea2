#pragma once

#include <QString>

// Why a file operation failed and where: what the user is told of a failed save or read, in the
// program's own words, whatever the system's language. Only the first failure is kept, since the
// later ones follow from it.
struct FileFailure
{
    int error = 0;  // the errno; 0 while nothing failed
    QString folder; // the folder written in, or that holds the file read
    QString file;   // the file that could not be read; "" for a failure in the folder
    QString fileShownAs; // how the user knows that file, in place of its path; "" to name it by its path
    bool readingFolder = false; // the folder could not be read, not written in
    QString held;               // what keeps the folder from being written, where it says more than the error

    void Record(int errorNumber, const QString& inFolder);
    // Another record's failure, with all it says.
    void Record(const FileFailure& other);
    // A folder that something named keeps from being written: the description is held.
    void RecordHeld(int errorNumber, const QString& inFolder, const QString& heldBy);
    // A file that could not be read: the description names it.
    void RecordReading(int errorNumber, const QString& readFile);
    // When the failure is in reading readFile, the description names it as shownAs ("the picture
    // "photo.jpg""): the user may never have seen its path.
    void ShowFileAs(const QString& readFile, const QString& shownAs);
    // A folder whose items could not be read: the description names it.
    void RecordReadingFolder(int errorNumber, const QString& readFolder);
    bool Failed() const { return error != 0; }
    // The cause and the folder or file, in words: "there is no permission to write in the folder
    // "…"".
    QString Describe() const;
    // The cause alone, for a failure the caller words itself.
    static QString Cause(int errorNumber);
    // A path as messages name it: in quotes, with the system's separators.
    static QString Quoted(const QString& path);
};
