#include "foundation/folderitemextensions.h"

#include "foundation/filetype.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtensions {

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat of the item: 0, or the errno.
int LStat(const QString& item, struct stat& info)
{
    return ::lstat(Native(item).constData(), &info) == 0 ? 0 : errno;
}

QString ParentPath(const QString& item)
{
    return QFileInfo(QDir::cleanPath(item)).absolutePath();
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

// Names in the folder, sorted, without "." and ".."; the errno when it cannot be read.
int ListChildren(const QString& folder, QStringList& names)
{
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir)
        return errno;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    const int error = errno;
    ::closedir(dir);
    names.sort();
    return error;
}

FileOperationHook& Hook()
{
    static FileOperationHook hook;
    return hook;
}

// True when a test's hook makes the operation fail; errno then holds its error.
bool FailedByHook(FileOperation operation, const QString& item)
{
    if (!Hook())
        return false;
    const int error = Hook()(operation, item);
    if (error == 0)
        return false;
    errno = error;
    return true;
}

int RemoveOnce(const QString& item, bool isFolder)
{
    if (FailedByHook(FileOperation::Remove, item))
        return CodeFromErrno(errno);
    const QByteArray path = Native(item);
    const int rc = isFolder ? ::rmdir(path.constData()) : ::unlink(path.constData());
    return rc == 0 ? 0 : CodeFromErrno(errno);
}

// 0, or -1 with errno set, as rename(2).
int Rename(const QString& from, const QString& to)
{
    if (FailedByHook(FileOperation::Rename, to))
        return -1;
    return ::rename(Native(from).constData(), Native(to).constData());
}

// Whether items can be added to and taken from the folder.
bool IsWritableFolder(const QString& folder)
{
    if (FailedByHook(FileOperation::CheckWritable, folder))
        return false;
    return ::access(Native(folder).constData(), W_OK | X_OK) == 0;
}

// A name beside the destination that nothing uses yet, for building a copy.
QString FreeSiblingPath(const QString& destination)
{
    const QString parent = ParentPath(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = ChildPath(
            parent, QStringLiteral(".vtcopy-") + Globals::IntStr(QRandomGenerator::global()->bounded(1, 1 << 30)));
        struct stat info;
        if (LStat(candidate, info) == ENOENT)
            return candidate;
    }
    return QString();
}

// Copies the bytes and permission bits of a plain file into a new file. The copy is always
// made at a fresh path that only replaces anything by rename once complete, so it is written in
// place, without the temporary file and sync of QFile::copy, which cost many times the copy
// itself in a folder of media files. A partial copy is removed.
bool CopyFile(const QString& source, const QString& destination, mode_t mode)
{
    const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    const QByteArray target = Native(destination);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    // The kernel copies the bytes itself where it can (as cp does); a file system that cannot,
    // or a copy that stops short, goes on through a buffer from where it stopped.
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied <= 0)
            break;
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer.constData() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            ok = put > 0;
            done += put;
        }
        if (!ok)
            break;
    }
    ::close(in);
    ok = ::fchmod(out, mode & 07777) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

bool CopyTree(const QString& source, const QString& destination, int level, const QString& shownName)
{
    if (level >= kNestingLimit)
        return false;
    struct stat info;
    if (LStat(source, info) != 0)
        return false;
    if (S_ISLNK(info.st_mode)) {
        // A link is copied as a link to the same target, never through it.
        QByteArray raw(PATH_MAX, '\0');
        const ssize_t length = ::readlink(Native(source).constData(), raw.data(), raw.size());
        if (length < 0)
            return false;
        raw.truncate(length);
        return ::symlink(raw.constData(), Native(destination).constData()) == 0;
    }
    if (S_ISREG(info.st_mode))
        return CopyFile(source, destination, info.st_mode);
    if (!S_ISDIR(info.st_mode))
        return false;
    if (::mkdir(Native(destination).constData(), 0777) != 0) {
        MsgBox(InvalidItemMessage(shownName, CodeFromErrno(errno)));
        return false;
    }
    QStringList names;
    if (ListChildren(source, names) != 0)
        return false;
    std::reverse(names.begin(), names.end());
    for (const QString& name : names) {
        if (!CopyTree(ChildPath(source, name), ChildPath(destination, name), level + 1, name))
            return false;
    }
    return true;
}

} // namespace

