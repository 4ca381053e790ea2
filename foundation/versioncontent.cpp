#include "foundation/versioncontent.h"

#include "foundation/fileoperations.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderstate.h"
#include "foundation/plainfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <limits>
#include <unistd.h>

namespace VersionContent {

namespace {

namespace Ops = FolderItemExtensions::FileOperations;

constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

// Adds the item (named relative to the top item) and everything inside it; 0, or the errno of
// what cannot be read.
int Add(QCryptographicHash& hash, const QString& path, const QString& name, int level)
{
    struct stat info;
    if (const int error = Ops::LStat(path, info); error != 0)
        return error;
    if (level > FolderItemExtensions::kNestingLimit)
        return ELOOP;
    const QByteArray kind = S_ISDIR(info.st_mode)   ? "d"
                            : S_ISREG(info.st_mode) ? "f"
                            : S_ISLNK(info.st_mode) ? "l"
                                                    : "o";
    hash.addData(QByteArray(Ops::Native(name) + '\0' + kind + '\0'));
    // A folder's size, and the path a link's target resolves to, change with the disk and the
    // place: only what the link says and a file's bytes count.
    if (S_ISLNK(info.st_mode)) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(Ops::Native(path).constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return errno;
        target.truncate(length);
        hash.addData(QByteArray(target + '\0'));
        return 0;
    }
    if (S_ISREG(info.st_mode)) {
        hash.addData(QByteArray(QByteArray::number(qint64(info.st_size)) + '\0'));
        if (Ops::FailedByHook(FolderItemExtensions::FileOperation::Read, path))
            return errno;
        PlainFile::Refusal refusal = PlainFile::Refusal::None;
        int error = 0;
        const std::unique_ptr<QFile> file = PlainFile::OpenForReading(path, kAnySize, refusal, &error);
        if (!file)
            return error != 0 ? error : EIO;
        return hash.addData(file.get()) ? 0 : EIO;
    }
    if (!S_ISDIR(info.st_mode))
        return 0;
    QStringList names;
    if (const int error = Ops::ListChildren(path, names); error != 0)
        return error;
    for (const QString& child : names) {
        if (const int error = Add(hash, Ops::ChildPath(path, child), name + u'/' + child, level + 1); error != 0)
            return error;
    }
    return 0;
}

// Digests remembered by the state of the item they were made of; a few, for the packages saved lately.
struct Remembered
{
    QMutex mutex;
    QList<std::pair<QByteArray, QByteArray>> digests; // (state, content), the latest last
};

Remembered& Memory()
{
    static Remembered memory;
    return memory;
}

std::function<Quiz(const QString&)>& Reading()
{
    static std::function<Quiz(const QString&)> reading;
    return reading;
}

bool IsHexadecimal(QFile& file)
{
    const QByteArray text = file.readAll().trimmed();
    const auto hexadecimal = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), hexadecimal);
}

// Whether the folder holds the enciphered quiz data of a web quiz: a plain file "quiz" and an
// extension of hexadecimal digits only. Other items so named (a folder, a pipe) are passed over.
bool HoldsWebQuizData(const QString& folder, const QStringList& names)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        if (!name.startsWith(u"quiz."))
            return false;
        PlainFile::Refusal refusal = PlainFile::Refusal::None;
        const std::unique_ptr<QFile> file = PlainFile::OpenForReading(Ops::ChildPath(folder, name), kAnySize, refusal);
        return file && IsHexadecimal(*file);
    });
}

} // namespace

Digested Digest(const QString& item)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const int error = Add(hash, item, QString(), 0);
    return error == 0 ? Digested{hash.result().toHex(), 0} : Digested{{}, error};
}

Digested Digest(const QString& item, const FolderState& state)
{
    if (!state.Unread().Failed()) {
        const QByteArray key = state.Digest();
        Remembered& memory = Memory();
        const QMutexLocker locker(&memory.mutex);
        for (const auto& [remembered, content] : std::as_const(memory.digests)) {
            if (remembered == key)
                return {content, 0};
        }
    }
    return Digest(item);
}

void Remember(const FolderState& state, const QByteArray& content)
{
    if (content.isEmpty() || !state.Exists() || state.Unread().Failed())
        return;
    Remembered& memory = Memory();
    const QMutexLocker locker(&memory.mutex);
    memory.digests.append({state.Digest(), content});
    if (memory.digests.size() > 16)
        memory.digests.removeFirst();
}

void SetQuizReading(std::function<Quiz(const QString& folder)> reading)
{
    Reading() = std::move(reading);
}

bool MayHoldQuiz(const QString& item)
{
    struct stat info;
    if (Ops::LStat(item, info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    QStringList names;
    if (Ops::ListChildren(item, names) != 0)
        return true;
    if (HoldsWebQuizData(item, names))
        return true;
    return !Reading() || Reading()(item) != Quiz::None;
}

bool HoldsDamagedQuiz(const QString& item)
{
    return Reading() && Reading()(item) == Quiz::Damaged;
}

QString QuizFile(const QString& folder)
{
    for (const QString& name : {QStringLiteral("quiz.vtd"), QStringLiteral("quiz.xml")}) {
        const QString child = QDir(folder).filePath(name);
        if (QFileInfo::exists(child) || QFileInfo(child).isSymLink())
            return child;
    }
    return {};
}

bool IsWebQuiz(const QString& item)
{
    QStringList names;
    if (Ops::ListChildren(item, names) != 0 || !names.contains(u"index.html"))
        return false;
    return HoldsWebQuizData(item, names);
}

} // namespace VersionContent
