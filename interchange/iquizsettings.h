#pragma once

#include <QString>

#include <vector>

class QTextStream;
class Quiz;

// The iQuiz settings of a quiz, the settings block that heads an iQuiz data file, and the
// choice of that file.
namespace IXPort::iQuiz {

inline const QString kIQuizTitle = QStringLiteral("keyIQuizTitle");
inline const QString kIQuizGroupName = QStringLiteral("keyiQuizGroupName");
inline const QString kIQuizLanguage = QStringLiteral("keyIQuizLanguage");
inline const QString kIQuizAskCount = QStringLiteral("keyIQuizAskCount");
inline const QString kIQuizLoseCount = QStringLiteral("keyIQuizLoseCount");
inline const QString kIQuizWinMessage = QStringLiteral("keyIQuizWinMessage");
inline const QString kIQuizLoseMessage = QStringLiteral("keyIQuizLoseMessage");

// One record of the settings block, in file order.
struct SettingsRecord
{
    QString tag;
    QString key;          // the quiz setting written; empty for a fixed value
    QString fixedValue;
    bool skippedWhenEmpty;
};
const std::vector<SettingsRecord>& SettingsRecords();

// One settings record: the tag, its value and an empty line. An empty value is written as one
// space, since an empty line would end the record early.
void WriteTag(QTextStream& stream, const QString& tag, const QString& value);
void HandleExportSettings(const Quiz& quiz, QTextStream& stream);

// Asks where to save when the iQuiz folder is missing; true with the chosen folder in folder.
bool AskUserWhereToSave(QString& folder);
// The data file for the language in the quiz's folder inside the iQuiz folder, creating the
// quiz's folder when needed. That folder is named by folderName, or by the title when folderName
// is empty. Empty when there is nothing to write: no iQuiz folder, a name that does not name one
// folder inside it (told to the user), a folder that cannot be made, or an existing file the user
// chose not to replace.
QString GetDataFileFromName(const QString& iQuizFolder, const QString& title, const QString& languageName,
                            const QString& folderName = QString());

} // namespace IXPort::iQuiz