int CodeFromErrno(int error)
{
    switch (error) {
    case 0: return 0;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrDestinationMissing;
    case EACCES: case EPERM: case EROFS: return kErrAccessDenied;
    case ENOSPC: case EDQUOT: case ENOMEM: return kErrNoSpace;
    case EBUSY: case ETXTBSY: return kErrInUse;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return kErrInvalidName;
    default: return -error;
    }
}

QString AppendExtension(const QString& list, const QString& ext)
{
    return list.isEmpty() ? ext : list + u';' + ext;
}

qsizetype FindLastDotPosition(const QString& name)
{
    return name.lastIndexOf(u'.') + 1;
}

QString StartExtensionWithPeriod(const QString& ext)
{
    return ext.startsWith(u'.') ? ext : u'.' + ext;
}

QString ItemName(const QString& item)
{
    return item.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(item)).fileName();
}

QString GetBaseName(const QString& item)
{
    const QString name = ItemName(item);
    const qsizetype dot = FindLastDotPosition(name);
    return dot < 1 ? name : name.left(dot - 1);
}

QString GetExtension(const QString& item)
{
    const QString name = ItemName(item);
    const qsizetype dot = FindLastDotPosition(name);
    return dot < 1 ? QString() : name.mid(dot - 1);
}

QString NameWithNewExtension(const QString& item, const QString& ext)
{
    return GetBaseName(item) + StartExtensionWithPeriod(ext);
}

QString GetFolderItemWithExtension(const QString& item, const QString& ext)
{
    if (item.isEmpty())
        return QString();
    const QString newName = NameWithNewExtension(item, ext);
    if (ItemName(item).compare(newName, Qt::CaseInsensitive) == 0)
        return item;
    return ChildPath(ParentPath(item), newName);
}

bool ItemHasExtension(const QString& item, const QString& ext)
{
    return ItemName(item).endsWith(StartExtensionWithPeriod(ext), Qt::CaseInsensitive);
}

QString MacType(const QString& item)
{
    struct stat info;
    if (item.isEmpty() || LStat(item, info) != 0)
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("fold");
    if (S_ISREG(info.st_mode))
        return QStringLiteral("TEXT");
    return QString();
}

bool ItemIsOfType(const QString& item, const FileType& fileType, bool both)
{
    if (item.isEmpty())
        return false;
    bool extensionMatch = false;
    for (const QString& entry : fileType.Extensions.split(u';')) {
        if (ItemHasExtension(item, entry.trimmed())) {
            extensionMatch = true;
            break;
        }
    }
    const QString itemType = MacType(item);
    const bool typeMatch = !itemType.isEmpty() && itemType.compare(fileType.MacType, Qt::CaseInsensitive) == 0;
    return both ? extensionMatch && typeMatch : extensionMatch || typeMatch;
}

