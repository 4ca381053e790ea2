#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/globals.h"
#include "markup/digitlines.h"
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
    QString text;  // the deciphered result; what could be salvaged when damaged
    PieceState state = PieceState::Whole;
};

PieceState StateOf(bool enciphered, bool markerOK, bool checksumOK)
{
    if (markerOK && checksumOK)
        return PieceState::Whole;
    // Too few digits to be deciphered: the piece lost most of itself.
    return markerOK || !enciphered ? PieceState::Corrupted : PieceState::OtherPassword;
}

// One piece for each result whose start could not be read in text that no start led to.
void AppendUnreadResults(QStringView text, QList<Piece>& pieces)
{
    for (qsizetype n = SafeTextReader::CountUnreadResults(text); n > 0; --n)
        pieces.append({QString(), PieceState::StartUnread});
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

DecryptOutcome PasswordError(const QString& password)
{
    return Error(password.isEmpty() ? u"Don't forget to enter a password"_s : u"Incorrect Password"_s, true);
}

// One result deciphered with the right password: shown when whole, else the question first.
DecryptOutcome SingleResult(const QString& text, bool whole)
{
    DecryptOutcome outcome;
    outcome.text = text;
    if (whole)
        outcome.errorLine = DecryptOutcome::ErrorLine::Hidden;
    else
        outcome.askCorrupted = true;
    return outcome;
}

// Where the result of the start before ends on the line from lineBegin, the start at on it: where
// it reads whole with the line's digits, right before the start (a result pasted with the caret
// still at the end of another's last digits; asked only where glued is set) or before a note
// glued on after a gap ("…4FC0A  2) "), which goes with the start. -1 where it does not.
qsizetype EndOfResultBefore(QStringView pasted, const SafeTextReader::StartSequence& before, qsizetype lineBegin,
                            qsizetype at, bool glued, const TEAKey& key)
{
    const char16_t* text = pasted.utf16();
    const auto completes = [&](qsizetype end) {
        if (DigitLines::Read(text + lineBegin, text + end, true, nullptr).kind != DigitLines::Kind::Digits)
            return false;
        const QStringView digits = pasted.sliced(before.after, end - before.after);
        return TEA::WholeEnds(digits, key, before.keyLength).contains(SafeTextReader::CountDigits(digits));
    };
    // The note: what shows between the last gap and the start.
    qsizetype noteEnd = at;
    while (noteEnd > lineBegin && DigitLines::IsQuoteMark(text[noteEnd - 1]))
        --noteEnd;
    qsizetype noteBegin = noteEnd;
    while (noteBegin > lineBegin && !DigitLines::IsQuoteMark(text[noteBegin - 1])
           && noteEnd - noteBegin <= SafeTextReader::kNoteCharacters)
        --noteBegin;
    qsizetype gap = noteBegin;
    while (gap > lineBegin && DigitLines::IsQuoteMark(text[gap - 1]))
        --gap;
    if (lineBegin < gap && gap < noteBegin
        && SafeTextReader::IsNote(pasted.sliced(noteBegin, noteEnd - noteBegin), 0, QByteArray(), 0))
        return completes(gap) ? noteBegin : -1;
    return glued && completes(at) ? at : -1;
}

// Where a note on a line of its own right above the line from lineBegin begins ("2.", "94%"), where
// the result of the start before reads whole without it and not with it: the note goes with the
// start under it. lineBegin where none stands so.
qsizetype NoteLineAbove(QStringView pasted, const SafeTextReader::StartSequence& before, qsizetype previousEnd,
                        qsizetype lineBegin)
{
    qsizetype noteEnd = lineBegin;
    while (noteEnd > previousEnd && DigitLines::IsLineEnd(pasted[noteEnd - 1].unicode()))
        --noteEnd;
    // Back over no more characters that show than a note holds.
    qsizetype noteBegin = noteEnd;
    for (qsizetype shown = 0; noteBegin > previousEnd && !DigitLines::IsLineEnd(pasted[noteBegin - 1].unicode());
         --noteBegin) {
        shown += DigitLines::IsQuoteMark(pasted[noteBegin - 1].unicode()) ? 0 : 1;
        if (shown > SafeTextReader::kNoteCharacters)
            return lineBegin;
    }
    if (noteBegin == previousEnd)
        return lineBegin;
    const SafeTextReader::Block without = SafeTextReader::ReadBlock(pasted.first(noteBegin), before);
    const char16_t* text = pasted.utf16();
    const char16_t* noteText = std::find_if_not(text + noteBegin, text + noteEnd, DigitLines::IsQuoteMark);
    if (!SafeTextReader::IsNote(QStringView(noteText, text + noteEnd), SafeTextReader::ListBullet(pasted, before),
                                without.raw, without.digits))
        return lineBegin;
    const bool wholeWithout = SafeTextReader::IsWhole(without.digits);
    const bool wholeWith = SafeTextReader::IsWhole(SafeTextReader::ReadBlock(pasted.first(lineBegin), before).digits);
    return wholeWithout && !wholeWith ? noteBegin : lineBegin;
}

// Where each piece of the paste begins: the start of the line that its start sequence stands on (or
// of a note on a line of its own above it), or the start sequence itself (or a note glued on before
// it) where the one before stands on the same line or the digits before it on its line complete the
// result before.
QList<qsizetype> PieceBegins(QStringView pasted, const QList<SafeTextReader::StartSequence>& starts,
                             const TEAKey& key)
{
    QList<qsizetype> begins;
    begins.reserve(starts.size());
    qsizetype previousEnd = 0;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const SafeTextReader::StartSequence& start = starts[i];
        qsizetype begin = start.at;
        while (begin > previousEnd && !DigitLines::IsLineEnd(pasted[begin - 1].unicode()))
            --begin;
        const qsizetype endBefore =
            i > 0 ? EndOfResultBefore(pasted, starts[i - 1], begin, start.at, begin > previousEnd, key) : -1;
        // A result whose start could not be read before it on its line is told of on its own.
        const bool ownLine = (begin > previousEnd || i == 0) && endBefore < 0
                             && SafeTextReader::CountUnreadResults(pasted.sliced(begin, start.at - begin)) == 0;
        if (ownLine && i > 0)
            begin = NoteLineAbove(pasted, starts[i - 1], previousEnd, begin);
        begins.append(ownLine ? begin : endBefore >= 0 ? endBefore : start.at);
        previousEnd = start.after;
    }
    return begins;
}

