/*
 * Gathers small helpers that keep nothing between calls: building text, making file names safe,
 * recognising byte-order marks, loose font matching, a blocking wait and an error box for failed
 * checks. The three public byte-order mark functions rest on FindMark, so they agree on which mark
 * a text has. Names for web addresses pass through the file-name rules first and are then narrowed
 * further.
 */
#include "foundation/globals.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/textnumber.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QRegularExpression>
#include <QThread>

namespace Globals {

bool Assert(bool condition, const QString& message)
{
    if (condition)
        return true;
    const QString text = QStringLiteral("Internal Error: Please send an email to ") + AppInfo::SupportEmail()
        + QStringLiteral(" describing what happened.  Please also include the following codes: Failed Assertion: ")
        + AppInfo::EndOfLine() + message;
    CoreApp().ShowErrorMessageBox(text);
    return false;
}

QString IntStr(qint64 value)
{
    return QString::number(value);
}

QString StrIntStr(const QString& text)
{
    return IntStr(TextNumber::ValInt(text));
}

QString JoinN(const QStringList& items, const QString& separator, qsizetype lastIndex)
{
    if (lastIndex < 0 || lastIndex >= items.size())
        return items.join(separator);
    // mid takes a count, not an index: lastIndex 1 over a, b, c takes two items and joins a and b.
    return items.mid(0, lastIndex + 1).join(separator);
}

void WriteLine(QString& buffer, const QString& text, const QString& lineEnd)
{
    buffer += text;
    buffer += lineEnd;
}

void Write(QString& buffer, const QString& text)
{
    buffer += text;
}

void ChopLastDelimiter(QString& buffer, const QString& delimiter)
{
    // Case is ignored, so a delimiter that contains letters is cut in whichever case the buffer
    // has it.
    if (!delimiter.isEmpty() && buffer.endsWith(delimiter, Qt::CaseInsensitive))
        buffer.chop(delimiter.size());
}

QString GetSafeFileName(const QString& name)
{
    static const QString kUntitled = QStringLiteral("untitled");
    if (name.isEmpty() || name == u"." || name == u"..")
        return kUntitled;
    // The cut comes before the removal below, so a long name that loses characters ends up shorter
    // than 31 and is not filled up again.
    qsizetype cut = qMin<qsizetype>(31, name.size());
    // Never leave half of a surrogate pair at the end.
    if (cut < name.size() && cut > 0 && name[cut - 1].isHighSurrogate())
        --cut;
    QString safe = name.left(cut);
    static const QRegularExpression kForbidden(QStringLiteral("[*:\\\\/<>|\"?\\x00-\\x1f\\x7f]"));
    safe.remove(kForbidden);
    safe.replace(u'.', u'_');
    if (safe.count(u'_') == safe.size())
        return kUntitled;
    return safe;
}

QString GetSafeURLAndFileName(const QString& name)
{
    static const QRegularExpression kWhiteRuns(QStringLiteral("\\s+"));
    QString safe = GetSafeFileName(name).toLower().trimmed();
    safe.replace(kWhiteRuns, QStringLiteral("-"));
    // A title of nothing but blanks would otherwise name the folder it is put in.
    return safe.isEmpty() ? QStringLiteral("untitled") : safe;
}

namespace {

struct ByteOrderMark
{
    QByteArray bytes;
    QStringConverter::Encoding encoding;
};

// The four-byte marks come before the two-byte marks they begin with.
const ByteOrderMark kMarks[] = {
    {QByteArray("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArray("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE},
    {QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE},
};

// FF FE 00 00 also begins UTF-16LE text whose first character is U+0000; it is the UTF-32LE
// mark only when whole UTF-32 follows it.
bool IsWholeUtf32LE(QByteArrayView text)
{
    // A mark with nothing after it passes, as zero bytes are whole UTF-32.
    if (text.size() % 4 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const char32_t code = qFromLittleEndian<quint32>(text.data() + i);
        if (code > QChar::LastValidCodePoint || QChar::isSurrogate(code))
            return false;
    }
    return true;
}

const ByteOrderMark* FindMark(const QByteArray& text)
{
    for (const ByteOrderMark& mark : kMarks) {
        if (!text.startsWith(mark.bytes))
            continue;
        const QByteArrayView rest = QByteArrayView(text).sliced(mark.bytes.size());
        // FF FE 00 00 41 00 leaves two bytes after the four-byte mark, so the search goes on to
        // the UTF-16LE mark, and the 00 00 stays as text.
        if (mark.encoding == QStringConverter::Utf32LE && !IsWholeUtf32LE(rest))
            continue;
        return &mark;
    }
    return nullptr;
}

} // namespace

std::optional<QStringConverter::Encoding> GetTextEncodingFromBOM(const QByteArray& text)
{
    const ByteOrderMark* mark = FindMark(text);
    if (!mark)
        return std::nullopt;
    return mark->encoding;
}

std::optional<QStringConverter::Encoding> GetBOMTextEncodingNTrimString(QByteArray& text)
{
    const ByteOrderMark* mark = FindMark(text);
    if (!mark)
        return std::nullopt;
    text.remove(0, mark->bytes.size());
    return mark->encoding;
}

QByteArray TrimBOMFromString(const QByteArray& text)
{
    QByteArray copy = text;
    GetBOMTextEncodingNTrimString(copy);
    return copy;
}

// This is no true equality: an empty name matches two fonts that do not match each other, so it
// cannot serve to group or sort fonts.
bool FontsEqual(const QString& a, const QString& b)
{
    return a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0;
}

bool SizesEqual(int a, int b)
{
    return a == 0 || b == 0 || a == b;
}

void Delay(int ticks)
{
    if (ticks <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    // Rounds up to whole milliseconds: 1 tick gives 1059 / 60 = 17, where plain division would
    // give 16 and end the wait early. The qint64 keeps the product from overflowing.
    const qint64 endMs = (qint64(ticks) * 1000 + 59) / 60;
    // The calling thread is blocked throughout, and as the clock is read only between sleeps, the
    // wait can overrun by about one sleep.
    while (clock.elapsed() < endMs)
        QThread::msleep(16);
}

} // namespace Globals
