#include "model/pendingmediafiles.h"

#include "model/multimediacontainer.h"

#include "foundation/folderitemextensions.h"

PendingMediaFiles::PendingMediaFiles(MultiMediaContainer& container, const QString& documentKind,
                                     std::vector<File> copies, std::vector<File> here)
    : mContainer(container)
    , mDocumentKind(documentKind)
    , mHere(std::move(here))
{
    mFailedCopies = std::async(std::launch::async, [copies = std::move(copies)] {
        std::vector<File> failed;
        for (const File& file : copies) {
            if (!FolderItemExtensions::CopyFileToNewPath(file.source, file.destination))
                failed.push_back(file);
        }
        return failed;
    });
}

PendingMediaFiles::~PendingMediaFiles()
{
    if (mFailedCopies.valid())
        mFailedCopies.wait();
}

bool PendingMediaFiles::Finish()
{
    const std::vector<File> failed = mFailedCopies.valid() ? mFailedCopies.get() : std::vector<File>();
    // A name already taken (never so in a new scratch folder) goes through the replacing copy.
    for (const File& file : failed) {
        if (!FolderItemExtensions::CopyFolderItemTo(file.source, file.destination, 0))
            return false;
    }
    for (const File& file : mHere) {
        if (!mContainer.CompressAndSaveFile(file.source, file.destination, mDocumentKind))
            return false;
    }
    return true;
}
