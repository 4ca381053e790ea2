#include "foundation/versioncontent.h"

#include "foundation/fileoperations.h"
#include "foundation/folderitemextensions.h"
#include "foundation/plainfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <limits>

namespace VersionContent {

namespace {

namespace Ops = FolderItemExtensions::FileOperations;

constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

// Adds the item (named relative to the top item) and everything inside it; false when something
// cannot be read.
bool Add(QCryptographicHash& hash, const QString& path, const QString& name, int level)
{
    struct stat info;
    if (Ops::LStat(path, info) != 0 || level > FolderItemExtensions::kNestingLimit)
        return false;
    const QByteArray kind = S_ISDIR(info.st_mode)   ? "d"
                            : S_ISREG(info.st_mode) ? "f"
                            : S_ISLNK(info.st_mode) ? "l"
                                                    : "o";
    hash.addData(QByteArray(Ops::Native(name) + '\0' + kind + '\0' + QByteArray::number(qint64(info.st_size)) + '\0'));
    if (S_ISLNK(info.st_mode)) {
        hash.addData(QFile::encodeName(QFile::symLinkTarget(path)));
        return true;
    }
    if (S_ISREG(info.st_mode)) {
        PlainFile::Refusal refusal = PlainFile::Refusal::None;
        const std::unique_ptr<QFile> file = PlainFile::OpenForReading(path, kAnySize, refusal);
        return file && hash.addData(file.get());
    }
    if (!S_ISDIR(info.st_mode))
        return true;
    QStringList names;
    if (Ops::ListChildren(path, names) != 0)
        return false;
    for (const QString& child : names) {
        if (!Add(hash, Ops::ChildPath(path, child), name + u'/' + child, level + 1))
            return false;
    }
    return true;
}

// Whether the file is an XML document whose root element is closed at its end: one cut off
// while it was written is not. What the document holds between is the reader's business.
bool IsWholeXml(QFile& file)
{
    QXmlStreamReader reader(&file);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (!reader.isStartElement())
        return false;
    const QByteArray end = "</" + reader.qualifiedName().toUtf8() + '>';
    const qint64 tail = std::max<qint64>(0, file.size() - 4096);
    return file.seek(tail) && file.read(4096).trimmed().endsWith(end);
}

bool IsHexadecimal(QFile& file)
{
    const QByteArray text = file.readAll().trimmed();
    const auto hexadecimal = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), hexadecimal);
}

} // namespace

QByteArray Digest(const QString& item)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return Add(hash, item, QString(), 0) ? hash.result().toHex() : QByteArray();
}

bool MayHoldQuiz(const QString& item)
{
    struct stat info;
    if (Ops::LStat(item, info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    QStringList names;
    if (Ops::ListChildren(item, names) != 0)
        return true;
    for (const QString& name : names) {
        if (!name.startsWith(u"quiz."))
            continue;
        const QString path = Ops::ChildPath(item, name);
        PlainFile::Refusal refusal = PlainFile::Refusal::None;
        const std::unique_ptr<QFile> file = PlainFile::OpenForReading(path, kAnySize, refusal);
        if (!file)
            return refusal == PlainFile::Refusal::CannotOpen;
        if (IsWholeXml(*file) || (file->seek(0) && IsHexadecimal(*file)))
            return true;
    }
    return false;
}

} // namespace VersionContent