bool Equals(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Qt keeps a trailing "/" in an absolute path; a folder is the same with or without it.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

namespace {

// Puts the source in place of the destination: moved there when moveSource and the two share
// a file system, else copied.
bool ReplaceFolderItem(const QString& source, const QString& destination, int level, bool moveSource)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    struct stat info;
    if (LStat(source, info) != 0 || level >= kNestingLimit)
        return false;
    const QString shownName = ItemName(destination);
    // The old destination is dealt with first: one that cannot be moved out of its folder
    // cannot be replaced, whatever the copy would do.
    struct stat destinationInfo;
    const bool destinationExists = LStat(destination, destinationInfo) == 0;
    if (destinationExists && !IsWritableFolder(ParentPath(destination))) {
        MsgBox(QStringLiteral("Folder Copy Error -- Couldn't Delete Pre-Existing Folder"));
        return false;
    }
    const QString scratch = FreeSiblingPath(destination);
    if (scratch.isEmpty()) {
        MsgBox(InvalidItemMessage(shownName, kErrAccessDenied));
        return false;
    }
    const bool moved = moveSource && S_ISDIR(info.st_mode) && Rename(source, scratch) == 0;
    // A failure below gives a moved source back, and drops a copy.
    const auto discard = [&] {
        if (!moved || Rename(scratch, source) != 0)
            DeleteFolderItemIfExists(scratch, 0);
    };
    if (moved) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(Native(scratch).constData(), 0777 & ~mask);
    } else if (!CopyTree(source, scratch, level, shownName)) {
        DeleteFolderItemIfExists(scratch, 0);
        return false;
    }
    // The old destination steps aside whole, so that a failure leaves it as it was.
    QString aside;
    if (destinationExists) {
        aside = FreeSiblingPath(destination);
        if (aside.isEmpty() || Rename(destination, aside) != 0) {
            MsgBox(QStringLiteral("Folder Copy Error -- Couldn't Delete Pre-Existing Folder"));
            discard();
            return false;
        }
    }
    if (Rename(scratch, destination) != 0) {
        const int code = CodeFromErrno(errno);
        if (!aside.isEmpty())
            Rename(aside, destination);
        MsgBox(InvalidItemMessage(shownName, code));
        discard();
        return false;
    }
    // The copy is in place; an old tree that cannot be removed completely stays hidden beside it.
    if (!aside.isEmpty())
        DeleteFolderItemIfExists(aside, 0);
    return true;
}

} // namespace

bool CopyFolderItemTo(const QString& source, const QString& destination, int level)
{
    return ReplaceFolderItem(source, destination, level, false);
}

bool CopyFileToNewPath(const QString& source, const QString& destination)
{
    struct stat info;
    return LStat(source, info) == 0 && S_ISREG(info.st_mode) && CopyFile(source, destination, info.st_mode);
}

bool MoveFolderItemTo(const QString& source, const QString& destination)
{
    return ReplaceFolderItem(source, destination, 0, true);
}

int DeleteFolderItemIfExists(const QString& item, int level)
{
    if (item.isEmpty())
        return 0;
    struct stat info;
    const int statError = LStat(item, info);
    if (statError == ENOENT)
        return 0;
    if (statError != 0)
        return CodeFromErrno(statError);
    if (level >= kNestingLimit)
        return kErrTooDeep;
    const bool isFolder = S_ISDIR(info.st_mode);
    if (isFolder) {
        QStringList names;
        const int listError = ListChildren(item, names);
        if (listError != 0)
            return CodeFromErrno(listError);
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            const int code = DeleteFolderItemIfExists(ChildPath(item, *it), level + 1);
            if (code != 0)
                return code;
        }
    }
    int code = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        code = RemoveOnce(item, isFolder);
        if (code != kErrInUse)
            break;
        Globals::Delay(5);
    }
    return code;
}

void SetFileOperationHookForTesting(FileOperationHook hook)
{
    Hook() = std::move(hook);
}

QString InvalidItemMessage(const QString& name, int code)
{
    QString text = QStringLiteral("Invalid File or Folder -- ");
    if (code == kErrInvalidName)
        return text + QStringLiteral("Bad Name '") + name + u'\'';
    return text + QStringLiteral("Error # ") + Globals::IntStr(code);
}

bool IsValid(const QString& item, bool showMessage)
{
    struct stat info;
    const int error = item.isEmpty() ? ENOENT : LStat(item, info);
    if (error == 0)
        return true;
    if (showMessage)
        MsgBox(InvalidItemMessage(ItemName(item), CodeFromErrno(error)));
    return false;
}

std::unique_ptr<QFile> CreateTextFileWithCreator(const QString& item, const QString& creator)
{
    Q_UNUSED(creator);
    if (item.isEmpty())
        return nullptr;
    auto file = std::make_unique<QFile>(item);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return file;
}

bool SaveAsHighQualityJPEG(const QString& file, const QImage& picture, int quality)
{
    if (file.isEmpty() || picture.isNull())
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(qBound(0, qRound(quality * 100.0 / 1024.0), 100));
    if (!writer.write(picture)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QImage Resize(const QImage& picture, int width, int height)
{
    if (width < 1 || height < 1 || (picture.width() == width && picture.height() == height))
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace FolderItemExtensions
