/*
 * Finds the iQuiz folder and translates between language names, language codes and data-file
 * names. One language table serves the list shown to the user, the index lookups and the file
 * names, so they agree with each other. The remaining functions recognise a data file by its name
 * and read the group out of its text.
 */
#include "interchange/iquizfolder.h"

#include "interchange/importengine.h"

#include "foundation/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <array>

using namespace Qt::StringLiterals;

namespace IXPort::iQuiz {

namespace {

// An empty code marks the language whose data file has no suffix.
struct Language
{
    const char16_t* name;
    const char16_t* code;
};

// The game's own spelling, "Sweedish" included.
constexpr std::array<Language, 11> kLanguages{{
    {u"Danish", u"da"},
    {u"Dutch", u"nl"},
    {u"English", u""},
    {u"Finnish", u"fi"},
    {u"French", u"fr"},
    {u"German", u"de"},
    {u"Italian", u"it"},
    {u"Japanese", u"ja"},
    {u"Norwegian", u"no"},
    {u"Spanish", u"es"},
    {u"Sweedish", u"sv"},
}};

// Returns a pointer into kLanguages itself, which GetLanguageIndex relies on to work out the
// position.
const Language* FindLanguage(const QString& name)
{
    for (const Language& language : kLanguages) {
        if (name.compare(QStringView(language.name), Qt::CaseInsensitive) == 0)
            return &language;
    }
    return nullptr;
}

} // namespace

QString GetiQuizFolder(bool)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    // Each level is checked before the next is added, so the first one that is absent ends the
    // search with an empty path.
    for (const QString& level : {u"iTunes"_s, u"iPod Games"_s, u"iQuiz 1.0"_s}) {
        folder = QDir(folder).filePath(level);
        if (!QFileInfo(folder).isDir())
            return QString();
    }
    return folder;
}

QStringList GetLanguageList()
{
    QStringList names;
    for (const Language& language : kLanguages)
        names.append(QString::fromUtf16(language.name));
    return names;
}

int GetLanguageIndex(const QString& name)
{
    const Language* language = FindLanguage(name);
    // The distance from the start of the table is the index: "english" finds the third entry and
    // gives 2.
    return language ? int(language - kLanguages.data()) : -1;
}

QString GetCodeForLanguageName(const QString& name)
{
    const Language* language = FindLanguage(name);
    if (!Globals::Assert(language != nullptr, u"Unknown Language -- GCFLN"_s))
        return u"unknown"_s;
    return QString::fromUtf16(language->code);
}

QString GetDataFileName(const QString& languageName)
{
    const Language* language = FindLanguage(languageName);
    const QString code = language ? QString::fromUtf16(language->code) : QString();
    // "German" gives "trivia-de.txt". English has an empty code and so shares "trivia.txt" with
    // names that are not in the table.
    return code.isEmpty() ? u"trivia.txt"_s : u"trivia-"_s + code + u".txt"_s;
}

QString GetLanguageCodeFromFileName(const QString& fileName, bool& valid)
{
    // The hyphen is optional so that the name without a code matches too: "trivia.txt" is valid
    // with an empty code, "trivia-de.txt" is valid with "de". An empty result alone therefore does
    // not mean an invalid name; valid has to be checked.
    static const QRegularExpression pattern(u"trivia-?(.*)\\.txt"_s);
    const QRegularExpressionMatch match = pattern.match(fileName);
    valid = match.hasMatch();
    return valid ? match.captured(1) : QString();
}

bool ValidQuizFile(const QString& file)
{
    bool valid = false;
    GetLanguageCodeFromFileName(QFileInfo(file).fileName(), valid);
    return valid && QFileInfo::exists(file);
}

QString GetGroupNameForFile(const QString& file)
{
    const std::optional<QString> text = ReadImportFileText(file, false);
    if (!text)
        return QString();
    // Inverted greediness makes the capture stop at the first carriage return after it instead of
    // running on to a later one: "GROUP\rAnimals\r\rASK\r" gives "Animals". Without a match the
    // capture is empty.
    static const QRegularExpression pattern(u"GROUP\\s*\r(.*)\r"_s, QRegularExpression::InvertedGreedinessOption);
    return pattern.match(*text).captured(1);
}

} // namespace IXPort::iQuiz
