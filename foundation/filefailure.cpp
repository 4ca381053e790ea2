/*
 * Keeps the first failure among a chain of file operations and turns it into words for the user.
 * The recorders fill the fields, and which fields are set decides the wording: Describe looks for
 * a held text first, then a file, then a folder that was read, and otherwise speaks of writing.
 * The same errno can therefore read differently: ELOOP is deep nesting when writing and a circle
 * of links when reading.
 */
#include "foundation/filefailure.h"

#include "foundation/appinfo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// A failure to write in the folder, which where names.
QString DescribeWriting(int error, const QString& where)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return u"there is no permission to write in "_s + where;
    case EROFS:
        return where + u" is on a disk that can only be read"_s;
    case ELOOP:
        return where + u" holds folders nested too deeply"_s;
    case ENAMETOOLONG:
        return u"a path in "_s + where + u" would be longer than the system allows"_s;
    case ENOENT:
        return where + u" does not exist"_s;
    // A lock asked for without waiting, as FileOperations::Lock does with flock, fails with this
    // errno while another open of the file holds it.
    case EWOULDBLOCK:
        return u"another running copy of "_s + AppInfo::ProductName() + u" is saving in "_s + where
            + u"; try again once it has finished"_s;
    // The place follows the cause in brackets: ENOSPC in /a gives: the disk is full (the folder
    // "/a").
    default:
        return FileFailure::Cause(error) + u" ("_s + where + u')';
    }
}

// A failure to read the file, which where names.
QString DescribeReading(int error, const QString& where)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return u"there is no permission to read "_s + where;
    case ENOENT:
        return where + u" does not exist"_s;
    case ELOOP:
        return where + u" is a symbolic link that leads round in a circle"_s;
    case ENAMETOOLONG:
        return u"the path of "_s + where + u" is longer than the system allows"_s;
    case EISDIR:
        return where + u" is a folder"_s;
    default:
        return FileFailure::Cause(error) + u" ("_s + where + u')';
    }
}

} // namespace

void FileFailure::Record(int errorNumber, const QString& inFolder)
{
    // The first failure stands, so callers may record again while they unwind without losing the
    // cause.
    if (Failed())
        return;
    // A failure whose cause the system did not give is still a failure.
    error = errorNumber != 0 ? errorNumber : EIO;
    folder = QDir::toNativeSeparators(inFolder);
}

void FileFailure::Record(const FileFailure& other)
{
    // The whole record is copied, so that a held text, a file or a shown name comes along with the
    // error it belongs to.
    if (!Failed())
        *this = other;
}

void FileFailure::RecordHeld(int errorNumber, const QString& inFolder, const QString& heldBy)
{
    // Tested before Record, since afterwards Failed() is true in either case and the held text
    // would be attached to an earlier failure that it does not explain.
    if (Failed())
        return;
    Record(errorNumber, inFolder);
    held = heldBy;
}

void FileFailure::RecordReading(int errorNumber, const QString& readFile)
{
    if (Failed())
        return;
    // The folder is the one that holds the file, made absolute; setting the file as well is what
    // makes Describe word this as a failed read.
    Record(errorNumber, QFileInfo(readFile).absolutePath());
    file = QDir::toNativeSeparators(readFile);
}

void FileFailure::ShowFileAs(const QString& readFile, const QString& shownAs)
{
    // The path is compared in the form RecordReading stored, so this has an effect only after the
    // recording, and a failure in some other file keeps its own name.
    if (!file.isEmpty() && file == QDir::toNativeSeparators(readFile))
        fileShownAs = shownAs;
}

void FileFailure::RecordReadingFolder(int errorNumber, const QString& readFolder)
{
    if (Failed())
        return;
    Record(errorNumber, readFolder);
    readingFolder = true;
}

QString FileFailure::Describe() const
{
    if (!held.isEmpty())
        return held;
    // A shown name is used as it stands, without quotes or "the file" before it, so the caller
    // passes a full phrase that fits into the sentence.
    if (!file.isEmpty())
        return DescribeReading(error, fileShownAs.isEmpty() ? u"the file "_s + Quoted(file) : fileShownAs);
    if (readingFolder)
        return DescribeReading(error, u"the folder "_s + Quoted(folder));
    return DescribeWriting(error, u"the folder "_s + Quoted(folder));
}

QString FileFailure::Cause(int errorNumber)
{
    // The texts are clauses without a capital or a full stop, because callers put them inside
    // sentences of their own, in brackets for instance.
    switch (errorNumber) {
    case EACCES:
    case EPERM: return u"there is no permission"_s;
    case ENOSPC: return u"the disk is full"_s;
    case EDQUOT: return u"the disk space allowed to this user is used up"_s;
    case EROFS: return u"the disk can only be read"_s;
    case EIO: return u"the disk could not be read or written"_s;
    case ENOENT: return u"it does not exist"_s;
    case EEXIST: return u"an item of that name is already there"_s;
    case ENAMETOOLONG: return u"the path is longer than the system allows"_s;
    case ELOOP: return u"symbolic links lead round in a circle or folders are nested too deeply"_s;
    case ENOTDIR: return u"a part of the path is not a folder"_s;
    case EISDIR: return u"it is a folder"_s;
    case EBUSY:
    case ETXTBSY: return u"it is in use"_s;
    case EMFILE:
    case ENFILE: return u"too many files are open"_s;
    case ENOMEM: return u"there is not enough memory"_s;
    case EFBIG: return u"the file is larger than the disk allows"_s;
    case EINVAL: return u"it is not a plain file or folder"_s;
    case EXDEV: return u"it lies on another disk"_s;
    default:
        // The system's own description in English, never in the system's language.
        if (const char* text = ::strerrordesc_np(errorNumber))
            return QString::fromLatin1(text).toLower();
        // strerrordesc_np gives null for a number it does not know; 4000 then reads "error 4000".
        return u"error "_s + QString::number(errorNumber);
    }
}

QString FileFailure::Quoted(const QString& path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}
