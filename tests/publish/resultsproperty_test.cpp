// Students' results as mail programs lay them out, damage them and paste them, several at a time,
// into the results window. What the window makes of each paste is judged against each result's own
// truth: the text the student sent, enciphered by the program's cipher, and a reading of our own of
// the digits as they were pasted, made from the format alone (every upper-case hex digit after the
// start sequence, deciphered by the small TEA below). The program's reader is never asked.
//
// The rules the window keeps, for every result of every paste:
// 1. A whole result shows its text exactly: alone in the paste with no heading, the error line
//    hidden and no question; among several under its own heading "Quiz Results #n", in the order
//    pasted, with no mark.
// 2. A damaged result is told: asked about when it stands alone, marked under its own heading among
//    several, or named on the error line alone where no result of the paste could be deciphered
//    (every start damaged, or every result sent with another password). It never shows as good
//    with a text other than its truth ...
// 3. ... except where its digits, as pasted, hold (checksum right and check marker found): damage
//    the checksum cannot see, such as a lost or doubled line of whole cipher blocks whose text
//    cancels, or two swapped lines of whole blocks. It may then show what those digits hold. So
//    where its end was cut or lost and they hold without the rest of a cipher block that ends them,
//    unless that rest begins as the last block kept does: it may be a number, a class or initials
//    typed under a result whose lost blocks cancel. Where it stands alone on the last line in one or
//    two digits and no block of the run that cancels is kept, it may be a class or initials all the
//    same.
// 4. A whole result may be asked about or marked only where the layout does not tell its end: a
//    digit line right under its last line or after a blank line, which may be that line,
//    damaged, where the last line is as wide as the lines above it (or narrower by a digit or
//    two, as a stray character a mail counted makes a line) or the result stands on one
//    line of up to 160 digits; under a re-wrapped result, a digit line right under it or after a
//    blank line; or its own last line or two, whole blocks that cancel, which could be a number
//    signed under a shorter result. So may one under which the first digit line, or a short number
//    or word alone on a line right above the next result's damaged start, begins as its last cipher
//    block does (as what is left of a last line doubled or cut short would), or one a stray letter
//    inside which stands alone on a line, as a word a reply's re-wrap left there. Typed groups of
//    digits, lower-case hashes, words of the letters A to F, text on its last line, a typed number
//    of 12 or more digits 0 to 9 alone after a blank line (but where blank lines stand between its
//    own lines or a reply re-wrapped them) and the next result's damaged start, unless the result
//    holds with it as well, are not such lines.
// 5. A heading too many is better than a result lost: a paste with a damaged result may show an
//    extra heading with a mark. A paste of whole results gains none, but where digit lines under a
//    result hold as many as a whole result, with or without their last line or two (a key a reply
//    re-wrapped into 42 and 6), or, read after its digits, make it hold again (a number signed
//    twice, whose blocks cancel, may be its own), or where a stray letter inside it stands alone on a
//    line (the digit lines after that word may read as a result whose start could not be read); no
//    heading shows a text that no result sent.
// 6. Where results are headed, the error line names exactly the marked ones, and shows only when
//    one is marked.
//
// CTest runs a few seeds at the committed size. Any seeds at any size, printing each failing seed
// and, whole, the first failing case, as literals to paste into a test:
//   VELTRANE_RESULTS_SEEDS=1-200 VELTRANE_RESULTS_CASES=8000 build/tests/publish/publish_property_tests
// With VELTRANE_RESULTS_LIST set, every failing paste is listed too, a line each; with
// VELTRANE_RESULTS_SHOW=n, case n is printed whole, and its paste written to the file named by
// VELTRANE_RESULTS_SHOW_TO. With VELTRANE_RESULTS_DIGEST set, each seed's outcomes are printed as
// one hash, to tell whether two builds of the reader decide every paste alike.
// (seeds as "7", "1-200" or "3,5,10-20").
#include "publish/resultsdecipher.h"

#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/teakeysettings.h"

#include "tests/support/ciphertest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Photosynthesis7"_s;
const QString kOtherPassword = u"Osmosis and diffusion"_s;
// The start sequence, "X2BW" in hex for key length 2; the pad digit and the checksum; a cipher block.
constexpr qsizetype kStartDigits = 8;
constexpr qsizetype kHeaderDigits = 18;
constexpr qsizetype kBlockDigits = 16;

// ---------------------------------------------------------------------------------------------
// The reading of the format: pad digit and checksum in clear, then blocks of the check marker and
// the UTF-8 text, enciphered by TEA with 16 cycles and key words k0, k1, k0, k1.

struct Reading
{
    bool markerFound = false;
    bool checksumRight = false;
    QByteArray text;  // after the marker, without the padding
    bool Holds() const { return markerFound && checksumRight; }
};

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The upper-case hex digits of the text, whatever stands between them.
QString HexDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (HexValue(c) >= 0)
            digits += c;
    }
    return digits;
}

quint32 BigEndian(const QByteArray& bytes, qsizetype at)
{
    return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 | quint32(uchar(bytes[at + 2])) << 8
           | quint32(uchar(bytes[at + 3]));
}

Reading Read(const QString& afterStart)
{
    const QString digits = HexDigits(afterStart);
    QByteArray raw;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        raw.append(char(i + 1 < digits.size() ? HexValue(digits[i]) << 4 | HexValue(digits[i + 1]) : HexValue(digits[i])));
    Reading reading;
    if (raw.size() <= 9)
        return reading;
    const qsizetype pad = raw[0] >= '0' && raw[0] <= '9' ? raw[0] - '0' : 0;
    quint32 expected = 0;
    bool expectedReadable = true;
    for (qsizetype i = 1; i < 9; ++i) {
        const int value = HexValue(QLatin1Char(raw[i]));
        expectedReadable = expectedReadable && value >= 0;
        expected = expected << 4 | quint32(qMax(value, 0));
    }
    QByteArray plain = raw.mid(9);
    plain.append(QByteArray((8 - plain.size() % 8) % 8, '\0'));
    const TEAKey::Words k = TEAKey(kPassword).GetKey();
    quint32 checksum = 0;
    for (qsizetype at = 0; at < plain.size(); at += 8) {
        quint32 y = BigEndian(plain, at), z = BigEndian(plain, at + 4), sum = 0xE3779B90u;
        for (int cycle = 0; cycle < 16; ++cycle) {
            z -= ((y << 4) + k[0]) ^ (y + sum) ^ ((y >> 5) + k[1]);
            y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
            sum -= 0x9E3779B9u;
        }
        checksum ^= y ^ z;
        for (int i = 0; i < 4; ++i) {
            plain[at + i] = char(y >> (24 - 8 * i));
            plain[at + 4 + i] = char(z >> (24 - 8 * i));
        }
    }
    const QByteArray marker = TEAKeys().GetCheckMarker();
    reading.checksumRight = expectedReadable && (checksum & 0x7FFFFFFFu) == expected;
    reading.markerFound = plain.startsWith(marker);
    reading.text = plain.left(qMax<qsizetype>(plain.size() - pad, 0)).mid(marker.size());
    return reading;
}

// ---------------------------------------------------------------------------------------------
// Seeded choices.

class Random
{
public:
    explicit Random(quint64 seed)
        : mEngine(seed)
    {
    }
    qsizetype Below(qsizetype n) { return qsizetype(mEngine() % quint64(n)); }
    bool OneIn(qsizetype n) { return Below(n) == 0; }
    template <typename List>
    const auto& Pick(const List& list)
    {
        return list[Below(qsizetype(std::size(list)))];
    }
    QString Digits(qsizetype count, bool hexLetters)
    {
        QString digits;
        for (qsizetype i = 0; i < count; ++i)
            digits += QChar(u"0123456789ABCDEF"[Below(hexLetters ? 16 : 10)]);
        return digits;
    }

private:
    std::mt19937_64 mEngine;
};

// ---------------------------------------------------------------------------------------------
// Results as the web quiz sends them: a name, a score, answers of 0 to 5,000 characters.

const QString kNames[] = {u"Ann Lee"_s, u"Ada"_s, u"Deb"_s, u"Bea"_s, u"Ed"_s, u"Abe"_s, u"Zoë Ørsted"_s, u"李明"_s,
                          u"Fabian"_s};

