#include "publish/resultsdecipher.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/digitlines.h"
#include "markup/safetextreader.h"
#include "markup/tea.h"
#include "markup/teakey.h"

#include <QStringView>

#include <algorithm>
#include <iterator>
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

// True when the two are equal but for at most one digit changed, lost or added.
bool WithinOneEdit(QStringView a, QStringView b)
{
    if (qAbs(a.size() - b.size()) > 1)
        return false;
    qsizetype same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same])
        ++same;
    if (a.size() == b.size())
        return same == a.size() || a.sliced(same + 1) == b.sliced(same + 1);
    return a.size() < b.size() ? a.sliced(same) == b.sliced(same + 1) : a.sliced(same + 1) == b.sliced(same);
}

// True when the hex digits from the index on begin with the start sequence, or with what is left of
// it after one of its digits was changed, lost or added.
bool BeginsWithDamagedStart(QStringView text, qsizetype at, QStringView start)
{
    // A start sequence is eight digits; one more may have been added.
    char16_t digits[9];
    qsizetype count = 0;
    for (qsizetype i = at; i < text.size() && count < qsizetype(std::size(digits)); ++i) {
        if (SafeTextReader::DigitValue(text[i].unicode()) >= 0)
            digits[count++] = text[i].unicode();
    }
    for (qsizetype length = start.size() - 1; length <= qMin(count, start.size() + 1); ++length) {
        if (WithinOneEdit(QStringView(digits, length), start))
            return true;
    }
    return false;
}

// Where the digit lines of a piece whose end no checksum confirmed are its own: before the first
// line, after a whole result's worth of digits, whose digits begin with a damaged start sequence
// (another result). Otherwise every digit line read is the piece's.
qsizetype UnconfirmedEnd(QStringView piece, qsizetype readEnd, QStringView start)
{
    const SafeTextReader::StartSequence first = SafeTextReader::FindStartSequence(piece);
    if (first.keyLength < 0)
        return readEnd;
    qsizetype digits = 0;
    for (qsizetype at = first.after; at < readEnd;) {
        qsizetype lineEnd = at;
        while (lineEnd < readEnd && !DigitLines::IsLineEnd(piece[lineEnd].unicode()))
            ++lineEnd;
        digits += SafeTextReader::CountDigits(piece.sliced(at, lineEnd - at));
        at = qMin(lineEnd + 1, readEnd);
        if (at < readEnd && SafeTextReader::IsWhole(digits) && BeginsWithDamagedStart(piece, at, start))
            return at;
    }
    return readEnd;
}

// One result pasted, from the start of the line its start sequence stands on, judged by that
// start alone: its block end, checksum and marker. ownEnd: where its own lines end, as an index
// into the piece.
Piece DecipherPiece(const QString& piece, const QString& start, const TEAKey& key, qsizetype& ownEnd)
{
    bool enciphered = false, markerOK = false, checksumOK = false;
    Piece result;
    ownEnd = 0;
    result.text = TEA::Decipher(piece, key, enciphered, markerOK, checksumOK, &ownEnd);
    result.state = StateOf(enciphered, markerOK, checksumOK);
    if (!checksumOK)
        ownEnd = UnconfirmedEnd(piece, ownEnd, start);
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

// Whether the digits that end a line of text (the count of them) are the first digits of the start
// sequence, the rest of which a re-wrap put on the next line.
bool EndsWithStartsBeginning(const char16_t* line, const char16_t* next, qsizetype digits, QStringView start)
{
    if (digits == 0 || digits >= start.size())
        return false;
    QString all;
    for (const char16_t* p = line; p < next; ++p) {
        if (SafeTextReader::DigitValue(*p) >= 0)
            all += QChar(*p);
    }
    return start.startsWith(QStringView(all).last(digits));
}

// Runs of lines of digits that no start sequence led to and that could each be a result, without
// a word or number signed after a gap on their last line or one or two narrower lines at their
// end: results whose start could not be read. Blank lines may stand inside a run; other text ends
// it, and a line of text ending in a cipher block's worth of digits (words before a damaged start)
// or in the first digits of the start sequence begins one. Appends one piece for each.
void AppendUnreadResults(QStringView text, QStringView start, QList<Piece>& pieces)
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
            // A result's last line with words signed on it; not a word of hex letters alone. A last
            // line may hold fewer digits than a block: then it is the run's only where the run with
            // it could be a result.
            if (line.digits >= SafeTextReader::kBlockDigits
                || (!run.isEmpty() && CouldBeAResult(run + QList<qsizetype>{line.digits})))
                addLine(line.digits, line.beforeLastGap);
            endRun();
            break;
        case DigitLines::Kind::Text:
        case DigitLines::Kind::StartSequence:
            endRun();
            if (line.trailingDigits >= SafeTextReader::kBlockDigits
                || EndsWithStartsBeginning(p, line.next, line.trailingDigits, start))
                addLine(line.trailingDigits, -1);
            break;
        }
        p = line.next;
    }
    endRun();
}

