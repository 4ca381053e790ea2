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

// Several results pasted one after another: each piece after a start sequence is one result,
// under its heading.
QString DecipherEachResult(const QList<QStringView>& pieces, const QString& start, const TEAKey& key)
{
    const QString eol = AppInfo::EndOfLine();
    QString answer;
    // A deciphered result takes half its digits; one block of memory for all of them.
    qsizetype digits = 0;
    for (QStringView piece : pieces)
        digits += piece.size();
    answer.reserve(digits / 2 + pieces.size() * 32);
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        answer.append(u"Quiz Results #"_s).append(Globals::IntStr(n + 1)).append(eol);
        answer.append(TEA::Decipher(start + pieces[n], key)).append(eol).append(eol);
    }
    return answer;
}

} // namespace

DecryptOutcome Decrypt(const QString& pasted, const QString& password)
{
    const TEAKey key(password);
    bool enciphered = false, markerOK = false, checksumOK = false;
    QString result = TEA::Decipher(pasted, key, enciphered, markerOK, checksumOK);

    if (result.isEmpty())
        return Error(pasted.isEmpty() ? u"Don't forget to paste the email"_s : u"The text is not encrypted"_s);
    if (!enciphered)
        return Error(u"Student submitted incomplete results - Can't Decrypt"_s);
    // A start sequence of a key length this version does not decipher.
    if (!markerOK && !checksumOK && result == pasted)
        return Error(u"Can't decrypt with "_s + AppInfo::ProductName() + u' ' + AppInfo::Version());
    if (!markerOK)
        return Error(password.isEmpty() ? u"Don't forget to enter a password"_s : u"Incorrect Password"_s, true);

    DecryptOutcome outcome;
    const QString start = TEA::GetDefaultSafeStartSequence();
    QList<QStringView> pieces = QStringView(pasted).split(start);
    pieces.removeFirst();
    // Several results pasted one after another, whether or not the first one's block ends
    // before the next mail: each is shown under its heading.
    if (pieces.size() >= 2) {
        // The whole paste's text is not shown: its memory serves the results instead.
        result = QString();
        outcome.text = DecipherEachResult(pieces, start, key);
        return outcome;
    }
    outcome.text = result;
    if (checksumOK)
        outcome.errorLine = DecryptOutcome::ErrorLine::Hidden;
    else
        outcome.askCorrupted = true;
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
