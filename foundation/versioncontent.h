#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class FolderState;

// What a version of a package (or of any item a replace put in place) holds, read from its
// bytes: the same wherever the version is copied or moved, on whatever disk, so that a record of
// it still names it after `cp -a`, a move or a disk mounted again.
namespace VersionContent {

// A short text that is the same for two items exactly when they hold the same names, kinds and
// bytes; or, where any of it cannot be read, the errno, and no text (which proves nothing).
struct Digested
{
    QByteArray content;
    int error = 0;
    bool Made() const { return error == 0; }
};
Digested Digest(const QString& item);
// The same for an item found in the state given (FolderState::Of): the digest remembered for an
// item in exactly that state, else made from its bytes.
Digested Digest(const QString& item, const FolderState& state);
// Remembers what an item in that state holds, so that a later save over it need not read it again.
void Remember(const FolderState& state, const QByteArray& content);

// What the open makes of a folder: a quiz it opens whole; one it salvages and tells as damaged
// (cut short, or holding the NUL bytes that a file written but never flushed leaves); none; or no
// answer (it could not be read).
enum class Quiz { Readable, Damaged, None, Unread };
// The open's reading, which the application gives at its start; without it nothing is known.
void SetQuizReading(std::function<Quiz(const QString& folder)> reading);

// Whether the folder may hold a quiz that can be read: a project package that the open reads, or
// the enciphered quiz data of a web quiz ("quiz" and an extension, hexadecimal digits only); also
// where the folder cannot be read, which proves nothing. False for a folder that provably holds
// none (a copy cut off before its quiz was written) and for a plain file.
bool MayHoldQuiz(const QString& item);
// Whether the open reads the folder's quiz only as damaged: no whole work, however it was recorded.
bool HoldsDamagedQuiz(const QString& item);
// The quiz file that opening the package reads: "quiz.vtd", else "quiz.xml"; "" where neither is
// there. A link counts as there even when it leads nowhere: opening it then tells why.
QString QuizFile(const QString& folder);
// Whether the folder is a web quiz: its page and its enciphered quiz data.
bool IsWebQuiz(const QString& item);

} // namespace VersionContent
