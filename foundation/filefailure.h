#pragma once

#include <QString>

// Why a file operation failed and in which folder: what the user is told of a failed save.
// Only the first failure is kept, since the later ones follow from it.
struct FileFailure
{
    int error = 0;  // the errno; 0 while nothing failed
    QString folder;

    void Record(int errorNumber, const QString& inFolder);
    bool Failed() const { return error != 0; }
    // The cause and the folder, in words: no permission, a full disk, or the system's own text.
    QString Describe() const;
};
