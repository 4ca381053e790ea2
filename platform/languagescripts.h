#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

// The scripts a language is written in. A spelling dictionary knows words of its language's
// scripts only: a word in another script is none of its words, and no misspelling of them either.
namespace LanguageScripts {

// The scripts of the letters in Qt's names, in the language, of the language, its months and its
// days. A tag Qt does not know gives the Latin script.
QList<QChar::Script> Of(const QString& languageTag);
// Whether a letter of the word is of one of the scripts.
bool HoldsLetterOf(QStringView word, const QList<QChar::Script>& scripts);

} // namespace LanguageScripts
