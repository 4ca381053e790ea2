#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <optional>

// Shared helpers of the whole application. Temporary folders are in
// foundation/tempfolders.h, confirmations and other system calls in foundation/systemcalls.h;
// the helpers on widgets and printers (foundation_widgets) in foundation/popupindex.h and
// foundation/printersetup.h.
namespace Globals {

// Shows the internal-error box when the condition is false and returns the condition.
// Raises nothing: the caller goes on, as a rule skipping the step it guards.
bool Assert(bool condition, const QString& message);

// Decimal text of the value: "-" for a negative value, no grouping, no decimals.
QString IntStr(qint64 value);
// The integer part of the number the text begins with, as decimal text ("0" for none).
QString StrIntStr(const QString& text);

// Joins items 0..lastIndex (clamped to the list); a negative lastIndex joins them all.
QString JoinN(const QStringList& items, const QString& separator, qsizetype lastIndex);

// Appends text and then lineEnd to the buffer.
void WriteLine(QString& buffer, const QString& text, const QString& lineEnd);
void Write(QString& buffer, const QString& text);
// Removes one trailing delimiter when the buffer ends in it; an empty delimiter does nothing.
void ChopLastDelimiter(QString& buffer, const QString& delimiter);

// A name safe as a file name: at most 31 characters, none of * : \ / < > | " ? nor control
// characters, dots made "_". Never empty: a name that comes out empty or of nothing but
// dots and underscores is "untitled". Callers append their extension.
QString GetSafeFileName(const QString& name);
// GetSafeFileName, lower case, trimmed, every run of white space made one "-";
// "untitled" when nothing is left.
QString GetSafeURLAndFileName(const QString& name);

// The encoding named by a leading byte-order mark (UTF-8, UTF-32 and UTF-16 in either
// byte order), or nothing. FF FE 00 00 names UTF-32LE only when whole UTF-32 follows it (a
// length that is a multiple of 4, valid code points), and UTF-16LE otherwise.
std::optional<QStringConverter::Encoding> GetTextEncodingFromBOM(const QByteArray& text);
// The same, and removes the mark from the caller's text.
std::optional<QStringConverter::Encoding> GetBOMTextEncodingNTrimString(QByteArray& text);
// A copy of the text without its leading byte-order mark.
QByteArray TrimBOMFromString(const QByteArray& text);

// Font attributes where the empty name and the size 0 stand for "unspecified" and match anything.
bool FontsEqual(const QString& a, const QString& b);
bool SizesEqual(int a, int b);

// Waits at least the given ticks (1/60 s each), sleeping 16 ms at a time.
void Delay(int ticks);

} // namespace Globals