// Text that no start sequence led to, cut before every line whose first digits are a damaged
// one, so that results pasted one under another, each with its start damaged, are each
// accounted for.
void AppendUnreadResultsCutAtDamagedStarts(QStringView text, QStringView start, QList<Piece>& pieces)
{
    qsizetype from = 0;
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && !DigitLines::IsLineEnd(text[lineEnd].unicode()))
            ++lineEnd;
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
        qsizetype firstDigit = 0;
        while (firstDigit < line.size() && SafeTextReader::DigitValue(line[firstDigit].unicode()) < 0)
            ++firstDigit;
        if (lineStart > from && BeginsWithDamagedStart(line, firstDigit, start)) {
            AppendUnreadResults(text.sliced(from, lineStart - from), start, pieces);
            from = lineStart;
        }
        lineStart = lineEnd + 1;
    }
    AppendUnreadResults(text.sliced(from), start, pieces);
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

// Where each piece of the paste begins: the start of the line that its start sequence stands on,
// or the start sequence itself where the one before stands on the same line.
QList<qsizetype> PieceBegins(QStringView pasted, const QList<qsizetype>& starts, qsizetype startSize)
{
    QList<qsizetype> begins;
    begins.reserve(starts.size());
    qsizetype previousEnd = 0;
    for (const qsizetype at : starts) {
        qsizetype begin = at;
        while (begin > previousEnd && !DigitLines::IsLineEnd(pasted[begin - 1].unicode()))
            --begin;
        begins.append(begin > previousEnd || begins.isEmpty() ? begin : at);
        previousEnd = at + startSize;
    }
    return begins;
}

// Every result pasted, in the order pasted: one piece for each start sequence of the application's
// key length, and one for each run of digit lines that no start led to (before the first start
// and after what each piece's own lines end). Empty when no such start sequence stands in it.
QList<Piece> ReadEachResult(const QString& pasted, const TEAKey& key)
{
    const QString start = TEA::GetDefaultSafeStartSequence();
    QList<qsizetype> starts;
    for (qsizetype at = pasted.indexOf(start); at >= 0; at = pasted.indexOf(start, at + start.size()))
        starts.append(at);
    QList<Piece> pieces;
    if (starts.isEmpty())
        return pieces;
    const QList<qsizetype> begins = PieceBegins(pasted, starts, start.size());
    AppendUnreadResultsCutAtDamagedStarts(QStringView(pasted).first(begins.first()), start, pieces);
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? begins[i + 1] : pasted.size();
        QString piece = pasted.sliced(begins[i], end - begins[i]);
        // Digits before the start on its line could make a start of another key length, which
        // would be read first: only their place counts, for the width of the line.
        for (qsizetype j = 0; j < starts[i] - begins[i]; ++j) {
            if (SafeTextReader::DigitValue(piece[j].unicode()) >= 0)
                piece[j] = u'x';
        }
        qsizetype ownEnd = 0;
        pieces.append(DecipherPiece(piece, start, key, ownEnd));
        AppendUnreadResultsCutAtDamagedStarts(QStringView(piece).sliced(ownEnd), start, pieces);
    }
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

    const bool anyRightPassword = std::any_of(pieces.cbegin(), pieces.cend(), [](const Piece& p) {
        return p.state == PieceState::Whole || p.state == PieceState::Corrupted;
    });
    const bool unread = std::any_of(pieces.cbegin(), pieces.cend(),
                                    [](const Piece& p) { return p.state == PieceState::StartUnread; });
    if (pieces.size() >= 2 && (anyRightPassword || unread))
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
