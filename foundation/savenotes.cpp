#include "foundation/savenotes.h"

#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/holderrecord.h"
#include "foundation/plainfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveNotes {

namespace Ops = FolderItemExtensions::FileOperations;

namespace {

const QString kStart = QStringLiteral("save-");

int& Running()
{
    static int running = 0;
    return running;
}

QString& FolderForTesting()
{
    static QString folder;
    return folder;
}

QString Folder()
{
    if (!FolderForTesting().isEmpty())
        return FolderForTesting();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/veltrane-saves");
}

const QString kBesideFolder = QStringLiteral("beside");
// Far more than any note holds: a destination of the longest path, percent-encoded.
constexpr qint64 kNoteLimit = 1 << 20;

// A field's value, only from a line that ends: one cut short names nothing.
QByteArray Field(const QByteArray& note, const QByteArray& key)
{
    const QList<QByteArray> lines = note.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith(QByteArray(key + ' ')))
            return lines[i].mid(key.size() + 1);
    }
    return QByteArray();
}

// A file of the notes folder, read whole; "" where it is no plain file of its own (a link, a pipe).
QByteArray ReadNoteFile(const QString& path)
{
    struct stat info;
    if (Ops::LStat(path, info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    const std::unique_ptr<QFile> file = PlainFile::OpenForReading(path, kNoteLimit, refusal);
    return file ? file->readAll() : QByteArray();
}

// Kept in a folder of their own, apart from the notes.
QString BesidePath(const QString& note)
{
    return Ops::ChildPath(Ops::ChildPath(Ops::ParentPath(note), kBesideFolder), FolderItemExtensions::ItemName(note));
}

QString LackingPath(const QString& note)
{
    return BesidePath(note) + QStringLiteral(".lacking");
}

qint64 DeviceOf(const QString& folder)
{
    struct stat info;
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 ? qint64(info.st_dev) : -1;
}

// Writes the note of a save of destination: its path, or "" where it could not be written.
QString WriteNote(const QString& destination)
{
    const QString folder = Folder();
    if (folder.isEmpty() || Ops::MakeFolderPath(folder, 0700) != 0)
        return QString();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Written whole under its name, or not at all.
    const QString path = folder + u'/' + HolderRecord::MarkedName(kStart);
    QSaveFile file(path);
    if (!Ops::OpenSaveFile(file))
        return QString();
    file.write("destination " + QFile::encodeName(destination).toPercentEncoding() + "\nfolder-device "
               + QByteArray::number(DeviceOf(Ops::ParentPath(destination))) + '\n' + HolderRecord::Own(false));
    return FileFlush::Commit(file) == 0 ? path : QString();
}

} // namespace

// Counted in flight only once written (or given up): a note whose writing throws is no save.
Note::Note(const QString& destination)
    : mPath(WriteNote(destination))
{
    ++Running();
}

Note::~Note()
{
    --Running();
    if (!mPath.isEmpty())
        Ops::RemoveInCleanUp(mPath, false);
}

QList<CutShort> LeftByGoneCopies()
{
    const QString folder = Folder();
    QList<CutShort> found;
    if (folder.isEmpty())
        return found;
    for (const QString& name : QDir(folder).entryList({kStart + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString path = folder + u'/' + name;
        const QByteArray note = ReadNoteFile(path);
        const QString destination = QFile::decodeName(QByteArray::fromPercentEncoding(Field(note, "destination")));
        bool known = false;
        const qint64 device = Field(note, "folder-device").toLongLong(&known);
        // A note cut short names its maker in its name.
        if (HolderRecord::Whole(note) ? HolderRecord::ProvesGone(note)
                                      : HolderRecord::MarkProvesGone(HolderRecord::MarkIn(name, kStart)))
            found.append({path, destination, known ? device : -1});
    }
    return found;
}

int InFlight()
{
    return Running();
}

void Forget(const QString& note)
{
    Ops::RemoveOnce(note, false);
    Ops::RemoveOnce(BesidePath(note), false);
    Ops::RemoveOnce(LackingPath(note), false);
}

bool FolderGone(const CutShort& cutShort, const QString& folder)
{
    if (cutShort.device < 0)
        return false;
    // The nearest folder above it that is there.
    QString above = folder;
    struct stat info;
    while (::stat(QFile::encodeName(above).constData(), &info) != 0) {
        if (errno != ENOENT || above == Ops::ParentPath(above))
            return false;
        above = Ops::ParentPath(above);
    }
    return above != folder && qint64(info.st_dev) == cutShort.device;
}

bool NamesBeside(const QString& note, QStringList& names)
{
    const QByteArray text = ReadNoteFile(BesidePath(note));
    // Written whole, ended by its mark, or not at all.
    if (!text.endsWith("end\n"))
        return false;
    names.clear();
    for (const QByteArray& line : text.chopped(4).split('\n')) {
        if (!line.isEmpty())
            names.append(QFile::decodeName(QByteArray::fromPercentEncoding(line)));
    }
    return true;
}

void NoteNamesBeside(const QString& note, const QStringList& names)
{
    QByteArray text;
    for (const QString& name : names)
        text += QFile::encodeName(name).toPercentEncoding() + '\n';
    const QString path = BesidePath(note);
    QSaveFile file(path);
    if (Ops::MakeFolderPath(Ops::ParentPath(path), 0700) != 0 || !Ops::OpenSaveFile(file))
        return;
    file.write(text + "end\n");
    FileFlush::Commit(file);
}

void NoteLacking(const QString& note, const QString& name, const QStringList& lacking)
{
    QByteArray line = QFile::encodeName(name).toPercentEncoding();
    for (const QString& file : lacking)
        line += ' ' + QFile::encodeName(file).toPercentEncoding();
    line += '\n';
    const QString path = LackingPath(note);
    const QString folder = Ops::ParentPath(path);
    if (Ops::MakeFolderPath(folder, 0700) != 0)
        return;
    // Appended, so that a line cut short names nothing and the last line of a name holds.
    const int fd = Ops::OpenNew(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600, false);
    if (fd < 0)
        return;
    if (::write(fd, line.constData(), size_t(line.size())) == line.size() && FileFlush::Descriptor(fd) == 0)
        FileFlush::Folder(folder);
    ::close(fd);
}

QStringList Lacking(const QString& note, const QString& name)
{
    const QByteArray key = QFile::encodeName(name).toPercentEncoding();
    QStringList lacking;
    const QList<QByteArray> lines = ReadNoteFile(LackingPath(note)).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QList<QByteArray> fields = lines[i].split(' ');
        if (fields.takeFirst() != key)
            continue;
        lacking.clear();
        for (const QByteArray& file : std::as_const(fields))
            lacking.append(QFile::decodeName(QByteArray::fromPercentEncoding(file)));
    }
    return lacking;
}

void SetFolderForTesting(const QString& folder)
{
    FolderForTesting() = folder;
}

} // namespace SaveNotes
