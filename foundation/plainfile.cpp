#include "foundation/plainfile.h"

#include "foundation/filefailure.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace PlainFile {

namespace {

Refusal Judge(const struct stat& info, qint64 maxSize)
{
    if (!S_ISREG(info.st_mode))
        return Refusal::NotAPlainFile;
    return info.st_size > maxSize ? Refusal::TooLarge : Refusal::None;
}

} // namespace

std::unique_ptr<QFile> OpenForReading(const QString& path, qint64 maxSize, Refusal& refusal, int* error)
{
    int unused = 0;
    int& cause = error ? *error : unused;
    cause = ENOENT;
    refusal = Refusal::CannotOpen;
    if (path.isEmpty())
        return nullptr;
    const QByteArray native = QFile::encodeName(path);
    // Judged before it is opened, since opening a device can act on it; links are followed, as
    // the open does.
    struct stat info;
    if (::stat(native.constData(), &info) != 0) {
        cause = errno;
        return nullptr;
    }
    cause = 0;
    if ((refusal = Judge(info, maxSize)) != Refusal::None)
        return nullptr;
    // Opened without waiting, should it have been swapped for a pipe since, and judged again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        cause = errno;
        refusal = Refusal::CannotOpen;
        return nullptr;
    }
    refusal = ::fstat(fd, &info) == 0 ? Judge(info, maxSize) : Refusal::CannotOpen;
    auto file = std::make_unique<QFile>(path);
    if (refusal == Refusal::None && file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file;
    ::close(fd);
    if (refusal == Refusal::None || refusal == Refusal::CannotOpen) {
        refusal = Refusal::CannotOpen;
        cause = EIO;
    }
    return nullptr;
}

QString NotAPlainFileKinds()
{
    return QStringLiteral("a folder, a device, a pipe or a socket");
}

QString WhyCannotRead(const QString& path)
{
    Refusal refusal = Refusal::None;
    int error = 0;
    if (OpenForReading(path, std::numeric_limits<qint64>::max(), refusal, &error))
        return QString();
    if (refusal == Refusal::NotAPlainFile)
        return u"the file \""_s + QDir::toNativeSeparators(path) + u"\" is not a file but "_s + NotAPlainFileKinds();
    FileFailure unread;
    unread.RecordReading(error, path);
    return unread.Describe();
}

} // namespace PlainFile