QString Truncated(QString text, qsizetype length)
{
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

QString Answer(Random& random, qsizetype length)
{
    static const QString words[] = {u"Mitochondria"_s, u"the cell wall"_s, u"1789"_s, u"Yes"_s, u"photosynthesis."_s,
                                    u"Ça a changé"_s, u"Grüße aus Köln"_s, u"日本語"_s, u"Ωμέγα"_s, u"ABBA"_s,
                                    u"DEAD BEEF"_s, u"\n"_s, u"--"_s, u"Ed"_s};
    static const QString runs[] = {u"?"_s, u" "_s, u"-"_s, u"!"_s, u"a"_s, u"😀"_s, u"\n"_s, u"é"_s, u"ha"_s,
                                   u"Correct\n"_s, u"0"_s, u"S"_s};
    static const QString nonAscii[] = {u"é"_s, u"ü"_s, u"ß"_s, u"Ω"_s, u"日"_s, u"本"_s, u"ç"_s, u"ø"_s, u"—"_s,
                                       u"€"_s, u"♮"_s, u"⇔"_s, u" "_s};
    static const QString emoji[] = {u"😀"_s, u"🙂"_s, u"👍🏽"_s, u"🧪"_s, u"❤️"_s, u"🇫🇷"_s, u" "_s};
    QString answer;
    switch (random.Below(6)) {
    case 0:
        while (answer.size() < length)
            answer += random.Pick(words) + u' ';
        break;
    case 1: {
        // A run of one character, as in "Yes??????..." or "1000...0".
        static const QString heads[] = {QString(), u"Yes"_s, u"1"_s};
        answer = random.Pick(heads);
        const QString run = random.Pick(runs);
        while (answer.size() < length)
            answer += run;
        break;
    }
    case 2: return random.Digits(length, false);
    case 3:
        while (answer.size() < length)
            answer += QChar(u"ABCDEFabcdef"[random.Below(12)]);
        break;
    case 4:
        while (answer.size() < length)
            answer += random.Pick(nonAscii);
        break;
    default:
        while (answer.size() < length)
            answer += random.Pick(emoji);
        break;
    }
    return Truncated(answer, length);
}

QString ResultText(Random& random, qsizetype longestAnswer)
{
    QString text = u"Name: "_s + random.Pick(kNames) + u'\n';
    if (!random.OneIn(3))
        text += u"Quiz: Cells 2B\nScore: "_s + QString::number(random.Below(11)) + u" of 10\n"_s;
    const qsizetype answers = 1 + random.Below(3);
    for (qsizetype i = 1; i <= answers; ++i)
        text += QString::number(i) + u". "_s + Answer(random, random.Below(longestAnswer + 1)) + u'\n';
    if (random.OneIn(2))
        text.chop(1);
    return text;
}

// A result whose answer ends in a run of one character, its plain text filling whole blocks, and a
// mail width at which its last digit line holds two or more whole cipher blocks of that run alone:
// they cancel in the checksum, so only the layout tells that the line is the result's. Sets the
// text and the width; false when no width from 56 to 100 does it for the runs tried.
bool AimedAtLastLine(Random& random, qsizetype leadSize, QString& text, qsizetype& width)
{
    static const QString heads[] = {u"1. Yes"_s, u"1. The answer is 1"_s, u"Quiz: Cells 2B\nScore: 9 of 9\n"_s,
                                    u"1. "_s, u"1. Ha"_s};
    static const QString runs[] = {u"!"_s, u"0"_s, u"\n"_s, u"ha"_s, u"S"_s};
    const qsizetype markerBytes = TEAKeys().GetCheckMarker().size();
    for (int attempt = 0; attempt < 64; ++attempt) {
        QString head = u"Name: "_s + random.Pick(kNames) + u'\n' + random.Pick(heads);
        const QString tail = random.Pick(runs).repeated(16 + random.Below(48));
        while ((markerBytes + (head + tail).toUtf8().size()) % 8 != 0)
            head += u' ';
        const qsizetype runFrom = 2 * (markerBytes + head.toUtf8().size());  // of the cipher digits
        const qsizetype digits = kStartDigits + kHeaderDigits + 2 * (markerBytes + (head + tail).toUtf8().size());
        const qsizetype w = 56 + random.Below(45);
        const qsizetype first = w - leadSize;
        if (first <= kStartDigits || digits <= first)
            continue;
        const qsizetype lastFrom = first + (digits - first - 1) / w * w;
        const qsizetype lastFromBlocks = lastFrom - kStartDigits - kHeaderDigits;
        if (lastFromBlocks % kBlockDigits == 0 && lastFromBlocks >= runFrom && digits - lastFrom >= 2 * kBlockDigits) {
            text = head + tail;
            width = w;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// What happens to the digits on their way to the results window.

enum class Damage {
    None,
    LineLost,
    LastLineLost,
    LineCut,
    LinesSwapped,
    LineDoubled,
    DigitChanged,
    DigitLowerCased,
    LastGroupRepeated,
    ZerosAfter,
    OtherPassword,
    StartDamaged,
    LastLineDigitLost,
    LastLineCut,
    LastLineZeroAsO,
    PasteEndsInLastLine,
};

const char* NameOf(Damage damage)
{
    switch (damage) {
    case Damage::None: return "whole";
    case Damage::LineLost: return "a line lost";
    case Damage::LastLineLost: return "the last line lost";
    case Damage::LineCut: return "a line cut";
    case Damage::LinesSwapped: return "two lines swapped";
    case Damage::LineDoubled: return "a line doubled";
    case Damage::DigitChanged: return "a digit changed";
    case Damage::DigitLowerCased: return "a digit lower-cased";
    case Damage::LastGroupRepeated: return "the last group repeated";
    case Damage::ZerosAfter: return "a line of zeros after";
    case Damage::OtherPassword: return "sent with another password";
    case Damage::StartDamaged: return "its start damaged";
    case Damage::LastLineDigitLost: return "a digit of the last line lost";
    case Damage::LastLineCut: return "the last line cut short";
    case Damage::LastLineZeroAsO: return "a letter O for a zero in the last line";
    case Damage::PasteEndsInLastLine: return "the paste ending inside the last line";
    }
    return "";
}

bool AtLastLine(Damage damage)
{
    return damage == Damage::LastLineDigitLost || damage == Damage::LastLineCut || damage == Damage::LastLineZeroAsO
           || damage == Damage::PasteEndsInLastLine;
}

// How one mail program laid out one mail, and what the replies and the paste did to it.
struct Shape
{
    qsizetype width = 76;      // the digits of a full line
    QString lineEnd;
    QString quote;             // before every line of the body, as a reply quotes it
    qsizetype rewrapAt = 0;    // the reply re-wrapped the quoted lines at this width
    QString outerQuote;        // and was quoted once more,
    bool rewrappedAgain = false;  // and re-wrapped at that level too
    bool softBreaks = false;   // "=" at the end of every wrapped line (quoted-printable)
    bool flowed = false;       // a blank at the end of every wrapped line (format=flowed)
    int blankLines = 0;        // 1: one blank line inside the block; 2: one after every line
    QString invisible;         // a character that shows nothing, or a non-breaking space,
    int invisibleWhere = 0;    // at line ends (0), line starts (1) or inside lines (2)
    QString stray;             // a blank, a non-breaking space, a hyphen or a quotation mark inside digit lines
    qsizetype softHyphenLine = 0;  // a line (from 1) that holds a soft hyphen counted in its width
    QString bidiOpen, bidiClose;   // direction controls a right-to-left mail wraps every digit line in
    QString bullet;                // before every digit line, as a webmail copies a list
};

std::string Literal(const QString& text);

std::string Describe(const Shape& shape)
{
    std::ostringstream out;
    out << "width " << shape.width << ", line end " << Literal(shape.lineEnd);
    if (!shape.quote.isEmpty())
        out << ", quoted " << Literal(shape.quote);
    if (shape.rewrapAt > 0)
        out << ", re-wrapped at " << shape.rewrapAt;
    if (!shape.outerQuote.isEmpty())
        out << ", quoted again " << Literal(shape.outerQuote) << (shape.rewrappedAgain ? " and re-wrapped" : "");
    if (shape.softBreaks)
        out << ", soft breaks";
    if (shape.flowed)
        out << ", flowed";
    if (shape.blankLines > 0)
        out << (shape.blankLines == 1 ? ", a blank line inside" : ", blank lines between");
    static const char* const where[] = {" at line ends", " at line starts", " inside lines"};
    if (!shape.invisible.isEmpty())
        out << ", " << Literal(shape.invisible) << where[shape.invisibleWhere];
    if (!shape.stray.isEmpty())
        out << ", stray " << Literal(shape.stray) << " inside lines";
    if (shape.softHyphenLine > 0)
        out << ", a soft hyphen counted in line " << shape.softHyphenLine + 1;
    if (!shape.bidiOpen.isEmpty())
        out << ", digit lines wrapped in " << Literal(shape.bidiOpen) << " and " << Literal(shape.bidiClose);
    if (!shape.bullet.isEmpty())
        out << ", digit lines led by " << Literal(shape.bullet);
    return out.str();
}

Shape RandomShape(Random& random, qsizetype width)
{
    static const QString lineEnds[] = {u"\n"_s, u"\n"_s, u"\n"_s, u"\r\n"_s, u"\r\n"_s, u"\r\r\n"_s, u"\r"_s};
    static const QString quotes[] = {u"> "_s, u"> > "_s, u"> > > "_s, u">> "_s, u">"_s, u"| "_s, u"| | "_s, u"> | "_s};
    static const QString invisibles[] = {u"\u00A0"_s, u"\u200B"_s, u"\u00AD"_s, u"\u2060"_s, u"\uFEFF"_s,
                                         u"\u200D"_s, u"\u200C"_s, u"\u200E"_s};
    static const QString strays[] = {u" "_s, u"\u00A0"_s, u"-"_s, u"\""_s, u"'"_s, u"“"_s, u"’"_s, u"`"_s};
    Shape shape;
    shape.width = width;
    shape.lineEnd = random.Pick(lineEnds);
    switch (random.Below(4)) {
    case 0: shape.softBreaks = true; break;
    case 1: shape.flowed = true; break;
    default: break;
    }
    if (random.OneIn(3))
        shape.quote = random.Pick(quotes);
    if (!shape.softBreaks && (shape.quote.isEmpty() ? random.OneIn(8) : random.OneIn(2))) {
        shape.rewrapAt = qMax<qsizetype>(40, width - 10 + random.Below(17));
        if (random.OneIn(2)) {
            shape.outerQuote = random.Pick(quotes);
            shape.rewrappedAgain = random.OneIn(2);
        }
    }
    if (!shape.softBreaks && random.OneIn(6))
        shape.blankLines = 1 + int(random.Below(2));
    if (random.OneIn(3)) {
        shape.invisible = random.Pick(invisibles);
        shape.invisibleWhere = int(random.Below(3));
    }
    if (random.OneIn(5))
        shape.stray = random.Pick(strays);
    if (random.OneIn(8))
        shape.softHyphenLine = 1 + random.Below(3);
    if (random.OneIn(10)) {
        static const std::pair<QString, QString> bidi[] = {
            {u"\u202A"_s, u"\u202C"_s}, {u"\u202B"_s, u"\u202C"_s}, {u"\u202D"_s, u"\u202C"_s},
            {u"\u2066"_s, u"\u2069"_s}, {u"\u2067"_s, u"\u2069"_s}, {u"\u2068"_s, u"\u2069"_s}};
        std::tie(shape.bidiOpen, shape.bidiClose) = random.Pick(bidi);
    }
    // A re-wrap would break the line at the bullet's blank.
    if (shape.rewrapAt == 0 && random.OneIn(10)) {
        static const QString bullets[] = {u"• "_s, u"•\t"_s, u"* "_s, u"◦ "_s};
        shape.bullet = random.Pick(bullets);
    }
    return shape;
}

// One mail of one result: headers and greeting, the digit lines, what the student wrote after.
struct Mail
{
    QStringList headers;
    QStringList before;
    QString lead;       // text before the start sequence on its line
    QStringList block;  // the digit lines, damaged
    QString glued;      // text after the digits on their last line
    QStringList after;
    QString stray;      // a character put inside one of its digit lines, as a label for the print
    QString strayCharacter;  // and that character
    QString note;       // a list number, a bullet or a short note put before its damaged start
};

QStringList Quoted(const QStringList& lines, const QString& quote)
{
    if (quote.isEmpty())
        return lines;
    QStringList quoted;
    for (const QString& line : lines)
        quoted.append(line.isEmpty() ? quote.trimmed() : quote + line);
    return quoted;
}

// The place at or after the index that falls between two characters as the teacher sees them: what
// a mail program or a person puts inside a line goes there, never inside a character.
qsizetype BetweenCharacters(const QString& text, qsizetype at)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(at);
    return characters.isAtBoundary() ? at : characters.toNextBoundary();
}

// A reply program wraps quoted lines longer than the width at their last blank, or hard.
QStringList Rewrapped(const QStringList& lines, qsizetype width, const QString& quote)
{
    QStringList wrapped;
    for (QString line : lines) {
        while (line.size() > width) {
            const qsizetype blank = line.lastIndexOf(u' ', width);
            const bool atBlank = blank > quote.size();
            const qsizetype at = atBlank ? blank : BetweenCharacters(line, width);
            wrapped.append(line.left(at));
            line = quote + line.mid(atBlank ? at + 1 : at);
        }
        wrapped.append(line);
    }
    return wrapped;
}

// Whether digit lines under the digits, as the reply laid them out, hold as many digits as a whole
// result, with or without their last line or two (a key or a hash a reply re-wrapped into 42 and
// 6, or 54, 4 and 6), and nothing else but quote marks, blanks and hyphens: they may read as a
// result whose start could not be read.
bool ResultUnder(const Mail& mail, const Shape& shape)
{
    QStringList after = Quoted(mail.after, shape.quote);
    if (shape.rewrapAt > 0)
        after = Rewrapped(after, shape.rewrapAt, shape.quote);
    if (shape.rewrappedAgain)
        after = Rewrapped(Quoted(after, shape.outerQuote), shape.rewrapAt, shape.outerQuote + shape.quote);
    static const QRegularExpression marks(u"[ \\-\u00A0>|]"_s);
    const auto resultCount = [](qsizetype digits) {
        return digits > kStartDigits + kHeaderDigits && (digits - kStartDigits - kHeaderDigits) % kBlockDigits == 0;
    };
    QList<qsizetype> run;
    for (const QString& line : after + QStringList{u"end"_s}) {
        // Hex digits of either case; a short word such as "Abe" is a name.
        const QString bare = QString(line).remove(marks);
        const QString digits = bare.size() >= kBlockDigits ? bare.toUpper() : bare;
        if (HexDigits(digits) == digits && !(digits.isEmpty() && run.isEmpty())) {
            // Blank lines may stand inside the run.
            if (!digits.isEmpty())
                run.append(digits.size());
            continue;
        }
        qsizetype total = std::accumulate(run.cbegin(), run.cend(), qsizetype(0));
        for (qsizetype left = 0; left <= 2 && left < run.size(); ++left) {
            if (resultCount(total))
                return true;
            total -= run[run.size() - 1 - left];
        }
        run.clear();
    }
    return false;
}

// A character put somewhere in the line after the index, when the line is long enough.
void InsertInside(QString& line, qsizetype from, const QString& what, Random& random)
{
    if (line.size() > from + 1)
        line.insert(BetweenCharacters(line, from + 1 + random.Below(line.size() - from - 1)), what);
}

QString Composed(const Mail& mail, const Shape& shape, Random& random)
{
    QStringList block = mail.block;
    for (qsizetype i = 0; i < block.size(); ++i) {
        QString& line = block[i];
        // Inside the start sequence too, but where a reply re-wrapped the lines: it breaks them at
        // blanks, and a start broken over two lines is damaged.
        const qsizetype from = i == 0 && shape.rewrapAt > 0 ? kStartDigits : 0;
        if (!shape.stray.isEmpty() && random.OneIn(3))
            InsertInside(line, from, shape.stray, random);
        if (!shape.invisible.isEmpty()) {
            if (shape.invisibleWhere == 0)
                line += shape.invisible;
            else if (shape.invisibleWhere == 1)
                line.prepend(shape.invisible);
            else if (random.OneIn(2))
                InsertInside(line, from, shape.invisible, random);
        }
        if (i + 1 < block.size() && shape.softBreaks)
            line += u'=';
        if (i + 1 < block.size() && shape.flowed)
            line += u' ';
    }
    block.first().prepend(mail.lead);
    block.last() += mail.glued;
    for (QString& line : block)
        line = shape.bullet + shape.bidiOpen + line + shape.bidiClose;
    if (shape.blankLines == 2) {
        for (qsizetype i = block.size() - 1; i > 0; --i)
            block.insert(i, QString());
    } else if (shape.blankLines == 1 && block.size() > 2) {
        block.insert(1 + random.Below(block.size() - 1), QString());
    }
    QStringList body = Quoted(mail.before + block + mail.after, shape.quote);
    if (shape.rewrapAt > 0)
        body = Rewrapped(body, shape.rewrapAt, shape.quote);
    body = Quoted(body, shape.outerQuote);
    if (shape.rewrappedAgain)
        body = Rewrapped(body, shape.rewrapAt, shape.outerQuote + shape.quote);
    return (mail.headers + body).join(shape.lineEnd) + shape.lineEnd;
}

// The digits in lines of the width, the first narrower by the text before it; the line of the
// soft hyphen, when it is not the last, holds one digit fewer and the hyphen somewhere inside.
QStringList Wrapped(const QString& digits, qsizetype firstWidth, const Shape& shape, Random& random)
{
    QStringList lines{digits.left(firstWidth)};
    for (qsizetype at = firstWidth; at < digits.size();) {
        const bool softHyphen = lines.size() == shape.softHyphenLine && at + shape.width - 1 < digits.size();
        QString line = digits.mid(at, shape.width - (softHyphen ? 1 : 0));
        at += line.size();
        if (softHyphen && line.size() > 1)
            line.insert(1 + random.Below(line.size() - 1), u'\u00AD');
        lines.append(line);
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// A paste of one to three results.

struct PastedResult
{
    QString text;      // what the student sent: the truth
    Damage damage = Damage::None;
    Shape shape;
    // Of the digit lines after the start sequence, damaged; none when the start was damaged.
    Reading reading;
    // Of those digits without the rest of a cipher block that ends them, where the end was cut or
    // lost and that rest does not begin as the last block kept does; none elsewhere.
    Reading readingCutShort;
    // Where the whole result ends neither the layout nor the checksum can tell: it may be asked
    // about, or marked, instead of shown.
    bool endUnclear = false;
    // Digit lines under it, as a reply re-wrapped the student's signature, hold as many as a whole
    // result, or make it hold again, or its own lines follow a stray letter alone on a line: they
    // may read as a result whose start could not be read.
    bool resultUnder = false;
    // Of a whole result: what stands on and under its last line, as a short label for the print.
    std::string kind;
    bool Damaged() const { return damage != Damage::None; }
    // The damage cannot be seen: the digits as pasted hold.
    bool Unseen() const { return Damaged() && damage != Damage::StartDamaged && reading.Holds(); }
    bool UnseenCutShort() const { return readingCutShort.Holds(); }
};

struct Paste
{
    QString text;
    QList<PastedResult> results;
    // The damage of the result above a list number or a note before a damaged start, where one stands.
    std::optional<Damage> notedUnder;
    bool Whole() const
    {
        return std::none_of(results.cbegin(), results.cend(), [](const PastedResult& r) { return r.Damaged(); });
    }
};

QString DamagedStart(const QString& start, Random& random)
{
    static const QString otherKeyLengths[] = {u"58304257"_s, u"58314257"_s, u"58344257"_s};
    for (;;) {
        QString damaged = start;
        switch (random.Below(5)) {
        case 0: damaged.remove(random.Below(damaged.size()), 1); break;
        case 1: damaged.insert(random.Below(damaged.size() + 1), random.Digits(1, true)); break;
        case 2: damaged[random.Below(damaged.size())] = QChar(u"0123456789ABCDEF"[random.Below(16)]); break;
        case 3: {
            const qsizetype at = random.Below(damaged.size());
            damaged.insert(at, damaged[at]);
            break;
        }
        default: damaged = random.Pick(otherKeyLengths); break;
        }
        if (!damaged.contains(start))
            return damaged;
    }
}

// Damage to the digits as the quiz sent them, before the mail lays them out.
void Damaged(QString& digits, Damage damage, Random& random)
{
    switch (damage) {
    case Damage::DigitChanged: {
        const qsizetype at = kStartDigits + random.Below(digits.size() - kStartDigits);
        digits[at] = QChar(u"0123456789ABCDEF"[(HexValue(digits[at]) + 1 + random.Below(15)) % 16]);
        break;
    }
    case Damage::DigitLowerCased: {
        // Half of the time the first letter at or after the start of a cipher block.
        constexpr qsizetype kFirstBlock = kStartDigits + kHeaderDigits;
        const qsizetype blocks = (digits.size() - kFirstBlock) / kBlockDigits;
        qsizetype at = random.OneIn(2) ? kFirstBlock + kBlockDigits * random.Below(blocks)
                                       : kStartDigits + random.Below(digits.size() - kStartDigits);
        while (digits[at] < u'A')
            at = at + 1 < digits.size() ? at + 1 : kStartDigits;
        digits[at] = digits[at].toLower();
        break;
    }
    case Damage::LastGroupRepeated: digits += digits.right(kBlockDigits); break;
    case Damage::StartDamaged: digits.replace(0, kStartDigits, DamagedStart(digits.left(kStartDigits), random)); break;
    default: break;
    }
}

// Damage to the lines as the mail laid them out; the first line, with the start, stays.
void Damaged(QStringList& lines, Damage damage, Random& random)
{
    const qsizetype n = lines.size();
    QString& last = lines.last();
    switch (damage) {
    case Damage::LineLost: lines.removeAt(1 + random.Below(n - 2)); break;
    case Damage::LastLineLost: lines.removeLast(); break;
    case Damage::LineCut: {
        QString& line = lines[1 + random.Below(n - 1)];
        line.truncate(random.Below(line.size()));
        break;
    }
    case Damage::LinesSwapped: {
        const qsizetype at = 1 + random.Below(n - 2);
        lines.swapItemsAt(at, at + 1);
        break;
    }
    case Damage::LineDoubled: {
        const qsizetype at = 1 + random.Below(n - 1);
        lines.insert(at + 1, lines[at]);
        break;
    }
    case Damage::ZerosAfter: lines.append(QString(kBlockDigits * (1 + random.Below(3)), u'0')); break;
    case Damage::LastLineDigitLost: last.remove(random.Below(last.size()), 1); break;
    case Damage::LastLineCut:
    case Damage::PasteEndsInLastLine: last.truncate(last.size() > 1 ? 1 + random.Below(last.size() - 1) : 0); break;
    case Damage::LastLineZeroAsO: {
        qsizetype at = last.indexOf(u'0', random.Below(last.size()));
        if (at < 0)
            at = qMax<qsizetype>(last.indexOf(u'0'), 0);
        last[at] = u'O';
        break;
    }
    case Damage::StartDamaged:
        // Now and then a digit of a middle line lost too.
        if (n >= 3 && random.OneIn(3)) {
            QString& line = lines[1 + random.Below(n - 2)];
            line.remove(random.Below(line.size()), 1);
        }
        break;
    default: break;
    }
}

// The lines a damage to lines needs besides the first.
qsizetype LinesNeeded(Damage damage)
{
    switch (damage) {
    case Damage::LineLost:
    case Damage::LinesSwapped: return 3;
    case Damage::LastLineLost:
    case Damage::LineCut:
    case Damage::LineDoubled:
    case Damage::LastLineDigitLost:
    case Damage::LastLineCut:
    case Damage::LastLineZeroAsO:
    case Damage::PasteEndsInLastLine: return 2;
    default: return 0;
    }
}

// Damage that cuts or loses the digits' end: what is left of a cipher block cut short may read as a
// number, a class or initials typed under the result.
bool EndCutOrLost(Damage damage)
{
    return damage == Damage::LastLineCut || damage == Damage::PasteEndsInLastLine || damage == Damage::LineCut
           || damage == Damage::LastLineLost;
}

// The reading of the digits after the start sequence without the rest of a cipher block that ends
// them (fewer digits than a block), where that rest, with the digits typed after it on its line,
// does not begin as the last block kept does, in as many digits as they hold up to five, or stands
// alone on the last line in one or two digits, as a class or initials, and no block kept is the
// one it is the rest of (no block of a run that cancels is kept); none elsewhere. sent: the digits
// after the start sequence as sent.
Reading ReadCutShort(const QString& digits, const QString& typedAfter, const QString& lastLine, const QString& sent)
{
    constexpr qsizetype kComparedDigits = 5;
    const qsizetype rest = (digits.size() - kHeaderDigits) % kBlockDigits;
    const qsizetype kept = digits.size() - rest;
    if (rest == 0 || kept < kHeaderDigits + kBlockDigits)
        return {};
    const QString left = digits.mid(kept) + typedAfter;
    const qsizetype compared = qMin(left.size(), kComparedDigits);
    const bool classOrInitials = typedAfter.isEmpty() && rest <= 2 && HexDigits(lastLine).size() == rest;
    bool runKept = false;
    for (qsizetype at = kHeaderDigits; at < kept; at += kBlockDigits)
        runKept = runKept || digits.mid(at, kBlockDigits) == sent.mid(kept, kBlockDigits);
    if (left.left(compared) == digits.mid(kept - kBlockDigits, compared) && !(classOrInitials && !runKept))
        return {};
    return Read(digits.left(kept));
}

Mail RandomMail(Random& random, const QString& name, bool quoted)
{
    const QStringList headers[] = {
        {},
        {u"From: "_s + name + u" <student@example.org>"_s, u"Date: Tue, 15 Dec 2026 10:04:11 +0100"_s,
         u"Subject: Quiz 2B results"_s, u"To: teacher@example.org"_s, QString()},
        {u"---------- Forwarded message ---------"_s, u"From: "_s + name + u" <student@example.org>"_s,
         u"Date: Tue, 15 Dec 2026 at 10:04"_s, u"Subject: Quiz 2B"_s, QString()},
    };
    const QStringList befores[] = {
        {},
        {},
        {u"Hi Mr. Ruiz,"_s, QString(), u"Here are my results:"_s},
        {u"Customer ref. 58314257 / Tel. 0123 456789"_s, QString()},
        {u"Ref 58304257"_s, QString()},
        {u"Dear Deb,"_s, u"here you go."_s, QString()},
        {u"Class 7B - Room A12"_s},
        {u"Hello,"_s},
        {u"-----Original Message-----"_s, u"From: "_s + name + u" [mailto:student@example.org]"_s,
         u"Sent: Tuesday, December 15, 2026 10:04 AM"_s, u"Subject: Quiz 2B"_s, QString()},
        {u"IBAN DE89 3704 0044 0532 0130 00"_s, u"Order no. 2024-4711-0815, 17.05.2024"_s},
        {u"SHA-256: "_s + random.Digits(64, true).toLower()},
    };
    const QStringList afters[] = {
        {},
        {QString()},
        {u"Thanks, Ed"_s},
        {u"Ada"_s, u"Class 7B"_s},
        {u"Deb"_s, u"5th period"_s},
        {u"Thanks 👍🏽"_s},
        {u"😀"_s, u"Ann"_s},
        {QString(), u"🇩🇪 Ben"_s},
        {u"Bea"_s, u"Best wishes"_s},
        {QString(), u"Best wishes"_s, u"Abe"_s},
        {QString(), u"-- "_s, u"Ann Lee, room 12B, tel. 555-0123"_s},
        {QString(), u"CAFE BABE DEAD BEEF"_s},
        {QString(), u"ABBA"_s, u"FACADE"_s},
        {QString(), u"Tel. +4917612345678"_s},
        {u"Ed"_s, QString(), u"004917612345678"_s},
        {u"Thanks"_s},
        {QString(), u"_______________________________________________"_s, u"Biology-7B mailing list"_s,
         u"biology-7b@lists.example.org"_s, u"https://lists.example.org/mailman/listinfo/biology-7b"_s},
        {QString(), u"IBAN DE89 3704 0044 0532 0130 00"_s},
        {QString(), u"Sent from my phone"_s, u"Order 2024-4711-0815"_s},
        // A class or initials under a signature's separator.
        {QString(), u"-- "_s, u"3"_s},
        {u"-- "_s, u"ED"_s},
        {QString(), u"-- "_s, u"B"_s},
        {u"-- "_s, u"7B"_s},
        // A date with a time right under the digits, as the last line reads them.
        {u"2026-12-16 09:41"_s},
        {u"2026-12-16 09:41:07"_s, u"Ann"_s},
        {u"17-05-2024 10:41"_s},
        {u"16.12.2026 09:41"_s, QString(), u"Ann"_s},
        {u"12/16/26 9:41 AM"_s},
        {u"2026/12/16 09:41"_s},
    };
    // Names and greetings, some of whose first letters are hex digits.
    static const QString leads[] = {QString(), QString(),      u"Results: "_s, u"Quiz 7B results: "_s,
                                    u"Anna: "_s, u"Ben: "_s,   u"Dear teacher, "_s, u"Ed "_s,
                                    u"2nd period: "_s, u"👋 Ann: "_s};
    // Words, a date, a time or a phone number typed on the last digit line, or a name glued to it.
    static const QString glued[] = {u" Thanks, Ed"_s, u" Best, Ada"_s, u" 2024-05-17"_s, u" 555-0123"_s,
                                    u" 12 34 56"_s,   u" bad 2"_s,     u"Bea"_s,         u" 16.12.2026"_s,
                                    u" 16/12/2026"_s, u" 12/16/26"_s,  u" 16.12."_s,     u" 10:41"_s,
                                    u" 9:41 AM"_s};
    Mail mail;
    mail.headers = random.Pick(headers);
    if (quoted)
        mail.headers.append(u"On Tue, 15 Dec 2026 at 10:04, "_s + name + u" wrote:"_s);
    mail.before = random.Pick(befores);
    mail.lead = random.Pick(leads);
    if (random.OneIn(10))
        mail.glued = random.Pick(glued);
    if (random.OneIn(3)) {
        // Digit lines in the signature, right under the digits or after a blank line: a signed
        // number, two equal ones, a key, a number in two lines, a phone number without blanks, a
        // card number in groups, an ID, a hash.
        const QString number = random.Digits(16, true);
        const QStringList digitLines[] = {
            {number},
            {number, number},
            {random.Digits(48, true)},
            {random.Digits(24, false), random.Digits(24, false)},
            {u"00"_s + random.Digits(13, false)},
            {u"1234 5678 9012 3456"_s},
            {random.Digits(32, false)},
            {random.Digits(64, true)},
            {random.Digits(64, true).toLower()},
            {u"CAFE BABE DEAD BEEF"_s},
        };
        mail.after = (random.OneIn(2) ? QStringList{QString()} : QStringList()) + random.Pick(digitLines);
        if (random.OneIn(3))
            mail.after.prepend(random.OneIn(2) ? u"Abe"_s : u"-- "_s);
    } else {
        mail.after = random.Pick(afters);
    }
    return mail;
}

// No mail program wraps lines wider: a result on one line of more digits was sent on one line.
constexpr qsizetype kWidestWrappedLine = 160;
// A last line this many digits narrower than the width looks as wide: a stray or invisible
// character a mail counted makes a full line as narrow.
constexpr qsizetype kStrayDigits = 2;

// The line without the blanks and hyphens that may stand among a block's digits or typed groups.
QString WithoutBlanksAndHyphens(QString line)
{
    static const QRegularExpression marks(u"[ \\-\u00A0]"_s);
    return line.remove(marks);
}

// A line a mail could hold digits of a block in: upper-case hex digits, one of 0 to 9 among them,
// with one stray blank or hyphen at most. Typed groups ("1234 5678 9012 3456"), lower-case hashes
// and words of the letters A to F ("ABBA") are words.
bool IsDigitLine(const QString& line)
{
    static const QRegularExpression decimal(u"[0-9]"_s);
    const QString digits = WithoutBlanksAndHyphens(line.trimmed());
    return HexDigits(digits) == digits && digits.contains(decimal) && line.trimmed().size() - digits.size() <= 1;
}

// Whether digit lines under the block (past blank lines and a signature's separator), read after its
// digits, make it hold again: a number signed twice, whose equal cipher blocks cancel, may be its
// own blocks, and be named as a result whose start could not be read.
bool HoldsWithLinesUnder(const Mail& mail)
{
    const QString block = HexDigits(mail.block.join(QString())).mid(kStartDigits);
    QString digits;
    for (const QString& line : mail.after) {
        const QString bare = WithoutBlanksAndHyphens(line.toUpper());
        if (bare.isEmpty())
            continue;
        if (HexDigits(bare) != bare)
            break;
        digits += bare;
        if (digits.size() % kBlockDigits == 0 && Read(block + digits).Holds())
            return true;
    }
    return false;
}

// Whether the lines under the block start with digit lines that the layout does not tell from the
// block's own last line, damaged or whole (a single blank line may stand inside a block): under a
// last line as wide as the lines above it or a single line no wider than mails wrap, right under
// it or after a blank line; after re-wrapped lines, right under them or after a blank line. A
// line of the next result, whose start is damaged, is told apart by its start: there only digit
// lines of whole blocks with which the result holds as well count.
bool DigitLinesUnder(const Mail& mail, const Shape& shape, const QStringList& under, qsizetype ownLines)
{
    if (!mail.glued.isEmpty())
        return false;
    const bool rewrapped = shape.rewrapAt > 0;
    const qsizetype lastDigits = HexDigits(mail.block.last()).size();
    if (!rewrapped && (mail.block.size() > 1 ? lastDigits + kStrayDigits < shape.width : lastDigits > kWidestWrappedLine))
        return false;
    const bool blankLinesInBlock = shape.blankLines > 0 || shape.lineEnd == u"\r\r\n"_s;
    // A number of 12 or more digits 0 to 9 alone after a blank line is typed, unless blank lines
    // stand between the block's own lines or a re-wrap hides their widths.
    static const QRegularExpression typedNumber(u"^[0-9]{12,}$"_s);
    bool blank = false;
    QString digits;
    for (qsizetype i = 0; i < under.size(); ++i) {
        QString line = under[i];
        if (line.trimmed().isEmpty() && digits.isEmpty()) {
            blank = true;
            continue;
        }
        if (i < ownLines) {
            return IsDigitLine(line)
                   && !(blank && !blankLinesInBlock && !rewrapped && typedNumber.match(line.trimmed()).hasMatch());
        }
        if (blank && !blankLinesInBlock && !rewrapped)
            return false;
        line = WithoutBlanksAndHyphens(line.toUpper());
        if (line.isEmpty() || HexDigits(line) != line)
            return false;
        digits += line;
        if (digits.size() % kBlockDigits == 0)
            return Read(HexDigits(mail.block.join(QString())).mid(kStartDigits) + digits).checksumRight;
        if (!rewrapped)
            return false;
    }
    return false;
}

// Whether the first line under the block, right under it or after blank lines, is a digit line
// that begins as the block's last cipher block does, in as many digits as it holds up to five: it
// may be what is left of a last line doubled and cut short.
bool DigitLineUnderBeginsAsTheLastBlock(const Mail& mail, const QStringList& under)
{
    const auto line = std::find_if(under.cbegin(), under.cend(), [](const QString& l) { return !l.trimmed().isEmpty(); });
    if (!mail.glued.isEmpty() || line == under.cend() || !IsDigitLine(*line))
        return false;
    const QString digits = WithoutBlanksAndHyphens(line->trimmed()).left(5);
    return HexDigits(mail.block.join(QString())).right(kBlockDigits).startsWith(digits);
}

// Whether the block holds as a shorter result too, without its last line or two (a number signed
// under a result), where the layout does not tell otherwise: the lines after such an end are whole
// cipher blocks whose text cancels in the checksum. A re-wrap or a blank line inside the block
// hides where its lines end, so there any block boundary of those lines counts.
bool ShorterEndHolds(const QStringList& block, const Shape& shape)
{
    const QString digits = HexDigits(block.join(QString())).mid(kStartDigits);
    QList<qsizetype> ends;
    qsizetype end = -kStartDigits;
    for (const QString& line : block)
        ends.append(end += HexDigits(line).size());
    const qsizetype lastLines = ends.size() >= 3 ? ends[ends.size() - 3] : 0;
    QList<qsizetype> candidates;
    if (shape.rewrapAt > 0 || shape.blankLines == 1) {
        for (qsizetype at = kHeaderDigits + kBlockDigits; at < digits.size(); at += kBlockDigits) {
            if (at >= lastLines)
                candidates.append(at);
        }
    } else {
        candidates = ends.mid(qMax<qsizetype>(ends.size() - 3, 0), 2);
    }
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](qsizetype at) {
        return at >= kHeaderDigits + kBlockDigits && at < digits.size() && (at - kHeaderDigits) % kBlockDigits == 0
               && Read(digits.left(at)).checksumRight;
    });
}

// What stands on and under a whole result's last line, and how its lines are laid out.
std::string KindOf(const Mail& mail, const Shape& shape, const QStringList& under, bool nextStartDamaged)
{
    std::ostringstream out;
    const qsizetype lastDigits = HexDigits(mail.block.last()).size();
    out << (mail.block.size() == 1                      ? "one line"
            : lastDigits + kStrayDigits < shape.width ? "narrower last line"
                                                      : "full last line");
    if (shape.rewrapAt > 0)
        out << ", re-wrapped";
    if (shape.blankLines > 0 || shape.lineEnd == u"\r\r\n"_s)
        out << ", blank lines inside";
    if (!mail.glued.isEmpty())
        out << ", glued " << mail.glued.trimmed().toStdString();
    qsizetype at = 0;
    bool blank = false;
    while (at < under.size() && under[at].trimmed().isEmpty()) {
        blank = true;
        ++at;
    }
    if (at < under.size()) {
        const QString line = WithoutBlanksAndHyphens(under[at]);
        const bool hex = !line.isEmpty() && HexDigits(line.toUpper()) == line.toUpper();
        out << (blank ? ", after a blank line " : ", right under ")
            << (IsDigitLine(under[at]) ? "digits " + std::to_string(line.size())
                : hex && line != line.toUpper() ? "lower-case digits " + std::to_string(line.size())
                : hex ? "typed groups or hex words " + std::to_string(line.size())
                      : std::string("words"));
    }
    if (nextStartDamaged)
        out << ", next start damaged";
    if (!mail.stray.isEmpty())
        out << ", " << mail.stray.toStdString();
    return out.str();
}

// One result as its mail brings it, before it is put into the paste.
struct MailedResult
{
    PastedResult result;
    Mail mail;
};

MailedResult RandomResult(Random& random, qsizetype longestAnswer, qsizetype width, Damage damage,
                          bool keepWidth = false)
{
    MailedResult mailed;
    PastedResult& result = mailed.result;
    result.damage = damage;
    result.shape = RandomShape(random, width);
    Mail& mail = mailed.mail;
    mail = RandomMail(random, random.Pick(kNames), !result.shape.quote.isEmpty());
    qsizetype aimedWidth = 0;
    if ((AtLastLine(damage) || random.OneIn(6)) && AimedAtLastLine(random, mail.lead.size(), result.text, aimedWidth)) {
        result.shape.width = aimedWidth;
        result.shape.rewrapAt = 0;
        result.shape.outerQuote.clear();
        result.shape.rewrappedAgain = false;
        if (damage == Damage::None && random.OneIn(3))
            result.shape.softHyphenLine = 1 + random.Below(2);
    } else {
        result.text = ResultText(random, longestAnswer);
    }
    QString digits = TEA::Encipher(result.text, TEAKey(damage == Damage::OtherPassword ? kOtherPassword : kPassword), 2);
    if (result.damage == Damage::StartDamaged) {
        // On one line, on two, or as the mail wraps it.
        const qsizetype length = digits.size() + mail.lead.size();
        if (keepWidth)
            result.shape.width = width;
        else if (random.OneIn(3))
            result.shape.width = length + random.Below(20);
        else if (random.OneIn(2))
            result.shape.width = (length + 1) / 2 + random.Below(8);
    }
    const qsizetype firstWidth = result.shape.width - mail.lead.size();
    QStringList lines = Wrapped(digits, firstWidth, result.shape, random);
    if (lines.size() < LinesNeeded(result.damage)) {
        result.damage = Damage::DigitChanged;
        result.shape.softHyphenLine = 0;
    }
    Damaged(digits, result.damage, random);
    mail.block = Wrapped(digits, firstWidth, result.shape, random);
    Damaged(mail.block, result.damage, random);
    if (result.damage == Damage::PasteEndsInLastLine) {
        mail.glued.clear();
        mail.after.clear();
    }
    if (result.damage != Damage::StartDamaged)
        result.reading = Read(HexDigits(mail.block.join(QString())).mid(kStartDigits));
    if (EndCutOrLost(result.damage))
        result.readingCutShort = ReadCutShort(HexDigits(mail.block.join(QString())).mid(kStartDigits), HexDigits(mail.glued),
                                              mail.block.last(), digits.mid(kStartDigits));
    return mailed;
}

// A short result (one to three lines) with one stray character inside its start, or a letter for
// one of its digits, as a copy or a keyboard puts them there.
MailedResult ShortResultWithStrayInStart(Random& random)
{
    static const QString strays[] = {u"x"_s,       u"."_s,       u","_s,       u":"_s,  u"*"_s, u"\u2009"_s, u"\u2003"_s,
                                     u"\u202D"_s, u"\u0301"_s, u"\uFE0F"_s, u"👍🏽"_s, u"🇩🇪"_s};
    MailedResult mailed = RandomResult(random, 60, 76, Damage::None);
    PastedResult& result = mailed.result;
    Mail& mail = mailed.mail;
    const QString digits = TEA::Encipher(result.text, TEAKey(kPassword), 2);
    const qsizetype lines = 1 + random.Below(3);
    result.shape.width = mail.lead.size() + (digits.size() + lines - 1) / lines + random.Below(4);
    result.shape.softHyphenLine = 0;
    mail.block = Wrapped(digits, result.shape.width - mail.lead.size(), result.shape, random);
    QString& first = mail.block.first();
    const qsizetype at = 1 + random.Below(kStartDigits - 1);
    if (random.OneIn(4))
        first[at] = QChar(u"SGOlIZ"[random.Below(6)]);
    else
        first.insert(at, random.Pick(strays));
    // A blank inside it where a reply re-wrapped the lines: the reply breaks the start there.
    if (result.shape.rewrapAt > 0 && random.OneIn(2))
        first.insert(BetweenCharacters(first, 1 + random.Below(kStartDigits)), u' ');
    result.damage = Damage::StartDamaged;
    result.reading = {};
    return mailed;
}

// What a copy or a keyboard puts among a line's digits: one character as the teacher sees it, of
// one UTF-16 unit or more (outside the Basic Multilingual Plane, with a skin tone, joined, a flag).
const QString kStrays[] = {u"."_s, u","_s, u":"_s, u"/"_s, u"*"_s, u"="_s, u"_"_s, u"~"_s, u"x"_s, u"\u00B4"_s,
                           u"\u2013"_s, u"\u2014"_s, u"\u2012"_s, u"\u2212"_s, u"\u00AB"_s, u"\u00BB"_s,
                           u"\u2039"_s, u"\u203A"_s, u"\u2009"_s, u"\u061C"_s, u"\u034F"_s, u"😀"_s,
                           u"👍🏽"_s, u"👩‍💻"_s, u"🇩🇪"_s, u"𠂟"_s, u"𝄞"_s};

// One stray character inside a digit line of the whole result, anywhere but inside its start
// sequence; "=" not at a line's end, where it would be a soft break.
void StrayInsideADigitLine(MailedResult& mailed, Random& extra)
{
    QStringList& block = mailed.mail.block;
    const qsizetype line = extra.Below(block.size());
    const QString stray = extra.Pick(kStrays);
    const qsizetype from = line == 0 ? kStartDigits + 1 : 0;
    const qsizetype to = block[line].size() - (stray == u"="_s ? 1 : 0);
    if (to < from)
        return;
    const qsizetype at = from + extra.Below(to - from + 1);
    block[line].insert(at, stray);
    mailed.mail.strayCharacter = stray;
    mailed.mail.stray = u"stray %1 at %2 of line %3"_s.arg(QString::fromStdString(Literal(stray))).arg(at).arg(line + 1);
}

// A short result whose start holds a stray character or a letter for a digit, glued on the last
// line of the whole result after its last digits (with nothing, a blank, a no-break space, a tab or
// " -- " between them), a line end now and then inside the start; its other lines under it, before
// what the whole one's mail has after its digits. The result glued on.
PastedResult GlueDamagedStart(MailedResult& mailed, Random& extra)
{
    static const QString glues[] = {QString(), u" "_s, u"\u00A0"_s, u"\t"_s, u" -- "_s};
    static const QString inStart[] = {u"x"_s, u"."_s, u","_s, u"o"_s, u"😀"_s};
    PastedResult glued;
    glued.damage = Damage::StartDamaged;
    glued.shape = mailed.result.shape;
    glued.text = ResultText(extra, 60);
    QString digits = TEA::Encipher(glued.text, TEAKey(kPassword), 2);
    const qsizetype at = 1 + extra.Below(kStartDigits - 1);
    if (extra.OneIn(3))
        digits[at] = QChar(u"SGOlIZ"[extra.Below(6)]);
    else
        digits.insert(at, extra.Pick(inStart));
    QStringList lines = extra.OneIn(2) ? QStringList{digits} : Wrapped(digits, mailed.result.shape.width, mailed.result.shape, extra);
    Mail& mail = mailed.mail;
    mail.glued = extra.Pick(glues);
    if (extra.OneIn(3)) {
        const qsizetype cut = BetweenCharacters(lines.first(), 1 + extra.Below(kStartDigits - 1));
        mail.glued += lines.first().left(cut);
        lines.first().remove(0, cut);
    } else {
        mail.glued += lines.takeFirst();
    }
    mail.after = lines + mail.after;
    return glued;
}

// A list number, a bullet or a short note before a result whose start is damaged, on the start's
// line or on a line of its own, right under the result before it or after a blank line: the mails
// between them hold nothing else.
void NoteBeforeDamagedStart(Mail& above, Mail& mail, QString& separator, Random& random)
{
    static const QString notes[] = {u"2) "_s, u"2. "_s,  u"(2) "_s, u"10. "_s,         u"12 "_s, u"A) "_s,
                                    u"• "_s,  u"94%"_s, u"= 42"_s, u"0217/4825712"_s, u"3."_s};
    const QString& note = random.Pick(notes);
    mail.note = note;
    above.after.clear();
    mail.headers.clear();
    mail.before.clear();
    mail.lead.clear();
    // On a line of its own, digits alone may be what is left of a last line cut short.
    if (random.OneIn(2) || note.trimmed().toUInt() > 0)
        mail.lead = note;
    else
        mail.before = {note.trimmed()};
    separator = random.OneIn(2) ? QString() : u"\n"_s;
}

// The lines of a mail as composed, as the teacher reads them: without quote marks, blanks at either
// end and characters that show nothing; a line end of CR CR LF is one line end.
QStringList BareLines(const QString& composed)
{
    static const QRegularExpression lineEnds(u"[\r\n]+"_s);
    static const QRegularExpression quoteMarks(u"^[>| ]*"_s);
    QStringList lines = composed.split(lineEnds);
    for (QString& line : lines) {
        line.remove(quoteMarks);
        line.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
        line = line.trimmed();
    }
    return lines;
}

// Whether the note before a damaged start stands alone on a line of the mail as composed, right
// above the start, and its digits begin as the last cipher block of the whole result above does:
// it may then be what is left of that result's last line cut short, and the result be asked about
// or marked.
bool NoteMayEndTheResultAbove(const QString& composed, const QString& note, const QStringList& blockAbove)
{
    const QString noteDigits = HexDigits(note);
    if (noteDigits.isEmpty() || !HexDigits(blockAbove.join(QString())).right(kBlockDigits).startsWith(noteDigits))
        return false;
    const QStringList lines = BareLines(composed);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == note.trimmed() && !HexDigits(lines[i + 1]).isEmpty())
            return true;
    }
    return false;
}

// Whether a stray letter inside a digit line stands alone on a line of the mail as composed, as a
// reply's re-wrap may leave it: it may be a word, and the result be asked about or marked.
bool StrayLetterAlone(const QString& composed, const QString& stray)
{
    const QList<uint> characters = stray.toUcs4();
    return characters.size() == 1 && QChar::isLetter(characters.first()) && BareLines(composed).contains(stray);
}

// A date with a time, a time with a word after it or a phone number typed after a blank on the last
// line of a whole result that no reply re-wrapped.
void TypedOnTheLastLine(MailedResult& mailed, Random& shared)
{
    static const QString typed[] = {u" 17.12.2026 09:41"_s,   u" 16.12.2026 9:41"_s,  u" 12/17/2026 9:41 PM"_s,
                                    u" 17/12/2026 09:41"_s,   u" 17.12.26 09:41"_s,   u" 2026-12-17 09:41:07"_s,
                                    u" 09:41 Uhr"_s,          u" 09:41Uhr"_s,         u" +1 (555) 123-4567"_s,
                                    u" +33 1 23 45 67 89"_s,  u"\t(02) 9876 5432"_s,  u" (0)30 1234567"_s,
                                    u" +33 (0)1 23 45 67 89"_s};
    mailed.mail.glued = shared.Pick(typed);
}

// A list number, a list letter, a note or what people put between two results, before a damaged
// start glued on a whole result's last line that no reply re-wrapped ("…4FC0A  2) 5x8324…").
void NoteBeforeGluedStart(Mail& mail, Random& shared)
{
    static const QString notes[] = {u"  2) "_s, u" 2. "_s, u" (2) "_s, u" 10. "_s, u" 94% "_s, u" = 42 "_s,
                                    u" E. "_s,  u" B) "_s, u" (B) "_s, u"; "_s,   u" | "_s,   u", "_s,
                                    u" / "_s};
    mail.glued.prepend(shared.Pick(notes));
}

// The result with a damaged start at n and the whole one after it on one line, a separator between
// them, as one unwrapped mail: the second's mail is the first's. False where they cannot be.
bool ShareALine(QList<MailedResult>& mailed, qsizetype n, Random& shared)
{
    static const QString separators[] = {QString(), u" "_s, u"; "_s, u" | "_s, u"\t"_s, u", "_s, u" / "_s};
    MailedResult& first = mailed[n];
    MailedResult& second = mailed[n + 1];
    if (first.result.damage != Damage::StartDamaged || second.result.damage != Damage::None
        || !first.mail.glued.isEmpty() || !second.mail.glued.isEmpty() || first.result.shape.rewrapAt > 0)
        return false;
    first.mail.block = {first.mail.block.join(QString())};
    first.mail.glued = shared.Pick(separators) + second.mail.block.join(QString());
    second.mail = first.mail;
    second.mail.headers.clear();
    second.mail.before.clear();
    second.mail.lead.clear();
    second.mail.block = {first.mail.glued};
    second.mail.glued.clear();
    second.result.shape = first.result.shape;
    first.mail.after.clear();
    return true;
}

// strayInStart: two or three results, one of them short with a stray character inside its start.
// extra, notes: the streams of the cases added later, so that the others stay as they were drawn:
// a stray character inside a digit line of a whole result, a damaged start glued on its last line;
// a list number or a note before a damaged start; shared: a list number or a note before a damaged
// start glued on, a date, a time or a phone number typed on a last line, a damaged start and a whole
// result on one line.
Paste RandomPaste(Random& random, Random& extra, Random& notes, Random& shared, qsizetype longestAnswer,
                  qsizetype width, bool strayInStart = false)
{
    static const Damage damages[] = {
        Damage::LineLost,        Damage::LastLineLost,      Damage::LineCut,          Damage::LinesSwapped,
        Damage::LineDoubled,     Damage::DigitChanged,      Damage::DigitLowerCased,  Damage::LastGroupRepeated,
        Damage::ZerosAfter,      Damage::OtherPassword,     Damage::StartDamaged,     Damage::StartDamaged,
        Damage::StartDamaged,    Damage::LastLineDigitLost, Damage::LastLineCut,      Damage::LastLineZeroAsO,
        Damage::PasteEndsInLastLine};
    static const QString kSeparators[] = {QString(), QString(), u"\n"_s, u"\n\n"_s, u"-----\n"_s};
    const qsizetype count = strayInStart       ? 2 + random.Below(2)
                            : random.OneIn(2) ? 1
                            : random.OneIn(4) ? 4 + random.Below(3)
                                              : 2 + random.Below(2);
    const qsizetype damaged = strayInStart || !random.OneIn(2) ? random.Below(count) : -1;
    QList<MailedResult> mailed;
    for (qsizetype n = 0; n < count; ++n) {
        if (strayInStart) {
            mailed.append(n == damaged ? ShortResultWithStrayInStart(random)
                                       : RandomResult(random, longestAnswer, n == 0 ? width : 40 + random.Below(81), Damage::None));
            continue;
        }
        Damage damage = n == damaged || (damaged >= 0 && random.OneIn(4)) ? random.Pick(damages) : Damage::None;
        // The paste ends inside a line only of its last result.
        if (damage == Damage::PasteEndsInLastLine && n + 1 < count)
            damage = Damage::LastLineCut;
        // Every mail its own width, the first at the width of the case; a damaged start now and then
        // as wide as the line of a one-line result above it.
        const Mail* above = n > 0 ? &mailed.last().mail : nullptr;
        if (damage == Damage::StartDamaged && above && above->block.size() == 1 && random.OneIn(2)) {
            const qsizetype sameWidth = above->lead.size() + above->block.first().size();
            mailed.append(RandomResult(random, longestAnswer, sameWidth, damage, true));
        } else {
            mailed.append(RandomResult(random, longestAnswer, n == 0 ? width : 40 + random.Below(81), damage));
        }
    }
    // Where a damaged start is glued on, the result glued on, after the one it is glued to.
    QList<std::optional<PastedResult>> gluedOn(count);
    const auto wholeAt = [&mailed, &extra]() -> qsizetype {
        const qsizetype n = extra.Below(mailed.size());
        return mailed[n].result.damage == Damage::None && mailed[n].mail.glued.isEmpty() ? n : -1;
    };
    if (extra.OneIn(6)) {
        if (const qsizetype n = wholeAt(); n >= 0)
            StrayInsideADigitLine(mailed[n], extra);
    }
    if (extra.OneIn(6)) {
        if (const qsizetype n = wholeAt(); n >= 0) {
            gluedOn[n] = GlueDamagedStart(mailed[n], extra);
            if (mailed[n].result.shape.rewrapAt == 0 && shared.OneIn(3))
                NoteBeforeGluedStart(mailed[n].mail, shared);
        }
    }
    for (MailedResult& m : mailed) {
        if (m.result.damage == Damage::None && m.mail.glued.isEmpty() && m.result.shape.rewrapAt == 0 && shared.OneIn(8))
            TypedOnTheLastLine(m, shared);
    }
    // Where two results share a line, the second is composed with the first.
    QList<bool> onLineBefore(count, false);
    for (qsizetype n = 0; n + 1 < count; ++n) {
        if (!gluedOn[n] && !gluedOn[n + 1] && !onLineBefore[n] && shared.OneIn(4))
            onLineBefore[n + 1] = ShareALine(mailed, n, shared);
    }
    QStringList separators;
    for (qsizetype n = 0; n < count; ++n)
        separators.append(n > 0 ? random.Pick(kSeparators) : QString());
    Paste paste;
    for (qsizetype n = 1; n < count; ++n) {
        if (mailed[n].result.damage == Damage::StartDamaged && !gluedOn[n - 1] && notes.OneIn(3)) {
            NoteBeforeDamagedStart(mailed[n - 1].mail, mailed[n].mail, separators[n], notes);
            paste.notedUnder = mailed[n - 1].result.damage;
        }
    }
    for (qsizetype n = 0; n < count; ++n) {
        PastedResult& result = mailed[n].result;
        const Mail& mail = mailed[n].mail;
        if (!onLineBefore[n])
            paste.text += separators[n];
        if (n == 0 && random.OneIn(10))
            paste.text += u"\uFEFF"_s;
        // Composed all the same, so that the draws after it stay as they were.
        const QString composed = Composed(mail, result.shape, random);
        if (!onLineBefore[n])
            paste.text += composed;
        if (n > 0 && !mail.note.isEmpty() && mailed[n - 1].result.damage == Damage::None
            && NoteMayEndTheResultAbove(composed, mail.note, mailed[n - 1].mail.block)) {
            paste.results.last().endUnclear = true;
        }
        if (n + 1 == count && (result.damage == Damage::PasteEndsInLastLine || random.OneIn(4)))
            paste.text.chop(result.shape.lineEnd.size());
        // A stray letter alone on a line reads as a word: the digit lines after it, as a result whose
        // start could not be read.
        const bool strayWord = result.damage == Damage::None && StrayLetterAlone(composed, mail.strayCharacter);
        if (result.damage == Damage::None) {
            // What stands under it: its own lines after the digits, and where the next result's start
            // cannot be read, the next mail with its digits.
            QStringList under = mail.after;
            if (n + 1 < count && mailed[n + 1].result.damage == Damage::StartDamaged) {
                const Mail& next = mailed[n + 1].mail;
                if (!separators[n + 1].isEmpty())
                    under += separators[n + 1].chopped(1).split(u'\n');
                under += next.headers + next.before + QStringList{next.lead + next.block.first()} + next.block.mid(1);
            }
            const bool nextStartDamaged = n + 1 < count && mailed[n + 1].result.damage == Damage::StartDamaged;
            result.endUnclear = DigitLinesUnder(mail, result.shape, under, mail.after.size())
                                || ShorterEndHolds(mail.block, result.shape)
                                || strayWord
                                || DigitLineUnderBeginsAsTheLastBlock(mail, under);
            result.kind = KindOf(mail, result.shape, under, nextStartDamaged);
        }
        result.resultUnder = ResultUnder(mail, result.shape) || (!result.Damaged() && HoldsWithLinesUnder(mail)) || strayWord;
        paste.results.append(result);
        if (gluedOn[n])
            paste.results.append(*gluedOn[n]);
    }
    return paste;
}

// ---------------------------------------------------------------------------------------------
// The judge.

// The text as a string literal to paste into a test, a new piece after each run of line feeds.
std::string Literal(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    std::string out = "u\"";
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const uint c = characters[i];
        switch (c) {
        case U'\n': out += i + 1 < characters.size() && characters[i + 1] != U'\n' ? "\\n\"\n    u\"" : "\\n"; break;
        case U'\r': out += "\\r"; break;
        case U'\t': out += "\\t"; break;
        case U'"': out += "\\\""; break;
        case U'\\': out += "\\\\"; break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else {
                char code[16];
                std::snprintf(code, sizeof code, c > 0xFFFF ? "\\U%08X" : "\\u%04X", c);
                out += code;
            }
        }
    }
    return out + "\"_s";
}

