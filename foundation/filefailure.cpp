#include "foundation/filefailure.h"

#include <QDir>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

void FileFailure::Record(int errorNumber, const QString& inFolder)
{
    if (Failed())
        return;
    // A failure whose cause the system did not give is still a failure.
    error = errorNumber != 0 ? errorNumber : EIO;
    folder = QDir::toNativeSeparators(inFolder);
}

QString FileFailure::Describe() const
{
    const QString where = u"the folder \""_s + folder + u'"';
    switch (error) {
    case EACCES:
    case EPERM:
        return u"there is no permission to write in "_s + where;
    case EROFS:
        return where + u" is on a disk that can only be read"_s;
    case ENOSPC:
    case EDQUOT:
        return u"the disk is full ("_s + where + u')';
    case ELOOP:
        return where + u" holds folders nested too deeply"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + u" ("_s + where + u')';
    }
}
