#include "foundation/fileflush.h"

#include "foundation/fileoperations.h"
#include "foundation/holderrecord.h"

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
    const int fd = ::open(QFile::encodeName(item).constData(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file that this user may not read cannot be flushed by it; it was not written by this save.
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    const int error = Descriptor(fd);
    ::close(fd);
    return error;
}

const QString kMarkStart = QStringLiteral(".vtsave-");
const char* const kMarkProperty = "vtSaveMark";

// Deletes what copies that were killed while they wrote a save file in the folder left: the
// temporary copy that a mark names, only while it is still the file the mark was written for.
// A mark of this process whose copy has gone (a save file given up without a commit) goes too.
void RemoveLeftBehind(const QString& folder)
{
    QStringList names;
    Ops::ListChildren(folder, names);
    for (const QString& name : names) {
        if (!name.startsWith(kMarkStart))
            continue;
        const QString maker = HolderRecord::MarkIn(name, kMarkStart);
        const bool gone = HolderRecord::MarkProvesGone(maker);
        if (!gone && maker != HolderRecord::NameMark())
            continue;
        const QString mark = Ops::ChildPath(folder, name);
        QFile file(mark);
        const QList<QByteArray> lines = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
        file.close();
        QString copy;
        struct stat left;
        if (lines.size() >= 2 && !lines[0].isEmpty() && !lines[0].contains('/'))
            copy = Ops::ChildPath(folder, QFile::decodeName(lines[0]));
        const bool copyStands = !copy.isEmpty() && Ops::LStat(copy, left) == 0 && S_ISREG(left.st_mode)
                                && QByteArray::number(qulonglong(left.st_ino)) == lines[1];
        if (copyStands && !gone)
            continue;
        if (copyStands)
            ::unlink(Ops::Native(copy).constData());
        ::unlink(Ops::Native(mark).constData());
    }
}

// Writes the mark that names the save file's temporary copy, where it has a name beside the file.
void MarkTemporaryCopy(QSaveFile& file, const QString& folder)
{
    const QString copy = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(file.handle()));
    struct stat held;
    struct stat named;
    if (copy.isEmpty() || Ops::ParentPath(copy) != folder || ::fstat(file.handle(), &held) != 0
        || Ops::LStat(copy, named) != 0 || held.st_ino != named.st_ino || held.st_dev != named.st_dev)
        return;
    const QString mark = Ops::ChildPath(folder, HolderRecord::MarkedName(kMarkStart));
    QFile out(mark);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    out.write(QFile::encodeName(QFileInfo(copy).fileName()) + '\n' + QByteArray::number(qulonglong(held.st_ino)) + '\n');
    file.setProperty(kMarkProperty, mark);
}

} // namespace

bool Open(QSaveFile& file)
{
    const QString folder = Ops::ParentPath(QFileInfo(file.fileName()).absoluteFilePath());
    RemoveLeftBehind(folder);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return false;
    MarkTemporaryCopy(file, folder);
    return true;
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
    // The mark goes whatever the commit comes to: the temporary copy goes with it.
    const QString mark = file.property(kMarkProperty).toString();
    const auto unmark = qScopeGuard([&mark] {
        if (!mark.isEmpty())
            ::unlink(Ops::Native(mark).constData());
    });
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