// One result pasted, from begin to end, judged by its start alone: its block end, checksum and
// marker; then what stands under its own lines: digit lines with which it reads whole again are not
// its text, but may be its own blocks that cancel in the checksum, and are told of as a result
// whose start could not be read; the rest as text that no start led to.
void AppendPiece(const QString& pasted, const SafeTextReader::StartSequence& start, qsizetype begin, qsizetype end,
                 const TEAKey& key, QList<Piece>& pieces)
{
    QString piece = pasted.sliced(begin, end - begin);
    // Digits before the start on its line could make a start of another key length, which
    // would be read first: only their place counts, for the width of the line.
    std::replace_if(piece.begin(), piece.begin() + (start.at - begin),
                    [](QChar c) { return SafeTextReader::DigitValue(c.unicode()) >= 0; }, u'x');
    bool enciphered = false, markerOK = false, checksumOK = false;
    qsizetype ownEnd = 0, heldEnd = 0;
    QString text = TEA::Decipher(piece, key, enciphered, markerOK, checksumOK, &ownEnd, &heldEnd);
    pieces.append({std::move(text), StateOf(enciphered, markerOK, checksumOK)});
    if (heldEnd > ownEnd)
        pieces.append({QString(), PieceState::StartUnread});
    AppendUnreadResults(QStringView(piece).sliced(heldEnd), pieces);
}

// The first start of the application's key length from the given index on; keyLength -1: none.
SafeTextReader::StartSequence NextStartOfTheKeyLength(QStringView pasted, qsizetype from)
{
    SafeTextReader::StartSequence start = SafeTextReader::FindStartSequence(pasted, from);
    while (start.keyLength >= 0 && start.keyLength != CoreApp().mEncryptionKeyLength)
        start = SafeTextReader::FindStartSequence(pasted, start.after);
    return start;
}