// The text under each heading "Quiz Results #n"; none when the window shows no headings.
QStringList Sections(const QString& shown)
{
    QStringList sections;
    qsizetype at = 0;
    for (int n = 1;; ++n) {
        const QString heading = u"Quiz Results #"_s + QString::number(n) + u'\n';
        if (!QStringView(shown).sliced(at).startsWith(heading))
            break;
        at += heading.size();
        const qsizetype next = shown.indexOf(u"\n\nQuiz Results #"_s + QString::number(n + 1) + u'\n', at);
        const qsizetype end = next >= 0 ? next : shown.size() - 2;
        sections.append(shown.mid(at, end - at));
        at = end + 2;
    }
    return sections;
}

// A mark in place of a result: "(The data of this result has been corrupted...)" and the like.
bool IsMark(const QString& section)
{
    return section.startsWith(u'(') && section.endsWith(u')');
}

// The result numbers the error line names ("#2", "#2 and #5").
QList<qsizetype> Named(const QString& error)
{
    QList<qsizetype> numbers;
    static const QRegularExpression number(u"#(\\d+)"_s);
    for (const QRegularExpressionMatch& match : number.globalMatch(error))
        numbers.append(match.captured(1).toLongLong());
    return numbers;
}

const char* const kDropped = "a pasted result is dropped";
const char* const kWholeNotExact = "a whole result is not shown exactly";
const char* const kWholeTold = "a whole result is asked about or marked";
const char* const kDamagedAsGood = "a damaged result is shown as good";
const char* const kHeadingGained = "a paste gains a heading it may not";
const char* const kErrorLine = "the error line does not name exactly the marked results";

