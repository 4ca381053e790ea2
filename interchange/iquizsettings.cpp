/*
 * Defines the settings records of an iQuiz data file, writes them, and settles which file an
 * export goes to. SettingsRecords is the shared table: HandleExportSettings walks it to write the
 * block, and the reader uses it to recognise tags. GetDataFileFromName works from the outside in,
 * checking the name, then the quiz's folder, then the file, and gives up with an empty path at the
 * first obstacle. It may create the folder, but it does not write the file.
 */
#include "interchange/iquizsettings.h"

#include "interchange/exportengine.h"
#include "interchange/iquizfolder.h"

#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"
#include "foundation/fileoperations.h"
#include "foundation/globals.h"
#include "foundation/systemcalls.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace IXPort::iQuiz {

namespace {

const QString kStorePage = u"https://veltrane.example/ipod-games"_s;

void TellUnusableTitle(const QString& title)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = u"The iQuiz title \"%1\" cannot be used as the name of its folder."_s.arg(title);
    box.explanation = u"Please enter a title that is not empty, is not \".\" or \"..\", and holds no \"/\"."_s;
    box.icon = DialogService::Icon::Caution;
    Dialogs().ShowMessage(box);
}

// The name is joined to the iQuiz folder's path, where ".." would step out of it, a leading "/"
// would replace it altogether, and "a/b" would reach a folder within another.
bool NamesOneFolder(const QString& title)
{
    return !title.isEmpty() && title != u"." && title != u".." && !title.contains(u'/')
        && !title.contains(QChar(0));
}

} // namespace

// Built on the first call and then shared. The order of the entries is the order in the file, so
// moving one changes the exported block.
const std::vector<SettingsRecord>& SettingsRecords()
{
    static const std::vector<SettingsRecord> records{
        {u"TITLE"_s, kIQuizTitle, QString(), false},
        {u"GROUP"_s, kIQuizGroupName, QString(), true},
        {u"HIDDEN"_s, QString(), u"NO"_s, false},
        {u"ASK"_s, kIQuizAskCount, QString(), false},
        {u"LOSE"_s, kIQuizLoseCount, QString(), false},
        {u"WON MESSAGE"_s, kIQuizWinMessage, QString(), false},
        {u"LOST MESSAGE"_s, kIQuizLoseMessage, QString(), false},
        {u"VERSION"_s, QString(), u"1"_s, false},
    };
    return records;
}

// Emptiness is judged on a copy after ChopLastDelimiter, so a value left with nothing there is
// written as a space too. Any other value is written as it came, not in its chopped form.
void WriteTag(QTextStream& stream, const QString& tag, const QString& value)
{
    IXState state;
    SetIXState(state, IXPortType::iQuiz);
    QString shown = value;
    Globals::ChopLastDelimiter(shown, state.mItemDelim);
    IXPort::WriteTag(stream, tag, shown.isEmpty() ? u" "_s : value, state);
}

void HandleExportSettings(const Quiz& quiz, QTextStream& stream)
{
    const QuizSettings& settings = *quiz.mQuizSettings;
    for (const SettingsRecord& record : SettingsRecords()) {
        // A record without a key takes its text from the table, so HIDDEN is written as "NO"
        // whatever the quiz's settings hold.
        const QString value = record.key.isEmpty() ? record.fixedValue : settings.GetString(record.key, QString());
        // Only GROUP is marked to be skipped: an empty group leaves no record at all, while an
        // empty winning message still gets its tag and a space.
        if (record.skippedWhenEmpty && value.isEmpty())
            continue;
        WriteTag(stream, record.tag, value);
    }
}

bool AskUserWhereToSave(QString& folder)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = u"Veltrane couldn't find the iQuiz Folder.  Please pick a location to save your iQuiz?"_s;
    box.explanation = u"A missing iQuiz Folder usually indicates that iQuiz has not been installed on this "
                      u"computer.  For more information on iQuiz visit <"_s
        + kStorePage + u">"_s;
    box.actionCaption = u"Select Folder"_s;
    box.cancelCaption = u"Cancel"_s;
    box.icon = DialogService::Icon::Caution;
    switch (Dialogs().ShowMessage(box)) {
    case DialogService::Button::Action:
        folder = Dialogs().GetExistingFolder(u"Pick a folder to save your iQuiz in"_s, QString());
        // The folder picker can come back empty as well, which counts as not having chosen.
        return !folder.isEmpty();
    case DialogService::Button::Cancel:
        return false;
    default:
        Globals::Assert(false, u"Unexpected Button Pressed -- AUWTSIQ"_s);
        return false;
    }
}

QString GetDataFileFromName(const QString& iQuizFolder, const QString& title, const QString& languageName,
                            const QString& folderName)
{
    if (iQuizFolder.isEmpty())
        return QString();
    // The folder of a listed quiz goes before the title, since the two can differ. The check below
    // applies to whichever is used.
    const QString name = folderName.isEmpty() ? title : folderName;
    if (!NamesOneFolder(name)) {
        TellUnusableTitle(name);
        return QString();
    }
    const QString quizFolder = QDir(iQuizFolder).filePath(name);
    // The link is tested before exists(), which follows links and would report one with a missing
    // target as absent, so that a folder would be made in its place.
    const QFileInfo info(quizFolder);
    // A link could lead out of the chosen folder.
    if (info.isSymLink())
        return QString();
    if (!info.exists() && FolderItemExtensions::FileOperations::MakeFolder(quizFolder, 0777) != 0)
        return QString();
    // Catches a plain file that already bears the quiz's name.
    if (!QFileInfo(quizFolder).isDir())
        return QString();
    const QString file = QDir(quizFolder).filePath(GetDataFileName(languageName));
    // Tested before the question about replacing, because exists() follows links here too and
    // would not notice one whose target is missing.
    if (QFileInfo(file).isSymLink())
        return QString();
    if (QFileInfo::exists(file)) {
        QString question = u"The <language> language version of \"<quizName>\" already exists.  Do you want to "
                           u"replace it?"_s;
        // The title is put in last, so a title that happens to contain "<language>" is shown as
        // typed.
        question.replace(u"<language>"_s, languageName);
        question.replace(u"<quizName>"_s, title);
        if (!Globals::ConfirmAction(question, u"Replacing it will overwrite its contents."_s, u"Replace"_s,
                                    u"Cancel"_s))
            return QString();
    }
    return file;
}

} // namespace IXPort::iQuiz
