#pragma once

#include <QString>
#include <QStringList>

// Where iQuiz keeps its quizzes, the languages it knows and how its data files are named.
namespace IXPort::iQuiz {

// The Music folder's "iTunes/iPod Games/iQuiz 1.0" when every level exists, else empty.
// Nothing is ever created: create is accepted and ignored.
QString GetiQuizFolder(bool create);
// The language names in the table's order, which every list shown to the user follows.
QStringList GetLanguageList();
// The position of the name in GetLanguageList (letter case ignored), -1 when absent.
int GetLanguageIndex(const QString& name);
// The code in data-file names ("" for English). An unknown name fails an assertion and gives
// "unknown".
QString GetCodeForLanguageName(const QString& name);
// "trivia.txt", or "trivia-<code>.txt" for a language with a code; an unknown name gives
// "trivia.txt" without a word.
QString GetDataFileName(const QString& languageName);
// The code a data-file name carries; valid tells whether the name is one at all.
QString GetLanguageCodeFromFileName(const QString& fileName, bool& valid);
// Whether the file exists and is named as a data file.
bool ValidQuizFile(const QString& file);
// The line after the first "GROUP" line of the data file; empty when there is none or the file
// cannot be read.
QString GetGroupNameForFile(const QString& file);

} // namespace IXPort::iQuiz
