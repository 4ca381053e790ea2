#include "foundation/fileflush.h"

#include "foundation/fileoperations.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace FileFlush {

namespace {

// Errors that mean the descriptor cannot be flushed at all, not that a flush failed.
bool CannotFlush(int error)
{
    return error == EINVAL || error == EROFS || error == ENOTSUP;
}

int OpenAndFlush(const QString& item, int flags)
{
    if (FolderItemExtensions::FileOperations::FailedByHook(FolderItemExtensions::FileOperation::Flush, item))
        return errno;
    const int fd = ::open(QFile::encodeName(item).constData(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file that this user may not read cannot be flushed by it; it was not written by this save.
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    const int error = Descriptor(fd);
    ::close(fd);
    return error;
}

} // namespace

int Descriptor(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return CannotFlush(errno) ? 0 : errno;
    }
    return 0;
}

int Folder(const QString& folder)
{
    return OpenAndFlush(folder, O_DIRECTORY);
}

int Tree(const QString& item)
{
    namespace Ops = FolderItemExtensions::FileOperations;
    struct stat info;
    if (const int error = Ops::LStat(item, info); error != 0)
        return error;
    if (S_ISLNK(info.st_mode))
        return 0;
    if (!S_ISDIR(info.st_mode))
        return OpenAndFlush(item, 0);
    QStringList names;
    if (const int error = Ops::ListChildren(item, names); error != 0)
        return error;
    for (const QString& name : names) {
        if (const int error = Tree(Ops::ChildPath(item, name)); error != 0)
            return error;
    }
    return Folder(item);
}

int Commit(QSaveFile& file)
{
    const QString target = QFileInfo(file.fileName()).absoluteFilePath();
    // Qt keeps no errno of a failed write; it tells a full disk apart.
    const auto failed = [&file] { return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO; };
    int error = 0;
    if (!file.flush())
        error = failed();
    else if (FolderItemExtensions::FileOperations::FailedByHook(FolderItemExtensions::FileOperation::Flush, target))
        error = errno;
    else
        error = Descriptor(file.handle());
    if (error != 0) {
        file.cancelWriting();
        file.commit();
        return error;
    }
    errno = 0;
    if (!file.commit())
        return errno != 0 ? errno : failed();
    Folder(QFileInfo(target).absolutePath());
    return 0;
}

} // namespace FileFlush
