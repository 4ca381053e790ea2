#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/tea.h"
#include "markup/teakey.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace ResultsDecipher {

namespace {

DecryptOutcome Error(const QString& message, bool focusPassword = false)
{
    DecryptOutcome outcome;
    outcome.errorLine = DecryptOutcome::ErrorLine::Shown;
    outcome.error = message;
    outcome.focusPassword = focusPassword;
    return outcome;
}

// Several results pasted one after another decipher as one damaged text; each piece after a
// start sequence is one result again. Fewer than two pieces: "".
QString DecipherEachResult(const QString& pasted, const TEAKey& key)
{
    const QString start = TEA::GetDefaultSafeStartSequence();
    QList<QStringView> pieces = QStringView(pasted).split(start);
    pieces.removeFirst();
    if (pieces.size() < 2)
        return QString();
    const QString eol = AppInfo::EndOfLine();
    QString answer;
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        answer += u"Quiz Results #"_s + Globals::IntStr(n + 1) + eol
                  + TEA::Decipher(start + pieces[n], key) + eol + eol;
    }
    return answer;
}

} // namespace

DecryptOutcome Decrypt(const QString& pasted, const QString& password)
{
    const TEAKey key(password);
    bool enciphered = false, markerOK = false, checksumOK = false;
    const QString result = TEA::Decipher(pasted, key, enciphered, markerOK, checksumOK);

    if (result.isEmpty())
        return Error(pasted.isEmpty() ? u"Don't forget to paste the email"_s : u"The text is not encrypted"_s);
    if (!enciphered)
        return Error(u"Student submitted incomplete results - Can't Decrypt"_s);
    if (markerOK && checksumOK) {
        DecryptOutcome outcome;
        outcome.text = result;
        outcome.errorLine = DecryptOutcome::ErrorLine::Hidden;
        return outcome;
    }
    // A start sequence of a key length this version does not decipher.
    if (!markerOK && !checksumOK && result == pasted)
        return Error(u"Can't decrypt with "_s + AppInfo::ProductName() + u' ' + AppInfo::Version());
    if (!markerOK)
        return Error(password.isEmpty() ? u"Don't forget to enter a password"_s : u"Incorrect Password"_s, true);

    DecryptOutcome outcome;
    outcome.text = DecipherEachResult(pasted, key);
    if (outcome.text.isEmpty()) {
        outcome.text = result;
        outcome.askCorrupted = true;
    }
    return outcome;
}

DecryptOutcome AfterCorruptedQuestion(const DecryptOutcome& asked, bool decryptAnyway)
{
    DecryptOutcome outcome;
    if (decryptAnyway) {
        outcome = Error(u"The data has been corrupted"_s);
        outcome.text = asked.text;
    } else {
        outcome.errorLine = DecryptOutcome::ErrorLine::Hidden;
    }
    return outcome;
}

} // namespace ResultsDecipher