// What the window may show for the result as good: its truth, or what its digits hold where the
// damage cannot be seen.
bool Shows(const PastedResult& result, const QString& text)
{
    return text == result.text || (result.Unseen() && text == QString::fromUtf8(result.reading.text))
           || (result.UnseenCutShort() && text == QString::fromUtf8(result.readingCutShort.text));
}

bool StandsFor(const PastedResult& result, const QString& section)
{
    return IsMark(section) ? result.Damaged() || result.endUnclear : Shows(result, section);
}

// A paste of one result shown without a heading.
std::string BrokenAlone(const PastedResult& result, const DecryptOutcome& outcome)
{
    if (outcome.askCorrupted)
        return result.Damaged() || result.endUnclear ? "" : kWholeTold;
    if (outcome.text.isEmpty()) {
        if (outcome.errorLine != DecryptOutcome::ErrorLine::Shown)
            return kDropped;
        return result.Damaged() ? "" : kWholeNotExact;
    }
    if (!Shows(result, outcome.text))
        return result.Damaged() ? kDamagedAsGood : kWholeNotExact;
    return outcome.errorLine == DecryptOutcome::ErrorLine::Hidden ? "" : "a result shown alone keeps the error line";
}

// The rule a paste breaks, or "" when it keeps them all; which: the result found breaking it.
std::string Broken(const Paste& paste, const DecryptOutcome& outcome, qsizetype& which)
{
    which = 0;
    const QList<PastedResult>& results = paste.results;
    const qsizetype n = results.size();
    const QStringList sections = Sections(outcome.text);
    if (sections.isEmpty()) {
        if (n == 1)
            return BrokenAlone(results.first(), outcome);
        if (outcome.askCorrupted || !outcome.text.isEmpty() || outcome.errorLine != DecryptOutcome::ErrorLine::Shown)
            return kDropped;
        // Told on the error line alone only where no result could be deciphered.
        const bool noneDecipherable = std::all_of(results.cbegin(), results.cend(), [](const PastedResult& r) {
            return r.damage == Damage::StartDamaged || !r.reading.markerFound;
        });
        return noneDecipherable ? "" : kDropped;
    }
    if (sections.size() < n)
        return kDropped;
    // Marks too many: where a result is damaged, or a line under one looks like a whole result.
    const bool extraMarks = !paste.Whole() || std::any_of(results.cbegin(), results.cend(), [](const PastedResult& r) {
        return r.resultUnder;
    });
    // Each result under the next heading, in the order pasted, marks too many between them.
    qsizetype at = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const PastedResult& result = results[i];
        which = i;
        // Its text after marks too many, rather than a mark it may stand for, unless the text is
        // a later result's too (two students may send the same text).
        qsizetype text = at;
        while (text < sections.size() && extraMarks && IsMark(sections[text]))
            ++text;
        if (text > at && text < sections.size() && Shows(result, sections[text])
            && std::none_of(results.cbegin() + i + 1, results.cend(),
                            [&](const PastedResult& later) { return Shows(later, sections[text]); })) {
            at = text + 1;
            continue;
        }
        qsizetype found = at;
        while (found < sections.size() && !StandsFor(result, sections[found]) && extraMarks && IsMark(sections[found]))
            ++found;
        if (found < sections.size() && StandsFor(result, sections[found])) {
            at = found + 1;
            continue;
        }
        if (at == sections.size())
            return kDropped;
        const QString& section = sections[at];
        if (IsMark(section)) {
            const bool later = std::any_of(sections.cbegin() + at + 1, sections.cend(),
                                           [&result](const QString& s) { return StandsFor(result, s); });
            return later ? kHeadingGained : kWholeTold;
        }
        for (qsizetype j = i + 1; j < n; ++j) {
            if (Shows(results[j], section))
                return kDropped;
        }
        return result.Damaged() ? kDamagedAsGood : kWholeNotExact;
    }
    for (; at < sections.size(); ++at) {
        if (!IsMark(sections[at]))
            return "a heading shows a text that no result sent";
        if (!extraMarks)
            return kHeadingGained;
    }
    // A whole result alone shows without a heading.
    if (!extraMarks && n == 1)
        return kHeadingGained;
    QList<qsizetype> marked;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (IsMark(sections[i]))
            marked.append(i + 1);
    }
    const bool errorShown = outcome.errorLine == DecryptOutcome::ErrorLine::Shown;
    if (marked.isEmpty() ? errorShown : !errorShown || Named(outcome.error) != marked)
        return kErrorLine;
    return "";
}

