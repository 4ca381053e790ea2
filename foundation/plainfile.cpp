#include "foundation/plainfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlainFile {

namespace {

Refusal Judge(const struct stat& info, qint64 maxSize)
{
    if (!S_ISREG(info.st_mode))
        return Refusal::NotAPlainFile;
    return info.st_size > maxSize ? Refusal::TooLarge : Refusal::None;
}

} // namespace

std::unique_ptr<QFile> OpenForReading(const QString& path, qint64 maxSize, Refusal& refusal)
{
    refusal = Refusal::CannotOpen;
    if (path.isEmpty())
        return nullptr;
    const QByteArray native = QFile::encodeName(path);
    // Judged before it is opened, since opening a device can act on it; links are followed, as
    // the open does.
    struct stat info;
    if (::stat(native.constData(), &info) != 0)
        return nullptr;
    if ((refusal = Judge(info, maxSize)) != Refusal::None)
        return nullptr;
    // Opened without waiting, should it have been swapped for a pipe since, and judged again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refusal = Refusal::CannotOpen;
        return nullptr;
    }
    refusal = ::fstat(fd, &info) == 0 ? Judge(info, maxSize) : Refusal::CannotOpen;
    auto file = std::make_unique<QFile>(path);
    if (refusal == Refusal::None && file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file;
    ::close(fd);
    if (refusal == Refusal::None)
        refusal = Refusal::CannotOpen;
    return nullptr;
}

QString NotAPlainFileKinds()
{
    return QStringLiteral("a folder, a device, a pipe or a socket");
}

} // namespace PlainFile