// Whether a start glued to digits inside a line is the result before's own digits (a cipher block
// may hold the start's eight digits): that result reads whole past it, and nowhere before it.
// Only the result before and this start's digits up to the next start (keyLength -1: none) are
// read, so that the time to read a paste of many results glued this way grows with its length alone.
bool InsideResultBefore(const QString& pasted, const QList<SafeTextReader::StartSequence>& starts,
                        const SafeTextReader::StartSequence& start, const SafeTextReader::StartSequence& next,
                        const TEAKey& key)
{
    if (starts.isEmpty() || SafeTextReader::DigitValue(pasted[start.at - 1].unicode()) < 0)
        return false;
    const SafeTextReader::StartSequence& before = starts.last();
    const qsizetype until = next.keyLength >= 0 ? next.at : pasted.size();
    const QStringView afterBefore = QStringView(pasted).sliced(before.after, until - before.after);
    const QList<qsizetype> ends = TEA::WholeEnds(afterBefore, key, before.keyLength);
    return !ends.isEmpty() && ends.first() > SafeTextReader::CountDigits(afterBefore.first(start.at - before.after));
}

// Every result pasted, in the order pasted: one piece for each start sequence of the application's
// key length, and one for each run of digit lines that no start led to (before the first start
// and after what each piece's own lines end). Empty when no such start sequence stands in it.
QList<Piece> ReadEachResult(const QString& pasted, const TEAKey& key)
{
    QList<SafeTextReader::StartSequence> starts;
    SafeTextReader::StartSequence next;
    for (SafeTextReader::StartSequence start = NextStartOfTheKeyLength(pasted, 0); start.keyLength >= 0;
         start = next) {
        next = NextStartOfTheKeyLength(pasted, start.after);
        if (!InsideResultBefore(pasted, starts, start, next, key))
            starts.append(start);
    }
    QList<Piece> pieces;
    if (starts.isEmpty())
        return pieces;
    const QList<qsizetype> begins = PieceBegins(pasted, starts, key);
    AppendUnreadResults(QStringView(pasted).first(begins.first()), pieces);
    for (qsizetype i = 0; i < starts.size(); ++i)
        AppendPiece(pasted, starts[i], begins[i], i + 1 < starts.size() ? begins[i + 1] : pasted.size(), key, pieces);
    return pieces;
}

// A paste without a start sequence of the application's key length, read whole.
DecryptOutcome DecryptWithoutDefaultStart(const QString& pasted, const TEAKey& key, const QString& password)
{
    bool enciphered = false, markerOK = false, checksumOK = false;
    const QString result = TEA::Decipher(pasted, key, enciphered, markerOK, checksumOK);
    if (result.isEmpty())
        return Error(pasted.isEmpty() ? u"Don't forget to paste the email"_s : u"The text is not encrypted"_s);
    if (!enciphered)
        return Error(u"Student submitted incomplete results - Can't Decrypt"_s);
    // A start sequence of a key length this version does not decipher.
    if (!markerOK && !checksumOK && result == pasted)
        return Error(u"Can't decrypt with "_s + AppInfo::ProductName() + u' ' + AppInfo::Version());
    if (!markerOK)
        return PasswordError(password);
    return SingleResult(result, checksumOK);
}

} // namespace

DecryptOutcome Decrypt(const QString& pasted, const QString& password)
{
    const TEAKey key(password);
    const QList<Piece> pieces = ReadEachResult(pasted, key);
    if (pieces.isEmpty())
        return DecryptWithoutDefaultStart(pasted, key, password);

    const bool allOtherPassword = std::all_of(pieces.cbegin(), pieces.cend(),
                                              [](const Piece& p) { return p.state == PieceState::OtherPassword; });
    if (pieces.size() >= 2 && !allOtherPassword)
        return DecipherEachResult(pieces);
    // One result, or several all sent with another password.
    const Piece& first = pieces.first();
    if (pieces.size() == 1 && first.text.isEmpty())
        return Error(u"The text is not encrypted"_s);
    if (first.state == PieceState::OtherPassword)
        return PasswordError(password);
    return SingleResult(first.text, first.state == PieceState::Whole);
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
