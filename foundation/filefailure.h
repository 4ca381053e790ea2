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
    QString keptIn; // where what a failed replace could not put back is kept; "" when nothing is

    void Record(int errorNumber, const QString& inFolder);
    // A file that could not be read: the description names it.
    void RecordReading(int errorNumber, const QString& readFile);
    bool Failed() const { return error != 0; }
    // The cause and the folder or file, in words: "there is no permission to write in the folder
    // "…"", with where anything is kept.
    QString Describe() const;
    // Where what could not be put back is kept, as a sentence; "" when nothing is.
    QString DescribeKept() const;
    // The cause alone, for a failure the caller words itself.
    static QString Cause(int errorNumber);
};
