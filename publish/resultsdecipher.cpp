#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/safetextreader.h"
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

enum class PieceState { Whole, Corrupted, OtherPassword, StartUnread };

struct Piece
{
    QString text;  // the deciphered result; empty when damaged
    PieceState state = PieceState::Whole;
};

PieceState StateOf(bool enciphered, bool markerOK, bool checksumOK)
{
    if (markerOK && checksumOK)
        return PieceState::Whole;
    // Too few digits to be deciphered: the piece lost most of itself.
    return markerOK || !enciphered ? PieceState::Corrupted : PieceState::OtherPassword;
}

// Each piece after a start sequence is judged as a single result is: its own block end,
// checksum and marker. readEnd: where what was read of it ends, as an index into the piece.
Piece DecipherPiece(QStringView piece, const QString& start, const TEAKey& key, qsizetype& readEnd)
{
    bool enciphered = false, markerOK = false, checksumOK = false;
    Piece result;
    readEnd = 0;
    result.text = TEA::Decipher(start + piece, key, enciphered, markerOK, checksumOK, &readEnd);
    readEnd = qMax<qsizetype>(readEnd - start.size(), 0);
    result.state = StateOf(enciphered, markerOK, checksumOK);
    if (result.state != PieceState::Whole)
        result.text.clear();
    return result;
}

// The digits of the shortest result: start sequence, pad digit and checksum, one cipher block.
constexpr qsizetype kShortestResultDigits = 8 + 18 + 16;

bool IsBlankInLine(QChar c)
{
    return c.isSpace() || c == u'>' || c.category() == QChar::Other_Format;
}

// Runs of lines of hex digits that no start sequence led to, each with the digits of a result:
// results whose start could not be read. Blank lines may stand inside a run; a line of other
// text ends it. Appends one piece for each.
void AppendUnreadResults(QStringView text, QList<Piece>& pieces)
{
    qsizetype runDigits = 0;
    auto endRun = [&]() {
        if (runDigits >= kShortestResultDigits)
            pieces.append({QString(), PieceState::StartUnread});
        runDigits = 0;
    };
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype digits = 0, other = 0;
        for (const QChar c : text.sliced(lineStart, lineEnd - lineStart)) {
            if (SafeTextReader::DigitValue(c.unicode()) >= 0)
                ++digits;
            else if (!IsBlankInLine(c))
                ++other;
        }
        // Mostly digits: a line of a result, maybe with a word before its damaged start.
        if (digits >= SafeTextReader::kBlockDigits && other * 4 <= digits)
            runDigits += digits;
        else if (digits > 0 || other > 0)
            endRun();
        lineStart = lineEnd + 1;
    }
    endRun();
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
QString DamageMessage(const QList<qsizetype>& corrupted, const QList<qsizetype>& otherPassword,
                      const QList<qsizetype>& startUnread)
{
    const int kinds = int(!corrupted.isEmpty()) + int(!otherPassword.isEmpty()) + int(!startUnread.isEmpty());
    if (kinds > 1) {
        QList<qsizetype> damaged = corrupted + otherPassword + startUnread;
        std::sort(damaged.begin(), damaged.end());
        return u"Results "_s + Numbers(damaged) + u" could not be decrypted"_s;
    }
    if (!corrupted.isEmpty())
        return (corrupted.size() > 1 ? u"The data of results "_s : u"The data of result "_s) + Numbers(corrupted)
               + u" has been corrupted"_s;
    if (!otherPassword.isEmpty())
        return (otherPassword.size() > 1 ? u"Results "_s : u"Result "_s) + Numbers(otherPassword)
               + (otherPassword.size() > 1 ? u" were"_s : u" was"_s) + u" sent with another password"_s;
    if (!startUnread.isEmpty())
        return (startUnread.size() > 1 ? u"The starts of results "_s : u"The start of result "_s)
               + Numbers(startUnread) + u" could not be read"_s;
    return QString();
}

// Several results pasted one after another, each under its heading; a damaged one is marked
// there and on the error line, and hides none of the others.
DecryptOutcome DecipherEachResult(const QList<Piece>& pieces)
{
    const QString eol = AppInfo::EndOfLine();
    DecryptOutcome outcome;
    QList<qsizetype> corrupted, otherPassword, startUnread;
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
        case PieceState::StartUnread:
            startUnread.append(n + 1);
            outcome.text.append(u"(The start of this result could not be read.)"_s);
            break;
        }
        outcome.text.append(eol).append(eol);
    }
    const QString damage = DamageMessage(corrupted, otherPassword, startUnread);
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
    qsizetype readEnd = 0;
    QString result = TEA::Decipher(pasted, key, enciphered, markerOK, checksumOK, &readEnd);

    if (result.isEmpty())
        return Error(pasted.isEmpty() ? u"Don't forget to paste the email"_s : u"The text is not encrypted"_s);
    if (!enciphered)
        return Error(u"Student submitted incomplete results - Can't Decrypt"_s);
    // A start sequence of a key length this version does not decipher.
    if (!markerOK && !checksumOK && result == pasted)
        return Error(u"Can't decrypt with "_s + AppInfo::ProductName() + u' ' + AppInfo::Version());

    // Every result pasted is accounted for in the order pasted: the text before the first start
    // sequence and after what was read of each result may hold results whose start was damaged.
    const QString start = TEA::GetDefaultSafeStartSequence();
    QList<qsizetype> starts;
    for (qsizetype at = pasted.indexOf(start); at >= 0; at = pasted.indexOf(start, at + start.size()))
        starts.append(at);
    QList<Piece> pieces;
    bool anyRightPassword = false;
    if (!starts.isEmpty())
        AppendUnreadResults(QStringView(pasted).first(starts.first()), pieces);
    if (starts.size() == 1) {
        pieces.append({result, StateOf(enciphered, markerOK, checksumOK)});
        AppendUnreadResults(QStringView(pasted).sliced(qMax(readEnd, starts.first())), pieces);
        anyRightPassword = markerOK;
    } else {
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const qsizetype from = starts[i] + start.size();
            const qsizetype to = i + 1 < starts.size() ? starts[i + 1] : pasted.size();
            const QStringView piece = QStringView(pasted).sliced(from, to - from);
            qsizetype pieceReadEnd = 0;
            pieces.append(DecipherPiece(piece, start, key, pieceReadEnd));
            anyRightPassword = anyRightPassword || pieces.last().state != PieceState::OtherPassword;
            AppendUnreadResults(piece.sliced(pieceReadEnd), pieces);
        }
    }
    const bool unread = std::any_of(pieces.cbegin(), pieces.cend(),
                                    [](const Piece& p) { return p.state == PieceState::StartUnread; });
    if (pieces.size() >= 2 && (anyRightPassword || unread))
        return DecipherEachResult(pieces);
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
