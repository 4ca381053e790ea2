#include "foundation/holderrecord.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QSysInfo>

#include <unistd.h>

namespace HolderRecord {

namespace {

QByteArray FirstLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// The moment the process started, in clock ticks since boot (the 22nd field of its stat line,
// counted after the name in parentheses, which may hold blanks); "" when there is no such process.
QByteArray StartOf(const QByteArray& pid)
{
    const QByteArray stat = FirstLine(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QByteArray Machine()
{
    return QSysInfo::machineUniqueId();
}

QByteArray Boot()
{
    return QSysInfo::bootUniqueId();
}

QByteArray Host()
{
    return QSysInfo::machineHostName().toUtf8().toPercentEncoding();
}

// The value of the record's line that starts with the key and a blank.
QByteArray Field(const QByteArray& record, const QByteArray& key)
{
    for (const QByteArray& line : record.split('\n')) {
        if (line.startsWith(QByteArray(key + ' ')))
            return line.mid(key.size() + 1);
    }
    return QByteArray();
}

} // namespace

QByteArray Own(bool locked)
{
    const QByteArray pid = QByteArray::number(::getpid());
    return "machine " + Machine() + "\nhost " + Host() + "\nboot " + Boot() + "\nprocess " + pid + ' ' + StartOf(pid)
        + "\nlocked " + (locked ? "yes" : "no") + "\nend\n";
}

QByteArray ReadFrom(int fd)
{
    QByteArray text;
    char buffer[512];
    ssize_t got = 0;
    // A record is a few lines: more is no record of this program's.
    while (text.size() < 4096 && (got = ::pread(fd, buffer, sizeof buffer, off_t(text.size()))) > 0)
        text.append(buffer, got);
    return text;
}

bool Whole(const QByteArray& record)
{
    return record.endsWith("\nend\n");
}

bool SaysLocked(const QByteArray& record)
{
    return Field(record, "locked") == "yes";
}

bool ProvesGone(const QByteArray& record)
{
    if (!Whole(record) || Machine().isEmpty() || Field(record, "machine") != Machine() || Field(record, "host") != Host())
        return false;
    if (Field(record, "boot") != Boot())
        return true;
    const QList<QByteArray> process = Field(record, "process").split(' ');
    if (process.size() != 2 || process[0].isEmpty())
        return false;
    return StartOf(process[0]) != process[1];
}

QString Computer(const QByteArray& record)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Field(record, "host")));
}

} // namespace HolderRecord
