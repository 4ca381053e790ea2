#pragma once

#include <QString>

struct str_enchant_broker;
struct str_enchant_dict;

// The system's spelling service: words checked against Enchant's dictionary of a language.
// It fails soft: without Enchant's dictionary for the language every word counts as correct.
// GUI thread only.
class SystemSpellChecker
{
public:
    // language: an Enchant tag such as "en_US".
    explicit SystemSpellChecker(const QString& language = QStringLiteral("en_US"));
    ~SystemSpellChecker();
    SystemSpellChecker(const SystemSpellChecker&) = delete;
    SystemSpellChecker& operator=(const SystemSpellChecker&) = delete;

    // The application's one checker for American English, made on first use.
    static SystemSpellChecker& Shared();

    // Whether a dictionary was found for the language.
    bool HasDictionary() const { return mDict != nullptr; }
    // True when the dictionary knows the word, or when there is no dictionary; an empty
    // word is correct.
    bool IsWordCorrect(const QString& word) const;

private:
    str_enchant_broker* mBroker = nullptr;
    str_enchant_dict* mDict = nullptr;
};
