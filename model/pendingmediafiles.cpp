#include "model/pendingmediafiles.h"

#include "model/multimediacontainer.h"

#include "foundation/folderitemextensions.h"

#include <system_error>

PendingMediaFiles::PendingMediaFiles(MultiMediaContainer& container, const QString& documentKind,
                                     std::vector<File> copies, std::vector<File> here)
    : mContainer(container)
    , mDocumentKind(documentKind)
    , mHere(std::move(here))
{
    auto copyAll = [copies = std::move(copies)] {
        std::vector<File> failed;
        for (const File& file : copies) {
            if (!FolderItemExtensions::CopyFileToNewPath(file.source, file.destination))
                failed.push_back(file);
        }
        return failed;
    };
    try {
        mFailedCopies = std::async(std::launch::async, copyAll);
    } catch (const std::system_error&) {
        // No thread to be had: Finish makes the copies on the calling thread.
        mFailedCopies = std::async(std::launch::deferred, std::move(copyAll));
    }
}

PendingMediaFiles::~PendingMediaFiles()
{
    if (mFailedCopies.valid())
        mFailedCopies.wait();
}

bool PendingMediaFiles::Finish(FileFailure& failure)
{
    const std::vector<File> failed = mFailedCopies.valid() ? mFailedCopies.get() : std::vector<File>();
    const auto writeAll = [&] {
        // A name already taken (never so in a new scratch folder) goes through the replacing copy,
        // which also finds why a copy failed.
        for (const File& file : failed) {
            if (!FolderItemExtensions::CopyFolderItemTo(file.source, file.destination, 0, &failure))
                return false;
        }
        for (const File& file : mHere) {
            if (!mContainer.CompressAndSaveFile(file.source, file.destination, mDocumentKind, failure))
                return false;
        }
        return true;
    };
    if (writeAll())
        return true;
    // The files read are working copies, which the teacher never saw.
    mContainer.NameUnreadMedia(failure);
    return false;
}
