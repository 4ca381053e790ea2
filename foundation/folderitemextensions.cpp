#include "foundation/folderitemextensions.h"

#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/filetype.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

int CodeFromErrno(int error)
{
    switch (error) {
    case 0: return 0;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrDestinationMissing;
    case EACCES: case EPERM: case EROFS: return kErrAccessDenied;
    case ENOSPC: case EDQUOT: case ENOMEM: return kErrNoSpace;
    case EBUSY: case ETXTBSY: case EWOULDBLOCK: return kErrInUse;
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

namespace {

// A file that records why a write to it failed. Opened on a descriptor, QFile forgets its name.
class CheckedFile final : public QFile
{
public:
    CheckedFile(const QString& path, FileFailure* failure) : mPath(path), mFailure(failure) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (FailedByHook(FileOperation::Write, mPath)) {
            Record(errno);
            return -1;
        }
        const qint64 written = QFile::writeData(data, length);
        if (written < length)
            Record(written < 0 && error() != QFileDevice::ResourceError ? errno : ENOSPC);
        return written;
    }

private:
    void Record(int error)
    {
        if (mFailure)
            mFailure->Record(error, ParentPath(mPath));
    }

    QString mPath;
    FileFailure* mFailure;
};

} // namespace

std::unique_ptr<QFile> CreateTextFileWithCreator(const QString& item, const QString& creator, FileFailure* failure)
{
    Q_UNUSED(creator);
    if (item.isEmpty())
        return nullptr;
    // Opened here rather than by QFile, which keeps no errno to tell the user.
    const int fd = OpenNew(item, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (failure)
            failure->Record(errno, ParentPath(item));
        return nullptr;
    }
    auto file = std::make_unique<CheckedFile>(item, failure);
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (failure)
            failure->Record(EIO, ParentPath(item));
        return nullptr;
    }
    return file;
}

std::unique_ptr<QFile> OpenFileForReading(const QString& file, FileFailure& failure)
{
    if (FailedByHook(FileOperation::Read, file)) {
        failure.RecordReading(errno, file);
        return nullptr;
    }
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    int error = 0;
    std::unique_ptr<QFile> opened =
        PlainFile::OpenForReading(file, std::numeric_limits<qint64>::max(), refusal, &error);
    if (!opened)
        failure.RecordReading(refusal == PlainFile::Refusal::NotAPlainFile ? EINVAL : error, file);
    return opened;
}

bool SaveAsHighQualityJPEG(const QString& file, const QImage& picture, int quality, FileFailure* failure)
{
    if (file.isEmpty() || picture.isNull())
        return false;
    QSaveFile out(file);
    int error = FileFlush::Open(out);
    if (error == 0) {
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(qBound(0, qRound(quality * 100.0 / 1024.0), 100));
        if (writer.write(picture)) {
            error = FileFlush::Commit(out);
        } else {
            // The writer keeps no errno: a full disk is the one cause it tells apart.
            error = out.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
            out.cancelWriting();
        }
    }
    if (error != 0 && failure)
        failure->Record(error, ParentPath(file));
    return error == 0;
}

QImage Resize(const QImage& picture, int width, int height)
{
    if (width < 1 || height < 1 || (picture.width() == width && picture.height() == height))
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace FolderItemExtensions