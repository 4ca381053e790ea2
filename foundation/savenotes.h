#pragma once

#include <QList>
#include <QString>

// The program's own note of the saves in flight, in the user's configuration folder: each save
// notes its destination before it makes anything beside it, and forgets it when it ends. A note
// that a copy of the program left when it died names a folder where that save was cut short, for
// the next start to settle, wherever the folder is and whatever else is in it.
namespace SaveNotes {

// The note of one save, from its start to its end. A note that cannot be written costs the save
// nothing: the next open or save of a package in that folder settles what it leaves.
class Note
{
public:
    explicit Note(const QString& destination);
    ~Note();
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

private:
    QString mPath;
};

// How many saves of this process are in flight.
int InFlight();

// A note left by a save of a copy of this computer that provably runs no more. A note whose
// destination was cut short names none.
struct CutShort
{
    QString note;
    QString destination;
    // The disk that held the destination's folder when the save began; -1 where unknown.
    qint64 device = -1;
};
QList<CutShort> LeftByGoneCopies();
// Forgets the note, with the names noted beside its destination.
void Forget(const QString& note);

// Whether the folder is gone for good: not there, while the disk that held it is (the teacher
// deleted it), not merely a disk that is not there now (a stick not plugged in).
bool FolderGone(const CutShort& cutShort, const QString& folder);

// The names beside a note's destination before its settling moved anything there, so that what
// a settling cut short put there is still told; false where none were noted.
bool NamesBeside(const QString& note, QStringList& names);
void NoteNamesBeside(const QString& note, const QStringList& names);

// What the version that a note's settling puts beside its destination under the name lacks (paths
// inside it; none where it is whole), noted and flushed before it moves there, so that a start that
// tells it after one cut short tells it as the first box would have.
void NoteLacking(const QString& note, const QString& name, const QStringList& lacking);
QStringList Lacking(const QString& note, const QString& name);

// The folder of the notes (in the user's configuration folder unless set); "" restores it. For tests.
void SetFolderForTesting(const QString& folder);

} // namespace SaveNotes
