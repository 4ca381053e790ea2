#include "foundation/tempfolders.h"

#include "foundation/globals.h"
#include "foundation/msgbox.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Globals {

namespace {

bool gShowFallbackMessage = true;
QString gPrimaryParentOverride;
QString gFallbackOverride;

// Makes the folder (mode 0700) when missing; true when it is a real folder (not a link)
// owned by this user that nobody else can enter.
bool EnsurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

QString PrimaryRoot()
{
    const QString parent = gPrimaryParentOverride.isEmpty() ? QDir::tempPath() : gPrimaryParentOverride;
    return parent + QStringLiteral("/veltrane-") + IntStr(::getuid());
}

QString FallbackRoot()
{
    if (!gFallbackOverride.isEmpty())
        return gFallbackOverride;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QString();
    QDir().mkpath(cache);
    return cache + QStringLiteral("/veltrane-temp");
}

int DrawNumber()
{
    return QRandomGenerator::global()->bounded(1, 65537);
}

} // namespace

int PermissionsAsInteger(QFileDevice::Permissions permissions)
{
    auto digit = [&](QFileDevice::Permission read, QFileDevice::Permission write, QFileDevice::Permission exec) {
        return (permissions.testFlag(read) ? 4 : 0) + (permissions.testFlag(write) ? 2 : 0)
            + (permissions.testFlag(exec) ? 1 : 0);
    };
    return digit(QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner) * 64
        + digit(QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup) * 8
        + digit(QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther);
}

QString FallBackTemporaryFolder()
{
    if (gShowFallbackMessage) {
        MsgBox(QStringLiteral("Please Note: Veltrane had to use a fallback location for its temporary files because "
                              "the primary location was locked.")
               + QStringLiteral("\n\n")
               + QStringLiteral("This can sometimes result in minor problems with previewing quizzes.  ")
               + QStringLiteral("You should be able to fix this problem by restarting your computer."));
    }
    gShowFallbackMessage = false;
    const QString root = FallbackRoot();
    return !root.isEmpty() && EnsurePrivateFolder(root) ? root : QString();
}

QString TemporaryFolderHack()
{
    const QString root = PrimaryRoot();
    if (EnsurePrivateFolder(root))
        return root;
    return FallBackTemporaryFolder();
}

QString CreateTempSubFolder()
{
    const QString root = TemporaryFolderHack();
    if (!root.isEmpty()) {
        // Bounded, so that a full or broken root cannot keep us here.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const QString candidate = root + QStringLiteral("/VeltraneTemp") + IntStr(DrawNumber());
            if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
                return candidate;
            if (errno != EEXIST)
                break;
        }
    }
    MsgBox(QStringLiteral("Couldn't create scratch folder"));
    return QString();
}

QString GetTemporaryFolderItemHack()
{
    const QString root = TemporaryFolderHack();
    if (root.isEmpty())
        return QString();
    for (int attempt = 0; attempt < 101; ++attempt) {
        const QString candidate = root + QStringLiteral("/temp") + IntStr(DrawNumber());
        struct stat info;
        if (::lstat(QFile::encodeName(candidate).constData(), &info) != 0 && errno == ENOENT)
            return candidate;
    }
    return QString();
}

void SetTemporaryLocationsForTesting(const QString& primaryParent, const QString& fallback)
{
    gPrimaryParentOverride = primaryParent;
    gFallbackOverride = fallback;
}

void ResetFallbackMessageForTesting()
{
    gShowFallbackMessage = true;
}

} // namespace Globals
