#pragma once

#include "platform/spellingverdicts.h"

#include <QChar>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct str_enchant_broker;
struct str_enchant_dict;

// The system's spelling service: words checked against Enchant's dictionary of a language.
// It fails soft: without Enchant's dictionary for the language every word counts as correct.
// Verdicts are remembered per language (see SpellingVerdicts). GUI thread only; only the
// shared checker's first dictionary is loaded on another thread, and every call waits for it.
class SystemSpellChecker : public QObject
{
    Q_OBJECT

public:
    // language: an Enchant tag such as "en_US"; "" as for SetLanguage.
    explicit SystemSpellChecker(const QString& language = QStringLiteral("en_US"));
    ~SystemSpellChecker() override;

    // The application's one checker: the system check and its panel set its language, and
    // the editors' as-you-type marks follow it. Made on first use, in the locale's language,
    // its dictionary loading in the background so that the first window need not wait.
    static SystemSpellChecker& Shared();

    // False while the dictionary is still loading; DictionaryLoaded tells when it is done.
    bool IsLoaded() const { return !mLoadScheduled && mLoading.isFinished(); }
    // Whether a dictionary was found for the language.
    bool HasDictionary() const;
    // True when the dictionary knows the word, or when there is no dictionary for the word's
    // script (none for the language, or the word in a script the language is not written in);
    // an empty word is correct.
    bool IsWordCorrect(QStringView word) const;
    // Enchant's guesses for the word, best first; none without a dictionary.
    QStringList Suggestions(const QString& word) const;

    // Switches to the dictionary of the tag. "" means the locale's tag when Enchant has a
    // dictionary for it, else "en_US". A tag without a dictionary is kept, and every word then
    // counts as correct.
    void SetLanguage(const QString& language);
    // The tag in use, never "".
    QString Language() const;
    // The tags of every installed dictionary, sorted, each once.
    QStringList Languages() const;

signals:
    // The language changed: text marked with the old dictionary needs marking again.
    void LanguageChanged();
    // The dictionary loading in the background is ready.
    void DictionaryLoaded();

private:
    struct InBackground {};
    SystemSpellChecker(const QString& language, InBackground);

    void Open(const QString& language);
    void RequestDictionary();
    // Starts the loading that the constructor scheduled, if it has not started yet.
    void StartLoading() const;
    // Waits for a dictionary loading in the background.
    void WaitForDictionary() const;

    str_enchant_broker* mBroker = nullptr;
    str_enchant_dict* mDict = nullptr;
    QString mLanguage;
    QList<QChar::Script> mScripts; // of the language's words
    // Starting and waiting for the loading are no change of the checker.
    mutable bool mLoadScheduled = false;
    mutable QFuture<void> mLoading;
    mutable SpellingVerdicts mVerdicts;
};
