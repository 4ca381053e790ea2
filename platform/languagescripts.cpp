#include "platform/languagescripts.h"

#include <QLocale>

#include <algorithm>

namespace LanguageScripts {

QList<QChar::Script> Of(const QString& languageTag)
{
    const QLocale locale(languageTag);
    QString sample = locale.nativeLanguageName();
    for (int month = 1; month <= 12; ++month)
        sample += locale.standaloneMonthName(month);
    for (int day = 1; day <= 7; ++day)
        sample += locale.standaloneDayName(day);
    QList<QChar::Script> scripts;
    for (const uint c : sample.toUcs4()) {
        if (QChar::isLetter(c) && !scripts.contains(QChar::script(c)))
            scripts.append(QChar::script(c));
    }
    return scripts;
}

bool HoldsLetterOf(QStringView word, const QList<QChar::Script>& scripts)
{
    const QList<uint> codePoints = word.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(),
                       [&scripts](uint c) { return QChar::isLetter(c) && scripts.contains(QChar::script(c)); });
}

} // namespace LanguageScripts
