#include "foundation/fileflush.h"

#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/holderrecord.h"
#include "foundation/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileFlush {

namespace Ops = FolderItemExtensions::FileOperations;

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
    const int fd = ::open(QFile::encodeName(item).constData(), flags | O_RDONLY | O_CLOEXEC);
    // A file that this user may not read cannot be flushed by it; it was not written by this save.
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    const int error = Descriptor(fd);
    ::close(fd);
    return error;
}

const QString kMarkStart = QStringLiteral(".vtsave-");
const char* const kFolderProperty = "vtSaveFolder";
const char* const kTargetProperty = "vtSaveTarget";

// The file that a save file replaces: a link is written through to what it leads to, as
// QSaveFile writes it.
QString Target(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(fileName).absoluteFilePath() : info.absoluteFilePath();
}

// Deletes a save file's hidden folder with what is left in it: Qt's copy, and a copy that a make or
// a link whose answer was lost left beside it.
void RemoveHidden(const QString& hidden)
{
    for (const QString& name : QDir(hidden).entryList(QDir::Files | QDir::Hidden | QDir::System))
        Ops::RemoveInCleanUp(Ops::ChildPath(hidden, name), false);
    Ops::RemoveInCleanUp(hidden, true);
}

} // namespace

void RemoveLeftBehind(const QString& folder)
{
    QStringList names;
    Ops::ListChildren(folder, names);
    for (const QString& name : names) {
        if (!name.startsWith(kMarkStart) || !HolderRecord::MarkProvesGone(HolderRecord::MarkIn(name, kMarkStart)))
            continue;
        const QString left = Ops::ChildPath(folder, name);
        struct stat info;
        if (Ops::LStat(left, info) != 0)
            continue;
        // A file is a mark that older builds wrote beside Qt's temporary copy, naming it: only the
        // mark goes, since what it names may by now be anyone's file.
        if (S_ISDIR(info.st_mode))
            FolderItemExtensions::DeleteFolderItemIfExists(left, 0);
        else if (S_ISREG(info.st_mode))
            Ops::RemoveOnce(left, false);
    }
}

int Open(QSaveFile& file)
{
    const QString target = Target(file.fileName());
    const QString folder = Ops::ParentPath(target);
    RemoveLeftBehind(folder);
    errno = 0;
    // Qt's temporary copy is made, and on commit named, inside a hidden folder whose name marks
    // this process from the start: whatever a kill leaves is inside it, and goes with it.
    const QFileInfo existing(target);
    const QString hidden = Ops::ChildPath(folder, HolderRecord::MarkedName(kMarkStart));
    int error = existing.isDir() ? EISDIR : existing.exists() && !existing.isWritable() ? EACCES : 0;
    if (error == 0)
        error = Ops::MakeFolder(hidden, 0700);
    if (error != 0) {
        // Qt's own open of the file says why in its words (a folder, a file that may not be
        // written, a folder that takes no new items); a copy that it makes all the same goes at once.
        if (Ops::OpenSaveFile(file))
            Ops::DiscardSaveFile(file);
        return error;
    }
    file.setFileName(Ops::ChildPath(hidden, FolderItemExtensions::ItemName(target)));
    file.setProperty(kFolderProperty, hidden);
    file.setProperty(kTargetProperty, target);
    // A save file given up without a commit takes its copy with it; the folder goes after it.
    QObject::connect(&file, &QObject::destroyed, [hidden] { RemoveHidden(hidden); });
    if (!Ops::OpenSaveFile(file)) {
        error = errno != 0 ? errno : EIO;
        RemoveHidden(hidden);
        return error;
    }
    if (existing.exists())
        file.setPermissions(existing.permissions());
    return 0;
}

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
    struct stat info;
    if (const int error = Ops::LStat(item, info); error != 0)
        return error;
    if (S_ISLNK(info.st_mode))
        return 0;
    if (!S_ISDIR(info.st_mode))
        return OpenAndFlush(item, O_NOFOLLOW);
    QStringList names;
    if (const int error = Ops::ListChildren(item, names); error != 0)
        return error;
    for (const QString& name : names) {
        if (const int error = Tree(Ops::ChildPath(item, name)); error != 0)
            return error;
    }
    return OpenAndFlush(item, O_DIRECTORY | O_NOFOLLOW);
}

void StartWriting(const QString& item)
{
    struct stat info;
    if (Ops::LStat(item, info) != 0)
        return;
    if (S_ISREG(info.st_mode)) {
        const int fd = ::open(QFile::encodeName(item).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
        }
        return;
    }
    QStringList names;
    if (!S_ISDIR(info.st_mode) || Ops::ListChildren(item, names) != 0)
        return;
    for (const QString& name : names)
        StartWriting(Ops::ChildPath(item, name));
}

int Commit(QSaveFile& file, int* unflushed)
{
    const QString hidden = file.property(kFolderProperty).toString();
    const QString target = hidden.isEmpty() ? file.fileName() : file.property(kTargetProperty).toString();
    // The hidden folder goes whatever the commit comes to: the copy has gone to its name or is given up.
    const auto removeFolder = qScopeGuard([&file, &hidden] {
        if (!hidden.isEmpty())
            RemoveHidden(hidden);
    });
    // Qt keeps no errno of a failed write; it tells a full disk apart.
    const auto failed = [&file] { return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO; };
    int error = 0;
    if (!file.flush())
        error = failed();
    else if (Ops::FailedByHook(FolderItemExtensions::FileOperation::Flush, target))
        error = errno;
    else
        error = Descriptor(file.handle());
    if (error != 0) {
        Ops::DiscardSaveFile(file);
        return error;
    }
    if (const int committed = Ops::CommitSaveFile(file); committed != 0)
        return committed;
    if (!hidden.isEmpty() && Ops::Rename(file.fileName(), target) != 0)
        return errno;
    const int flushed = Folder(QFileInfo(target).absolutePath());
    if (unflushed)
        *unflushed = flushed;
    return 0;
}

QString NotConfirmed(const QString& item, int error)
{
    return QStringLiteral("%1 was saved, but the disk did not confirm that it was written (%2). Save it again "
                          "before the computer is switched off.")
        .arg(FileFailure::Quoted(FolderItemExtensions::ItemName(item)), FileFailure::Cause(error));
}

void TellIfNotConfirmed(const QString& item, int error)
{
    if (error != 0)
        MsgBox(NotConfirmed(item, error));
}

} // namespace FileFlush
