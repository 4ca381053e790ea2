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

// A note left by a save of a copy of this computer that provably runs no more.
struct CutShort
{
    QString note;
    QString destination;
};
QList<CutShort> LeftByGoneCopies();
void Forget(const QString& note);

// The folder of the notes (in the user's configuration folder unless set); "" restores it. For tests.
void SetFolderForTesting(const QString& folder);

} // namespace SaveNotes
