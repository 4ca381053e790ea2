#pragma once

#include "interchange/ixstate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ImportWindow;
class QWidget;
class Quiz;

// Reads a Blackboard or iQuiz text file into a new document window, record by record.
namespace IXPort {

// Makes a new untitled document window; nullptr when none could be made.
using NewImportWindow = std::function<ImportWindow*()>;

// Files above this size are refused.
inline constexpr qint64 kMaxImportFileSize = 64 * 1024 * 1024;

// The open dialog of an import, any file allowed; empty when cancelled.
QString AskUserForFile(QWidget* parent, const QString& formatName);
// The file's bytes; nothing for a missing or unreadable file, for one too large, and for an item
// that is no plain file (a pipe, a device: refused without waiting on it). The last two are told
// to the user when tellUser, and then *toldUser is set.
std::optional<QByteArray> ReadImportFileBytes(const QString& file, bool tellUser, bool* toldUser = nullptr);
// The whole file as text with every line end one CR, taken in as ImportedText: a byte-order
// mark names the encoding, otherwise valid UTF-8 is read as UTF-8 and anything else as Mac OS
// Roman. Nothing where ReadImportFileBytes gives nothing (told to the user as there when
// tellUser).
std::optional<QString> ReadImportFileText(const QString& file, bool tellUser);
// Tells the user that the file holds nothing to import.
void TellEmptyFile(const QString& file);
// Reads the file into a new window (none when the file is blank, which is told).
void InitiateImportCore(const QString& file, IXPortType format, const NewImportWindow& newWindow);
// The record loop over the text; marks the window changed when any record was taken, and tells
// the user and discards the window when none was.
void HandleImport(ImportWindow* window, QString text, IXPortType format);
// The next record's items, empty items kept; an empty record gives none.
QStringList GetNextItemGroup(const QString& text, qsizetype& position, const QString& itemDelimiter,
                             const QString& groupDelimiter);
// The text from the position up to the delimiter; past it the position moves beyond the
// delimiter, or to the end with an empty item when there is none.
QString GetNextItem(const QString& text, qsizetype& position, const QString& delimiter);
// Hands one record (tag first) to the reader of the format; whether the reader took it.
bool HandleTag(Quiz& quiz, IXPortType format, QStringList items);

namespace Blackboard {
// File > Import > Blackboard.
void InitiateImport(const NewImportWindow& newWindow);
} // namespace Blackboard

namespace iQuiz {
// File > Import > iQuiz: with an iQuiz folder, its import window (openImportWindow with the
// folder); without one, the open dialog and the import of the chosen file.
void InitiateImport(const NewImportWindow& newWindow, const std::function<void(const QString&)>& openImportWindow);
} // namespace iQuiz

} // namespace IXPort
