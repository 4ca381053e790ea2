#pragma once

#include <QString>

#include <memory>

class QFile;

// Opening a file that the user named, to read it whole. Only a plain file is opened: a pipe
// would hold the program until someone writes to it, and a device or socket may never end. And
// only one of at most a given size, refused before it is read, so that reading it takes bounded
// memory and time.
namespace PlainFile {

enum class Refusal { None, CannotOpen, NotAPlainFile, TooLarge };

// The file open for reading, or null and why not; error, when given, gets the errno of a file that
// cannot be opened (CannotOpen). Never waits on the item, whatever it is.
std::unique_ptr<QFile> OpenForReading(const QString& path, qint64 maxSize, Refusal& refusal, int* error = nullptr);

// What an item that is not a plain file may be, for the user's messages.
QString NotAPlainFileKinds();

// Why the file cannot be opened for reading, in words that name it ("the file "…" is not a file but
// a folder, …", "there is no permission to read the file "…""); "" when it can be.
QString WhyCannotRead(const QString& path);

} // namespace PlainFile
