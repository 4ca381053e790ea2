#include "foundation/tempfolders.h"

#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "foundation/holderrecord.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace Globals {

namespace {

const QString kSessionPrefix = QStringLiteral("run-");

bool gShowFallbackMessage = true;
QString gPrimaryParentOverride;
QString gFallbackOverride;

// A temporary folder of this process, held locked while it runs.
struct Session
{
    QString root;
    QString folder;
    FolderLock lock;
};

std::vector<Session>& Sessions()
{
    static std::vector<Session> sessions;
    return sessions;
}

bool IsFolder(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString Described(int error, const QString& folder)
{
    FileFailure failure;
    failure.Record(error, folder);
    return failure.Describe();
}

// Why a folder cannot be used, in words, recorded with its cause.
QString Unusable(FileFailure& failure, int error, const QString& folder, const QString& words = QString())
{
    failure.Record(error, folder);
    return words.isEmpty() ? Described(error, folder) : FileFailure::Quoted(folder) + words;
}

// Makes the folder (mode 0700) when missing; "" when it is a real folder (not a link) owned by
// this user that nobody else can enter, otherwise why it cannot be used, in words.
QString MakePrivateFolder(const QString& path, FileFailure& failure)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return Unusable(failure, errno, QFileInfo(path).absolutePath());
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return Unusable(failure, errno, path);
    if (S_ISLNK(info.st_mode))
        return Unusable(failure, ELOOP, path, QStringLiteral(" is a symbolic link, not a folder"));
    if (S_ISREG(info.st_mode))
        return Unusable(failure, ENOTDIR, path, QStringLiteral(" is a file, not a folder"));
    if (!S_ISDIR(info.st_mode))
        return Unusable(failure, ENOTDIR, path, QStringLiteral(" is not a folder"));
    if (info.st_uid != ::getuid())
        return Unusable(failure, EACCES, path, QStringLiteral(" belongs to another user"));
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return Unusable(failure, errno, path);
    return QString();
}

// "" when the system's temporary folder does not exist: Qt then answers "" for it, which
// would put the root at the top of the file system.
QString PrimaryRoot()
{
    const QString parent = gPrimaryParentOverride.isEmpty() ? QDir::tempPath() : gPrimaryParentOverride;
    return parent.isEmpty() ? QString() : parent + QStringLiteral("/veltrane-") + IntStr(::getuid());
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

// Everything inside the folder, then the folder. Each child counts as a top item, so that a
// scratch folder inside is deleted as deep as when its owner deletes it.
void DeleteTemporaryFolder(const QString& folder)
{
    const QStringList children =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& child : children)
        FolderItemExtensions::DeleteFolderItemIfExists(folder + u'/' + child, 0);
    FolderItemExtensions::DeleteFolderItemIfExists(folder, 0);
}

// This process's folder inside the root, made and held when there is none yet or it has gone
// (where the disk refuses to lock it, it is held by its record); "" when it cannot be, with
// whyNot saying why and the failure its cause.
QString SessionFolderIn(const QString& root, QString& whyNot, FileFailure& failure)
{
    for (Session& session : Sessions()) {
        if (session.root != root)
            continue;
        if (IsFolder(session.folder))
            return session.folder;
        session = std::move(Sessions().back());
        Sessions().pop_back();
        break;
    }
    QByteArray path = QFile::encodeName(root + u'/' + kSessionPrefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(path.data())) {
        whyNot = Unusable(failure, errno, root);
        return QString();
    }
    const QString folder = QFile::decodeName(path);
    FolderLock lock;
    if (!lock.TryHold(folder, FolderLock::Unrecorded::Free)) {
        const int error = errno;
        whyNot = Unusable(failure, error, folder, QStringLiteral(" could not be locked: ") + FileFailure::Cause(error));
        ::rmdir(path.constData());
        return QString();
    }
    Sessions().push_back({root, folder, std::move(lock)});
    return folder;
}

bool IsOwnSession(const QString& folder)
{
    for (const Session& session : Sessions()) {
        if (session.folder == folder)
            return true;
    }
    return false;
}

// A process makes its folder and only then holds it and writes its record: a folder without a
// whole record may be one whose process is still starting while it is young (an hour either way,
// for clocks set wrong), and only an older one is taken for a leftover.
bool MayBeStarting(const QString& folder)
{
    struct stat info;
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    const qint64 age = QDateTime::currentSecsSinceEpoch() - qint64(info.st_mtim.tv_sec);
    if (std::abs(age) >= 3600)
        return false;
    const int fd = ::open(QFile::encodeName(folder + u'/' + FolderLock::RecordName()).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool recorded = fd >= 0 && HolderRecord::Whole(HolderRecord::ReadFrom(fd));
    if (fd >= 0)
        ::close(fd);
    return !recorded;
}

void RemoveLeftoversIn(const QString& root)
{
    struct stat info;
    if (root.isEmpty() || ::lstat(QFile::encodeName(root).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        return;
    const QStringList names = QDir(root).entryList({kSessionPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folder = root + u'/' + name;
        if (IsOwnSession(folder) || MayBeStarting(folder))
            continue;
        // One whose lock is refused is left unless its record proves its process gone: a process
        // may have made it and not yet written the record.
        FolderLock lock;
        if (lock.TryHold(folder, FolderLock::Unrecorded::Held))
            DeleteTemporaryFolder(folder);
    }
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

namespace {

// The temporary folder inside the fallback root, as FallBackTemporaryFolder; failure says why
// there is none.
QString FallBack(const QString& whyNotPrimary, FileFailure& failure)
{
    if (gShowFallbackMessage) {
        MsgBox(QStringLiteral("Please Note: Veltrane had to use a fallback location for its temporary files because ")
               + whyNotPrimary + QStringLiteral(".\n\n")
               + QStringLiteral("This can sometimes result in minor problems with previewing quizzes.  ")
               + QStringLiteral("You should be able to fix this problem by restarting your computer."));
    }
    gShowFallbackMessage = false;
    const QString root = FallbackRoot();
    if (root.isEmpty()) {
        failure.Record(ENOENT, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        return QString();
    }
    FileFailure fallbackFailure;
    QString whyNot = MakePrivateFolder(root, fallbackFailure);
    const QString folder = whyNot.isEmpty() ? SessionFolderIn(root, whyNot, fallbackFailure) : QString();
    if (folder.isEmpty())
        failure = fallbackFailure;
    return folder;
}

// This process's temporary folder, as TemporaryFolderHack; failure says why there is none.
QString TemporaryFolder(FileFailure& failure)
{
    const QString root = PrimaryRoot();
    // Qt gives no temporary folder when the one the system names does not exist.
    if (root.isEmpty()) {
        const QString named = qEnvironmentVariable("TMPDIR");
        return FallBack(Described(ENOENT, named.isEmpty() ? QStringLiteral("/tmp") : named), failure);
    }
    FileFailure primaryFailure;
    QString whyNot = MakePrivateFolder(root, primaryFailure);
    if (whyNot.isEmpty()) {
        const QString folder = SessionFolderIn(root, whyNot, primaryFailure);
        if (!folder.isEmpty())
            return folder;
    }
    return FallBack(whyNot, failure);
}

} // namespace

QString FallBackTemporaryFolder(const QString& whyNotPrimary)
{
    FileFailure failure;
    return FallBack(whyNotPrimary, failure);
}

QString TemporaryFolderHack()
{
    FileFailure failure;
    return TemporaryFolder(failure);
}

QString MakeTempSubFolder(FileFailure& failure)
{
    const QString folder = TemporaryFolder(failure);
    if (folder.isEmpty())
        return QString();
    // Bounded, so that a full or broken folder cannot keep us here.
    int error = EEXIST;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString candidate = folder + QStringLiteral("/VeltraneTemp") + IntStr(DrawNumber());
        error = FolderItemExtensions::FileOperations::MakeFolder(candidate, 0700);
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            break;
    }
    failure.Record(error, folder);
    return QString();
}

QString GetTemporaryFolderItemHack()
{
    const QString folder = TemporaryFolderHack();
    if (folder.isEmpty())
        return QString();
    for (int attempt = 0; attempt < 101; ++attempt) {
        const QString candidate = folder + QStringLiteral("/temp") + IntStr(DrawNumber());
        struct stat info;
        if (::lstat(QFile::encodeName(candidate).constData(), &info) != 0 && errno == ENOENT)
            return candidate;
    }
    return QString();
}

QStringList TemporaryRoots()
{
    QStringList roots;
    if (const QString primary = PrimaryRoot(); !primary.isEmpty())
        roots.append(primary);
    if (const QString fallback = FallbackRoot(); !fallback.isEmpty())
        roots.append(fallback);
    return roots;
}

void RemoveLeftoverTemporaryFolders()
{
    RemoveLeftoversIn(PrimaryRoot());
    RemoveLeftoversIn(FallbackRoot());
}

void RemoveOwnTemporaryFolders()
{
    for (const Session& session : Sessions())
        DeleteTemporaryFolder(session.folder);
    Sessions().clear();
}

void SetTemporaryLocationsForTesting(const QString& primaryParent, const QString& fallback)
{
    Sessions().clear();
    gPrimaryParentOverride = primaryParent;
    gFallbackOverride = fallback;
}

void ResetFallbackMessageForTesting()
{
    gShowFallbackMessage = true;
}

} // namespace Globals
