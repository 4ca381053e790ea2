#pragma once

#include <QByteArray>
#include <QString>

// What a version of a package (or of any item a replace put in place) holds, read from its
// bytes: the same wherever the version is copied or moved, on whatever disk, so that a record of
// it still names it after `cp -a`, a move or a disk mounted again.
namespace VersionContent {

// A short text that is the same for two items exactly when they hold the same names, kinds and
// bytes; "" when any of it cannot be read (which then proves nothing).
QByteArray Digest(const QString& item);

// Whether the folder may hold a quiz that can be read: a project document "quiz.xml" that is a
// whole XML document, or the enciphered quiz data of a web quiz ("quiz" and an extension,
// hexadecimal digits only); also where the folder or such a file cannot be opened, which proves
// nothing. False for a folder that provably holds none (a copy cut off before its quiz was
// written whole) and for a plain file.
bool MayHoldQuiz(const QString& item);

} // namespace VersionContent
