#pragma once

#include <QString>

// Where the built-in spelling engine gets the text of its phonetic dictionary. The
// application shell implements it over its resources folder and registers it at start-up;
// tests register their own.
class PhoneticDictSource
{
public:
    virtual ~PhoneticDictSource() = default;
    // The whole text of "PhoneticDict.txt", line ends included, or "" when it cannot be read.
    virtual QString PhoneticDict() = 0;
};

// Registers the source (not owned); nullptr, the state at start, means no dictionary.
void SetPhoneticDictSource(PhoneticDictSource* source);

// The resource accessor of the phonetic dictionary: the registered source's text, or ""
// when none is registered.
QString PhoneticDict();
