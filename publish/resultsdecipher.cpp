#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/digitlines.h"
#include "markup/safetextreader.h"
#include "markup/tea.h"
#include "markup/teakey.h"

#include <QStringView>

#include <algorithm>
#include <numeric>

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
constexpr qsizetype kShortestResultDigits = 8 + SafeTextReader::kHeaderDigits + SafeTextReader::kBlockDigits;
// A mail's lines of a result hold at least this many digits.
constexpr qsizetype kNarrowestLine = 32;

// Whether lines of digits that no start sequence led to (their digit counts) could be a result
// whose start could not be read: a result's digits, start sequence included, laid out as a mail
// lays out a result. Either they hold as many digits as a result (its start sequence changed, not
// lost) in lines as wide as a mail's, whatever their widths (a reply may have re-wrapped them);
// or the lines but the first and the last are of one such width and the first and the last no
// wider (a line lost as well).
bool CouldBeAResult(const QList<qsizetype>& lines)
{
    const qsizetype digits = std::accumulate(lines.cbegin(), lines.cend(), qsizetype(0));
    if (digits < kShortestResultDigits || *std::max_element(lines.cbegin(), lines.cend()) < kNarrowestLine)
        return false;
    if (SafeTextReader::IsWhole(digits - 8))
        return true;
    if (lines.size() < 3)
        return false;
    const qsizetype width = lines[1];
    return width >= kNarrowestLine && lines.first() <= width && lines.last() <= width
           && std::all_of(lines.cbegin() + 1, lines.cend() - 1, [width](qsizetype w) { return w == width; });
}

// Runs of lines of digits that no start sequence led to and that could each be a result, without
// a word or number signed after a gap on their last line or one or two narrower lines at their
// end: results whose start could not be read. Blank lines may stand inside a run; other text ends
// it, and a line of text ending in a cipher block's worth of digits (words before a damaged start)
// begins one. Appends one piece for each.
void AppendUnreadResults(QStringView text, QList<Piece>& pieces)
{
    QList<qsizetype> run;
    qsizetype lastBeforeGap = -1;  // the digits of the run's last line before its last gap
    auto couldBeAResult = [&run, &lastBeforeGap]() {
        if (run.isEmpty())
            return false;
        if (CouldBeAResult(run))
            return true;
        if (lastBeforeGap > 0) {
            QList<qsizetype> beforeGap = run;
            beforeGap.last() = lastBeforeGap;
            if (CouldBeAResult(beforeGap))
                return true;
        }
        const qsizetype widest = *std::max_element(run.cbegin(), run.cend());
        for (qsizetype dropped = 1; dropped <= 2 && dropped < run.size() && run[run.size() - dropped] < widest;
             ++dropped) {
            if (CouldBeAResult(run.first(run.size() - dropped)))
                return true;
        }
        return false;
    };
    auto endRun = [&]() {
        if (couldBeAResult())
            pieces.append({QString(), PieceState::StartUnread});
        run.clear();
        lastBeforeGap = -1;
    };
    auto addLine = [&](qsizetype digits, qsizetype beforeGap) {
        run.append(digits);
        lastBeforeGap = beforeGap;
    };
    const char16_t* end = text.utf16() + text.size();
    for (const char16_t* p = text.utf16(); p < end;) {
        DigitLines::Line line = DigitLines::Read(p, end, true, nullptr);
        // Another key length's start sequence: digits like the others.
        if (line.kind == DigitLines::Kind::StartSequence)
            line = DigitLines::Read(line.next, end, false, nullptr);
        const qsizetype width = line.digits + line.lowerCased;
        switch (line.kind) {
        case DigitLines::Kind::Blank:
            break;
        case DigitLines::Kind::Digits:
            // A short word of the letters a to f ("Ada") is not a line of digits.
            if (line.lowerCased == 0 || width >= SafeTextReader::kBlockDigits)
                addLine(width, line.beforeLastGap);
            else
                endRun();
            break;
        case DigitLines::Kind::DigitsThenText:
            // A result's last line with words signed on it; not a word of hex letters alone.
            if (line.digits >= SafeTextReader::kBlockDigits)
                addLine(line.digits, line.beforeLastGap);
            endRun();
            break;
        case DigitLines::Kind::Text:
        case DigitLines::Kind::StartSequence:
            endRun();
            if (line.trailingDigits >= SafeTextReader::kBlockDigits)
                addLine(line.trailingDigits, -1);
            break;
        }
        p = line.next;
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