std::string Described(quint64 seed, qsizetype number, const Paste& paste, const DecryptOutcome& outcome,
                      const std::string& rule)
{
    std::ostringstream out;
    out << "Seed " << seed << ", case " << number << " breaks the rule: " << rule << "\n";
    for (qsizetype i = 0; i < paste.results.size(); ++i) {
        const PastedResult& r = paste.results[i];
        out << "Result " << i + 1 << ": " << NameOf(r.damage) << "; " << Describe(r.shape);
        if (r.damage != Damage::StartDamaged) {
            out << "; its digits as pasted: checksum " << (r.reading.checksumRight ? "right" : "wrong") << ", marker "
                << (r.reading.markerFound ? "found" : "not found");
        }
        if (r.endUnclear)
            out << "; its end unclear";
        if (!r.Damaged())
            out << "; " << r.kind;
        out << "\n  sent:\n    " << Literal(r.text) << "\n";
    }
    out << "Pasted:\n    " << Literal(paste.text) << "\n";
    out << "Shown: " << (outcome.askCorrupted ? "asks the corrupted-data question; " : "") << "error line "
        << (outcome.errorLine == DecryptOutcome::ErrorLine::Shown    ? "shown: " + Literal(outcome.error)
            : outcome.errorLine == DecryptOutcome::ErrorLine::Hidden ? std::string("hidden")
                                                                     : std::string("unchanged"))
        << "; text:\n    " << Literal(outcome.text) << "\n";
    return out.str();
}

