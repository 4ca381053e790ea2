/*
 * Writes and judges short text records, and still shorter marks for file names, that tell which
 * process on which computer holds something. Own and NameMark draw on the same sources: machine
 * id, host name, boot id, process id and process start. The readers pick lines out with Field and
 * compare them with this computer's present values. Finding a holder gone takes a matching
 * computer first, then another boot or a process whose start no longer matches.
 */
#include "foundation/holderrecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QSysInfo>

#include <unistd.h>

namespace HolderRecord {

namespace {

struct Computer
{
    QByteArray machine;
    QByteArray boot;
    QString host;
};

// SetComputerForTesting writes here; a field left empty lets Machine, Boot or Host fall back to
// the system's own value.
Computer& Emulated()
{
    static Computer computer;
    return computer;
}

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
    // Skipping the parenthesis and the blank puts field 3 at index 0, so field 22 is at index 19.
    // The last parenthesis is sought because the name may contain one itself.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QByteArray Machine()
{
    return Emulated().machine.isEmpty() ? QSysInfo::machineUniqueId() : Emulated().machine;
}

QByteArray Boot()
{
    return Emulated().boot.isEmpty() ? QSysInfo::bootUniqueId() : Emulated().boot;
}

QByteArray Host()
{
    const QString host = Emulated().host.isEmpty() ? QSysInfo::machineHostName() : Emulated().host;
    // Percent-encoding keeps line ends and blanks out of the value, so the host stays on one line
    // of the record; Computer decodes it.
    return host.toUtf8().toPercentEncoding();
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

// Whether the process of that id, started at that moment, runs no more.
bool ProcessGone(const QByteArray& pid, const QByteArray& start)
{
    // A reused id shows another start than the recorded one and a vanished process shows none, so
    // one comparison covers both.
    return !pid.isEmpty() && StartOf(pid) != start;
}

QByteArray Short(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(8);
}

} // namespace

QByteArray Own(bool locked)
{
    const QByteArray pid = QByteArray::number(::getpid());
    // The end line must stay last, as Whole takes it for the proof that nothing was cut off.
    return "machine " + Machine() + "\nhost " + Host() + "\nboot " + Boot() + "\nprocess " + pid + ' ' + StartOf(pid)
        + "\nsince " + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\nlocked " + (locked ? "yes" : "no")
        + "\nend\n";
}

QByteArray ReadFrom(int fd)
{
    QByteArray text;
    char buffer[512];
    // The offset is the length read so far, so the descriptor's own position neither matters nor
    // moves. End of file and a read error both end the loop with the text got until then.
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

bool FromThisComputer(const QByteArray& record)
{
    // An empty machine id matches nothing; otherwise two computers without one would pass for the
    // same computer if they shared a host name.
    return Whole(record) && !Machine().isEmpty() && Field(record, "machine") == Machine()
        && Field(record, "host") == Host();
}

bool ProvesGone(const QByteArray& record)
{
    if (!FromThisComputer(record))
        return false;
    // No process outlives its boot, so the process line need not be looked at.
    if (Field(record, "boot") != Boot())
        return true;
    const QList<QByteArray> process = Field(record, "process").split(' ');
    return process.size() == 2 && ProcessGone(process[0], process[1]);
}

bool NamesThisProcess(const QByteArray& record)
{
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray start = StartOf(pid);
    return FromThisComputer(record) && !start.isEmpty() && Field(record, "boot") == Boot()
        && Field(record, "process") == pid + ' ' + start;
}

bool NamesAProcess(const QByteArray& record)
{
    const QList<QByteArray> process = Field(record, "process").split(' ');
    return process.size() == 2 && !process[0].isEmpty() && !process[1].isEmpty();
}

QString Computer(const QByteArray& record)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Field(record, "host")));
}

QDateTime Since(const QByteArray& record)
{
    bool ok = false;
    const qint64 seconds = Field(record, "since").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime();
}

QString NameMark()
{
    const QByteArray pid = QByteArray::number(::getpid());
    // Hex digits and decimal numbers contain neither dot nor dash, so the dots split the mark into
    // four parts and the dash that MarkedName adds shows where it ends.
    return QString::fromLatin1(Short(Machine() + '\n' + Host()) + '.' + Short(Boot()) + '.' + pid + '.' + StartOf(pid));
}

bool MarkProvesGone(const QString& mark)
{
    const QList<QByteArray> parts = mark.toLatin1().split('.');
    if (parts.size() != 4 || Machine().isEmpty() || parts[0] != Short(Machine() + '\n' + Host()))
        return false;
    return parts[1] != Short(Boot()) || ProcessGone(parts[2], parts[3]);
}

QString MarkedName(const QString& start)
{
    return start + NameMark() + u'-' + QString::number(QRandomGenerator::global()->generate64(), 36);
}

QString MarkIn(const QString& name, const QString& start)
{
    // With start "new-", the name "new-ab.cd.7.99-k3" has its last dash at 14, and 14 - 4 = 10
    // characters give "ab.cd.7.99". The random number is in base 36 and has no dash of its own.
    return name.mid(start.size(), name.lastIndexOf(u'-') - start.size());
}

void SetComputerForTesting(const QByteArray& machine, const QByteArray& boot, const QString& host)
{
    Emulated() = {machine, boot, host};
}

} // namespace HolderRecord
