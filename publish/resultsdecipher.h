#pragma once

#include <QString>

// What deciphering the pasted body of results e-mails comes to, for the results window to
// show: the text that replaces the pasted one, the error line, where the focus goes, and
// whether the corrupted-data question must be asked first.
struct DecryptOutcome
{
    enum class ErrorLine { Unchanged, Hidden, Shown };

    // Replaces the field's text; empty: the field keeps what it holds.
    QString text;
    ErrorLine errorLine = ErrorLine::Unchanged;
    // The message, when the error line is shown.
    QString error;
    // The password was missing or wrong: the password field takes the focus.
    bool focusPassword = false;
    // One result, deciphered with the right password but damaged: ask whether to show it
    // anyway, then take ResultsDecipher::AfterCorruptedQuestion. text holds the salvage.
    bool askCorrupted = false;
};

// The decision of the results window, from pasted text and password to what it shows.
// Widget-free; GUI thread (the cipher's module state).
namespace ResultsDecipher {

DecryptOutcome Decrypt(const QString& pasted, const QString& password);
// The outcome once the corrupted-data question was answered (decryptAnyway: "Decrypt").
DecryptOutcome AfterCorruptedQuestion(const DecryptOutcome& asked, bool decryptAnyway);

} // namespace ResultsDecipher
