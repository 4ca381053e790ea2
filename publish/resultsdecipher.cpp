#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/tea.h"
#include "markup/teakey.h"

#include <QStringView>

#include <algorithm>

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

enum class PieceState { Whole, Corrupted, OtherPassword };

struct Piece
{
    QString text;  // the deciphered result; empty when damaged
    PieceState state = PieceState::Whole;
};

// Each piece after a start sequence is judged as a single result is: its own block end,
// checksum and marker.
Piece DecipherPiece(QStringView piece, const QString& start, const TEAKey& key)
{
    bool enciphered = false, markerOK = false, checksumOK = false;
    Piece result;
    result.text = TEA::Decipher(start + piece, key, enciphered, markerOK, checksumOK);
    if (!markerOK || !checksumOK) {
        // Too few digits to be deciphered: the piece lost most of itself.
        result.state = markerOK || !enciphered ? PieceState::Corrupted : PieceState::OtherPassword;
        result.text.clear();
    }
    return result;
}

// "#2", "#2 and #5", "#2, #3 and #5".
QString Numbers(const QList<qsizetype>& numbers)
{
    QString list;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            list += i + 1 == numbers.size() ? u" and "_s : u", "_s;
        list += u'#' + Globals::IntStr(numbers[i]);
    }
    return list;
}

// The error line for the damaged pieces, or "" when every piece is whole. Short enough for the
// line: the marks under the headings tell more.
QString DamageMessage(const QList<qsizetype>& corrupted, const QList<qsizetype>& otherPassword)
{
    if (!corrupted.isEmpty() && !otherPassword.isEmpty()) {
        QList<qsizetype> damaged = corrupted + otherPassword;
        std::sort(damaged.begin(), damaged.end());
        return u"Results "_s + Numbers(damaged) + u" could not be decrypted"_s;
    }
    if (!corrupted.isEmpty())
        return (corrupted.size() > 1 ? u"The data of results "_s : u"The data of result "_s) + Numbers(corrupted)
               + u" has been corrupted"_s;
    if (!otherPassword.isEmpty())
        return (otherPassword.size() > 1 ? u"Results "_s : u"Result "_s) + Numbers(otherPassword)
               + (otherPassword.size() > 1 ? u" were"_s : u" was"_s) + u" sent with another password"_s;
    return QString();
}

// Several results pasted one after another, each under its heading; a damaged one is marked
// there and on the error line, and hides none of the others.
DecryptOutcome DecipherEachResult(const QList<Piece>& pieces)
{
    const QString eol = AppInfo::EndOfLine();
    DecryptOutcome outcome;
    QList<qsizetype> corrupted, otherPassword;
    qsizetype size = 0;
    for (const Piece& piece : pieces)
        size += piece.text.size() + 64;
    outcome.text.reserve(size);
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        outcome.text.append(u"Quiz Results #"_s).append(Globals::IntStr(n + 1)).append(eol);
        switch (pieces[n].state) {
        case PieceState::Whole:
            outcome.text.append(pieces[n].text);
            break;
        case PieceState::Corrupted:
            corrupted.append(n + 1);
            outcome.text.append(u"(The data of this result has been corrupted. Paste it alone to decrypt it anyway.)"_s);
            break;
        case PieceState::OtherPassword:
            otherPassword.append(n + 1);
            outcome.text.append(u"(This result was sent with another password.)"_s);
            break;
        }
        outcome.text.append(eol).append(eol);
    }
    const QString damage = DamageMessage(corrupted, otherPassword);
    if (!damage.isEmpty()) {
        outcome.errorLine = DecryptOutcome::ErrorLine::Shown;
        outcome.error = damage;
    }
    return outcome;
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

    const QString start = TEA::GetDefaultSafeStartSequence();
    QList<QStringView> split = QStringView(pasted).split(start);
    split.removeFirst();
    if (split.size() >= 2) {
        QList<Piece> pieces;
        bool anyRightPassword = false;
        for (QStringView piece : split) {
            pieces.append(DecipherPiece(piece, start, key));
            anyRightPassword = anyRightPassword || pieces.last().state != PieceState::OtherPassword;
        }
        if (anyRightPassword)
            return DecipherEachResult(pieces);
    }
    if (!markerOK)
        return Error(password.isEmpty() ? u"Don't forget to enter a password"_s : u"Incorrect Password"_s, true);

    DecryptOutcome outcome;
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
