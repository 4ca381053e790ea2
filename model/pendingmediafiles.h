#pragma once

#include <QString>

#include <future>
#include <vector>

class MultiMediaContainer;
struct FileFailure;

// The media files of a save while they are written. The plain copies run on a worker thread,
// which touches nothing but the files, while the save writes its texts; Finish waits for them
// and, on the calling thread, makes what needs the container or may tell the user: pictures made
// smaller for a web quiz, and the replacing copy for a file that could not be copied straight.
// Destroying it unfinished still waits for the worker.
class PendingMediaFiles
{
public:
    struct File
    {
        QString source;
        QString destination;
    };

    // copies go to the worker at once; here waits for Finish.
    PendingMediaFiles(MultiMediaContainer& container, const QString& documentKind, std::vector<File> copies,
                      std::vector<File> here);
    ~PendingMediaFiles();
    PendingMediaFiles(const PendingMediaFiles&) = delete;
    PendingMediaFiles& operator=(const PendingMediaFiles&) = delete;

    // True when every file is written; false at the first that fails, which the record then says,
    // naming a media file that could not be read as the teacher knows it.
    bool Finish(FileFailure& failure);

private:
    MultiMediaContainer& mContainer;
    QString mDocumentKind;
    std::vector<File> mHere;
    // The copies that the worker could not make.
    std::future<std::vector<File>> mFailedCopies;
};