// A failing paste on one line: its seed and case, the rule, and the result found breaking it.
std::string Listed(quint64 seed, qsizetype number, const Paste& paste, qsizetype which, const std::string& rule)
{
    std::ostringstream out;
    out << seed << ' ' << number << " | " << rule << " | " << paste.results.size() << " pasted";
    const PastedResult& r = paste.results[which];
    out << " | #" << which + 1 << ": " << NameOf(r.damage) << (r.Damaged() ? "" : "; " + r.kind);
    if (paste.notedUnder)
        out << " | a note before a damaged start under a result " << NameOf(*paste.notedUnder);
    return out.str();
}

// The seeds to run: VELTRANE_RESULTS_SEEDS as "7", "1-200" or "3,5,10-20"; else the committed one.
QList<quint64> Seeds()
{
    QList<quint64> seeds;
    const QString list = qEnvironmentVariable("VELTRANE_RESULTS_SEEDS", u"20261216"_s);
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QStringList range = part.split(u'-');
        for (quint64 seed = range.first().trimmed().toULongLong(); seed <= range.last().trimmed().toULongLong(); ++seed)
            seeds.append(seed);
    }
    return seeds;
}

qsizetype Cases()
{
    bool ok = false;
    const int cases = qEnvironmentVariableIntValue("VELTRANE_RESULTS_CASES", &ok);
    return ok && cases > 0 ? cases : 81 * 40;
}

