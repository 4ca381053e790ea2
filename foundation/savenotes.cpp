#include "foundation/savenotes.h"

#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/holderrecord.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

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

QByteArray Field(const QByteArray& note, const QByteArray& key)
{
    for (const QByteArray& line : note.split('\n')) {
        if (line.startsWith(QByteArray(key + ' ')))
            return line.mid(key.size() + 1);
    }
    return QByteArray();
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
    file.write("destination " + QFile::encodeName(destination).toPercentEncoding() + '\n' + HolderRecord::Own(false));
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
    for (const QString& name : QDir(folder).entryList({kStart + u'*'}, QDir::Files | QDir::Hidden)) {
        const QString path = folder + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray note = file.read(8192);
        const QString destination = QFile::decodeName(QByteArray::fromPercentEncoding(Field(note, "destination")));
        // A note cut short names its maker in its name.
        if (HolderRecord::Whole(note) ? HolderRecord::ProvesGone(note)
                                      : HolderRecord::MarkProvesGone(HolderRecord::MarkIn(name, kStart)))
            found.append({path, destination});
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
}

void SetFolderForTesting(const QString& folder)
{
    FolderForTesting() = folder;
}

} // namespace SaveNotes