class ResultsPropertyTest : public CipherTest
{
};

// Runs the pastes of every seed and reports each failing seed.
void CheckPastes(qsizetype cases, bool strayInStart)
{
    const QList<quint64> seeds = Seeds();
    const bool listEach = qEnvironmentVariableIsSet("VELTRANE_RESULTS_LIST");
    const qsizetype shownCase = qEnvironmentVariableIntValue("VELTRANE_RESULTS_SHOW");
    const bool digestEach = qEnvironmentVariableIsSet("VELTRANE_RESULTS_DIGEST");
    ASSERT_FALSE(seeds.isEmpty());
    QList<quint64> failing;
    for (const quint64 seed : seeds) {
        Random random(seed);
        Random extra(~seed);
        Random notes(seed ^ 0x6E6F746573ull);
        Random shared(seed ^ 0x736861726564ull);
        std::map<std::string, qsizetype> broken;
        std::map<std::string, std::string> first;
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (qsizetype number = 1; number <= cases; ++number) {
            // Answers grow over the run, so that the first case to fail is small.
            const qsizetype longestAnswer = 5000 * number * number / (cases * cases);
            const Paste paste = RandomPaste(random, extra, notes, shared, longestAnswer, 40 + number % 81, strayInStart);
            for (const PastedResult& result : paste.results) {
                if (!result.Damaged()) {
                    ASSERT_TRUE(result.reading.Holds() && result.reading.text == result.text.toUtf8())
                        << "The reading of a whole result fails: " << Literal(result.text);
                }
            }
            const DecryptOutcome outcome = ResultsDecipher::Decrypt(paste.text, kPassword);
            if (digestEach) {
                digest.addData(QString(outcome.text + u'\x1f' + outcome.error + u'\x1f'
                                       + QString::number(int(outcome.errorLine)) + QString::number(outcome.askCorrupted)
                                       + QString::number(outcome.focusPassword) + u'\x1e')
                                   .toUtf8());
            }
            qsizetype which = 0;
            const std::string rule = Broken(paste, outcome, which);
            if (!rule.empty() && ++broken[rule] == 1)
                first[rule] = Described(seed, number, paste, outcome, rule);
            if (!rule.empty() && listEach)
                std::cout << Listed(seed, number, paste, which, rule) << std::endl;
            if (number == shownCase) {
                std::cout << Described(seed, number, paste, outcome, rule) << std::endl;
                QFile dump(qEnvironmentVariable("VELTRANE_RESULTS_SHOW_TO"));
                if (dump.open(QIODevice::WriteOnly))
                    dump.write(paste.text.toUtf8());
            }
        }
        if (digestEach)
            std::cout << "digest " << seed << ' ' << digest.result().toHex().toStdString() << std::endl;
        if (broken.empty())
            continue;
        std::ostringstream out;
        out << "Seed " << seed << ":";
        for (const auto& [rule, count] : broken)
            out << "\n  " << count << " of " << cases << " pastes break the rule: " << rule;
        // The cases whole for the first failing seed only: the others' would drown them.
        if (failing.isEmpty()) {
            for (const auto& [rule, described] : first)
                out << "\n\n" << described;
        }
        failing.append(seed);
        ADD_FAILURE() << out.str();
    }
    if (seeds.size() > 1 && !failing.isEmpty()) {
        std::ostringstream out;
        for (const quint64 seed : failing)
            out << ' ' << seed;
        ADD_FAILURE() << failing.size() << " of " << seeds.size() << " seeds fail:" << out.str();
    }
}

} // namespace

// Thousands of pastes of one to three results, each mail at its own width from 40 to 120 and in
// its own shape, whole or damaged, judged by the rules at the top of this file.
TEST_F(ResultsPropertyTest, PastedResultsAreShownExactlyToldOfOrAskedAbout)
{
    CheckPastes(Cases(), false);
}

// Two or three results, one of them short with a stray character inside its start, in any order:
// each is accounted for.
TEST_F(ResultsPropertyTest, AShortResultWithAStrayCharacterInsideItsStartIsToldOf)
{
    CheckPastes(Cases() / 4, true);
}
