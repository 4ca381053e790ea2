// Students' results as mail programs lay them out, damage them and paste them, several at a time,
// into the results window. What the window makes of each paste is judged against a reading of our
// own, made from the format alone: every upper-case hex digit after the start sequence, deciphered
// by the small TEA below. The program's reader is never asked for the truth.
#include "publish/resultsdecipher.h"

#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/teakeysettings.h"

#include "tests/support/ciphertest.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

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
};

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

quint32 BigEndian(const QByteArray& bytes, qsizetype at)
{
    return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 | quint32(uchar(bytes[at + 2])) << 8
           | quint32(uchar(bytes[at + 3]));
}

// Every upper-case hex digit of the text, whatever stands between them.
Reading Read(const QString& afterStart)
{
    QByteArray raw;
    int high = -1;
    for (const QChar c : afterStart) {
        const int value = HexValue(c);
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
        } else {
            raw.append(char(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0)
        raw.append(char(high));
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
                                   u"Correct\n"_s};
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
        // A run of one character, as in "Yes??????...".
        answer = random.OneIn(2) ? u"Yes"_s : QString();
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
    }
    return "";
}

// How one mail program laid out one mail, and what the replies and the paste did to it.
struct Shape
{
    qsizetype width = 76;      // the digits of a full line
    QString lineEnd;
    QString quote;             // before every line of the body, as a reply quotes it
    qsizetype rewrapAt = 0;    // the reply re-wrapped the quoted lines at this width
    QString outerQuote;        // and was quoted once more
    bool softBreaks = false;   // "=" at the end of every wrapped line (quoted-printable)
    bool flowed = false;       // a blank at the end of every wrapped line (format=flowed)
    int blankLines = 0;        // 1: one blank line inside the block; 2: one after every line
    QString invisible;         // a character that shows nothing, or a non-breaking space,
    int invisibleWhere = 0;    // at line ends (0), line starts (1) or inside lines (2)
    QString stray;             // a blank, a non-breaking space or a hyphen inside digit lines
};

std::string Escaped(const QString& text);

std::string Describe(const Shape& shape)
{
    std::ostringstream out;
    out << "width " << shape.width << ", line end " << Escaped(shape.lineEnd);
    if (!shape.quote.isEmpty())
        out << ", quoted " << Escaped(shape.quote);
    if (shape.rewrapAt > 0)
        out << ", re-wrapped at " << shape.rewrapAt;
    if (!shape.outerQuote.isEmpty())
        out << ", quoted again " << Escaped(shape.outerQuote);
    if (shape.softBreaks)
        out << ", soft breaks";
    if (shape.flowed)
        out << ", flowed";
    if (shape.blankLines > 0)
        out << (shape.blankLines == 1 ? ", a blank line inside" : ", blank lines between");
    static const char* const where[] = {" at line ends", " at line starts", " inside lines"};
    if (!shape.invisible.isEmpty())
        out << ", " << Escaped(shape.invisible) << where[shape.invisibleWhere];
    if (!shape.stray.isEmpty())
        out << ", stray " << Escaped(shape.stray) << " inside lines";
    return out.str();
}

Shape RandomShape(Random& random, qsizetype width)
{
    static const QString lineEnds[] = {u"\n"_s, u"\n"_s, u"\n"_s, u"\r\n"_s, u"\r\n"_s, u"\r\r\n"_s, u"\r"_s};
    static const QString quotes[] = {u"> "_s, u"> > "_s, u"> > > "_s, u">> "_s, u">"_s, u"| "_s, u"| | "_s, u"> | "_s};
    static const QString invisibles[] = {u"\u00A0"_s, u"\u200B"_s, u"\u00AD"_s, u"\u2060"_s, u"\uFEFF"_s};
    static const QString strays[] = {u" "_s, u"\u00A0"_s, u"-"_s};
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
        if (random.OneIn(2))
            shape.outerQuote = random.Pick(quotes);
    }
    if (!shape.softBreaks && random.OneIn(6))
        shape.blankLines = 1 + int(random.Below(2));
    if (random.OneIn(3)) {
        shape.invisible = random.Pick(invisibles);
        shape.invisibleWhere = int(random.Below(3));
    }
    if (random.OneIn(5))
        shape.stray = random.Pick(strays);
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

// A reply program wraps quoted lines longer than the width at their last blank, or hard.
QStringList Rewrapped(const QStringList& lines, qsizetype width, const QString& quote)
{
    QStringList wrapped;
    for (QString line : lines) {
        while (line.size() > width) {
            const qsizetype blank = line.lastIndexOf(u' ', width);
            const bool atBlank = blank > quote.size();
            const qsizetype at = atBlank ? blank : width;
            wrapped.append(line.left(at));
            line = quote + line.mid(atBlank ? at + 1 : at);
        }
        wrapped.append(line);
    }
    return wrapped;
}

// A character put somewhere in the line after the start sequence, when the line is long enough.
void InsertInside(QString& line, qsizetype from, const QString& what, Random& random)
{
    if (line.size() > from + 1)
        line.insert(from + 1 + random.Below(line.size() - from - 1), what);
}

QString Composed(const Mail& mail, const Shape& shape, Random& random)
{
    QStringList block = mail.block;
    for (qsizetype i = 0; i < block.size(); ++i) {
        QString& line = block[i];
        const qsizetype from = i == 0 ? kStartDigits : 0;  // the start sequence stands unbroken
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
    return (mail.headers + body).join(shape.lineEnd) + shape.lineEnd;
}

QStringList Wrapped(const QString& digits, qsizetype firstWidth, qsizetype width)
{
    QStringList lines{digits.left(firstWidth)};
    for (qsizetype at = firstWidth; at < digits.size(); at += width)
        lines.append(digits.mid(at, width));
    return lines;
}

// ---------------------------------------------------------------------------------------------
// A paste of one to three results.

struct PastedResult
{
    QString text;      // what the student sent
    Damage damage = Damage::None;
    Shape shape;
    // Of the digit lines after the start sequence, damaged; none when the start was damaged.
    Reading reading;
    // Where the whole result ends only the checksum can tell: at digit lines under it or before its
    // own last lines. The window may ask, or mark it, instead of showing it.
    bool endUnclear = false;
};

struct Paste
{
    QString text;
    QList<PastedResult> results;
    bool Whole() const
    {
        return std::all_of(results.cbegin(), results.cend(), [](const PastedResult& r) { return r.damage == Damage::None; });
    }
};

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
    case Damage::StartDamaged: {
        static const QString starts[] = {u"58324357"_s, u"58304257"_s, u"58314257"_s, u"58344257"_s, u"5832 4257"_s,
                                         u"58324256"_s};
        digits.replace(0, kStartDigits, random.Pick(starts));
        break;
    }
    default: break;
    }
}

// Damage to the lines as the mail laid them out; the first line, with the start, stays.
void Damaged(QStringList& lines, Damage damage, Random& random)
{
    const qsizetype n = lines.size();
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
    case Damage::LineDoubled: return 2;
    default: return 0;
    }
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
        {u"Hi Mr. Ruiz,"_s, QString(), u"Here are my results:"_s},
        {u"Customer ref. 58314257 / Tel. 0123 456789"_s, QString()},
        {u"Ref 58304257"_s, QString()},
        {u"Dear Deb,"_s, u"here you go."_s, QString()},
        {u"Class 7B - Room A12"_s},
    };
    const QStringList afters[] = {
        {},
        {QString()},
        {u"Thanks, Ed"_s},
        {u"Ada"_s, u"Class 7B"_s},
        {u"Deb"_s, u"5th period"_s},
        {u"Bea"_s, u"Best wishes"_s},
        {QString(), u"Best wishes"_s, u"Abe"_s},
        {QString(), u"-- "_s, u"Ann Lee, room 12B, tel. 555-0123"_s},
        {QString(), u"CAFE BABE DEAD BEEF"_s},
        {QString(), u"ABBA"_s, u"FACADE"_s},
        {QString(), u"Tel. +4917612345678"_s},
        {u"Ed"_s, QString(), u"004917612345678"_s},
    };
    static const QString leads[] = {QString(), QString(), u"Results: "_s, u"Quiz 7B results: "_s};
    static const QString glued[] = {u" Thanks, Ed"_s, u" Best, Ada"_s};
    Mail mail;
    mail.headers = random.Pick(headers);
    if (quoted)
        mail.headers.append(u"On Tue, 15 Dec 2026 at 10:04, "_s + name + u" wrote:"_s);
    mail.before = random.Pick(befores);
    mail.lead = random.Pick(leads);
    if (random.OneIn(12))
        mail.glued = random.Pick(glued);
    if (random.OneIn(3)) {
        // Digit lines in the signature, after a blank line: a signed number, two equal ones, a key,
        // a number in two lines, a phone number without blanks.
        const QString number = random.Digits(16, true);
        const QStringList digitLines[] = {
            {number},
            {number, number},
            {random.Digits(48, true)},
            {random.Digits(24, false), random.Digits(24, false)},
            {u"00"_s + random.Digits(13, false)},
        };
        mail.after = QStringList{QString()} + random.Pick(digitLines);
        if (random.OneIn(3))
            mail.after.prepend(random.OneIn(2) ? u"Abe"_s : u"-- "_s);
    } else {
        mail.after = random.Pick(afters);
    }
    return mail;
}

// Whether the lines under the block start with digit lines (stray blanks and hyphens aside) that
// make whole cipher blocks and that the layout does not tell from the block's own last lines: right
// under it, or after a blank line where blank lines stand between the block's own lines too or a
// re-wrap made their widths uneven (a blank line does not tell the end of such lines); after a last
// line of full width or a single line, the first of them; after re-wrapped lines, the first one or
// more.
bool DigitLinesUnder(const Mail& mail, const Shape& shape)
{
    if (!mail.glued.isEmpty())
        return false;
    const bool rewrapped = shape.rewrapAt > 0;
    if (!rewrapped && mail.block.size() > 1 && mail.block.last().size() < shape.width)
        return false;
    const bool blankLinesInBlock = shape.blankLines > 0 || shape.lineEnd == u"\r\r\n"_s;
    qsizetype digits = 0;
    for (QString line : mail.after) {
        if (line.trimmed().isEmpty() && digits == 0) {
            if (!blankLinesInBlock && !rewrapped)
                return false;
            continue;
        }
        line.remove(QRegularExpression(u"[ \\-\u00A0]"_s));
        if (line.isEmpty() || !std::all_of(line.cbegin(), line.cend(), [](QChar c) { return HexValue(c) >= 0; }))
            return false;
        digits += line.size();
        if (digits % kBlockDigits == 0)
            return true;
        if (!rewrapped)
            return false;
    }
    return false;
}

// Whether the block holds as a shorter result too, without its last line or two (a number signed
// under a result), where the layout does not tell otherwise: the lines after such an end are whole
// cipher blocks whose text cancels in the checksum. A re-wrap or a blank line inside the block
// hides where its lines end, so there any block boundary of those lines counts.
bool ShorterEndHolds(const QStringList& block, const Shape& shape)
{
    const QString digits = block.join(QString()).mid(kStartDigits);
    QList<qsizetype> ends;
    qsizetype end = -kStartDigits;
    for (const QString& line : block)
        ends.append(end += line.size());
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

Paste RandomPaste(Random& random, qsizetype longestAnswer, qsizetype width)
{
    static const Damage damages[] = {Damage::LineLost,     Damage::LastLineLost,    Damage::LineCut,
                                     Damage::LinesSwapped, Damage::LineDoubled,     Damage::DigitChanged,
                                     Damage::DigitLowerCased, Damage::LastGroupRepeated, Damage::ZerosAfter,
                                     Damage::OtherPassword, Damage::StartDamaged,   Damage::StartDamaged};
    static const QString separators[] = {QString(), u"\n"_s, u"\n\n"_s, u"-----\n"_s};
    Paste paste;
    const qsizetype count = random.OneIn(2) ? 1 : 2 + random.Below(2);
    const qsizetype damaged = random.OneIn(2) ? -1 : random.Below(count);
    for (qsizetype n = 0; n < count; ++n) {
        PastedResult result;
        result.text = ResultText(random, longestAnswer);
        result.damage = n == damaged || (damaged >= 0 && random.OneIn(4)) ? random.Pick(damages) : Damage::None;
        // Every mail its own width, the first at the width of the case.
        result.shape = RandomShape(random, n == 0 ? width : 40 + random.Below(81));
        Mail mail = RandomMail(random, random.Pick(kNames), !result.shape.quote.isEmpty());
        QString digits = TEA::Encipher(
            result.text, TEAKey(result.damage == Damage::OtherPassword ? kOtherPassword : kPassword), 2);
        const qsizetype firstWidth = result.shape.width - mail.lead.size();
        if (Wrapped(digits, firstWidth, result.shape.width).size() < LinesNeeded(result.damage))
            result.damage = Damage::DigitChanged;
        Damaged(digits, result.damage, random);
        mail.block = Wrapped(digits, firstWidth, result.shape.width);
        Damaged(mail.block, result.damage, random);
        // A result whose start cannot be read is told from the one before by the text before it.
        if (result.damage == Damage::StartDamaged && mail.headers.isEmpty() && mail.lead.isEmpty())
            mail.before.prepend(u"Here are my results:"_s);
        if (result.damage != Damage::StartDamaged)
            result.reading = Read(mail.block.join(QString()).mid(kStartDigits));
        result.endUnclear = result.damage == Damage::None
                            && (DigitLinesUnder(mail, result.shape) || ShorterEndHolds(mail.block, result.shape));
        if (n > 0)
            paste.text += random.Pick(separators);
        if (n == 0 && random.OneIn(10))
            paste.text += u"\uFEFF"_s;
        paste.text += Composed(mail, result.shape, random);
        if (n + 1 == count && random.OneIn(4))
            paste.text.chop(result.shape.lineEnd.size());
        paste.results.append(result);
    }
    return paste;
}

// ---------------------------------------------------------------------------------------------
// The judge.

// The text as a string literal, a line of output after each run of line feeds.
std::string Escaped(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    std::string out = "\"";
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const uint c = characters[i];
        switch (c) {
        case U'\n': out += i + 1 < characters.size() && characters[i + 1] == U'\n' ? "\\n" : "\\n\"\n\""; break;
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
    return out + "\"";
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

// A note in place of a result: "(The data of this result has been corrupted...)" and the like.
bool IsNote(const QString& section)
{
    return section.startsWith(u'(') && section.endsWith(u')');
}

// The rule a paste breaks, or "" when it keeps them all.
std::string Broken(const Paste& paste, const DecryptOutcome& outcome)
{
    const QList<PastedResult>& results = paste.results;
    const qsizetype n = results.size();
    const QStringList sections = Sections(outcome.text);
    // A whole result shows exactly, or is told of where only the checksum can tell its end.
    auto shownAsSent = [](const PastedResult& result, const QString& section) {
        return section == result.text || (result.endUnclear && IsNote(section));
    };
    if (paste.Whole()) {
        if (n == 1) {
            if (outcome.askCorrupted)
                return results.first().endUnclear ? "" : "a whole paste asks the question";
            if (!sections.isEmpty())
                return "a whole paste gains a heading";
            if (outcome.text != results.first().text || outcome.errorLine != DecryptOutcome::ErrorLine::Hidden)
                return "a whole paste is not shown exactly";
            return "";
        }
        if (outcome.askCorrupted)
            return "a whole paste asks the question";
        if (sections.size() > n)
            return "a whole paste gains a heading";
        if (sections.size() < n)
            return "a pasted result is dropped";
        bool noted = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!shownAsSent(results[i], sections[i]))
                return "a whole paste is not shown exactly";
            noted = noted || IsNote(sections[i]);
        }
        return outcome.errorLine == DecryptOutcome::ErrorLine::Shown && !noted ? "a whole paste is not shown exactly" : "";
    }
    // Damage the format cannot reveal: the reading of a damaged result holds.
    const bool unseen = std::any_of(results.cbegin(), results.cend(), [](const PastedResult& r) {
        return r.damage != Damage::None && r.damage != Damage::StartDamaged && r.reading.checksumRight;
    });
    auto isSent = [&](const QString& text) {
        return std::any_of(results.cbegin(), results.cend(), [&](const PastedResult& r) { return r.text == text; });
    };
    if (sections.isEmpty()) {
        if (n > 1 && (outcome.askCorrupted || !outcome.text.isEmpty()))
            return "a pasted result is dropped";
        if (outcome.askCorrupted)
            return "";
        if (outcome.text.isEmpty()) {
            if (outcome.errorLine != DecryptOutcome::ErrorLine::Shown)
                return "a pasted result is dropped";
            // Told on the error line alone only where no result could be shown: no start could be
            // read, or every result reads as sent with another password.
            const bool noStart = std::all_of(results.cbegin(), results.cend(), [](const PastedResult& r) {
                return r.damage == Damage::StartDamaged;
            });
            const bool noneWithThePassword = std::all_of(results.cbegin(), results.cend(), [](const PastedResult& r) {
                return r.damage != Damage::StartDamaged && !r.reading.markerFound;
            });
            return n == 1 || noStart || noneWithThePassword ? "" : "a pasted result is dropped";
        }
        return outcome.text == results.first().text || unseen ? "" : "a damaged result is shown as good";
    }
    if (sections.size() < n)
        return "a pasted result is dropped";
    for (const QString& section : sections) {
        if (!IsNote(section) && !isSent(section) && !unseen)
            return "a damaged result is shown as good";
    }
    // The whole results among the damaged ones show, in the order pasted.
    qsizetype section = 0;
    for (const PastedResult& result : results) {
        if (result.damage != Damage::None)
            continue;
        while (section < sections.size() && !shownAsSent(result, sections[section]))
            ++section;
        if (section++ == sections.size())
            return "a whole result of a damaged paste is not shown exactly";
    }
    return "";
}

std::string Described(qsizetype number, const Paste& paste, const DecryptOutcome& outcome, const std::string& rule)
{
    std::ostringstream out;
    out << "Case " << number << " breaks the rule: " << rule << "\n";
    for (qsizetype i = 0; i < paste.results.size(); ++i) {
        const PastedResult& r = paste.results[i];
        out << "Result " << i + 1 << ": " << NameOf(r.damage) << "; " << Describe(r.shape);
        if (r.damage != Damage::StartDamaged) {
            out << "; the reading: checksum " << (r.reading.checksumRight ? "right" : "wrong") << ", marker "
                << (r.reading.markerFound ? "found" : "not found");
        }
        out << "\n  sent: " << Escaped(r.text) << "\n";
    }
    out << "Pasted:\n" << Escaped(paste.text) << "\n";
    out << "Shown: " << (outcome.askCorrupted ? "asks the corrupted-data question; " : "") << "error line "
        << (outcome.errorLine == DecryptOutcome::ErrorLine::Shown    ? "shown: " + Escaped(outcome.error)
            : outcome.errorLine == DecryptOutcome::ErrorLine::Hidden ? std::string("hidden")
                                                                     : std::string("unchanged"))
        << "; text:\n"
        << Escaped(outcome.text) << "\n";
    return out.str();
}

class ResultsPropertyTest : public CipherTest
{
};

} // namespace

// Thousands of pastes of one to three results, each mail at its own width from 40 to 120 and in
// its own shape, whole or damaged: a whole paste shows every result exactly, once, with no question
// and no heading of its own; a damaged result is never shown as good unless the reading of its
// digits holds (damage the format cannot reveal); every result pasted is shown or told of.
TEST_F(ResultsPropertyTest, PastedResultsAreShownExactlyToldOfOrAskedAbout)
{
    constexpr qsizetype kCases = 81 * 40;
    Random random(20261216);
    std::map<std::string, qsizetype> broken;
    std::map<std::string, std::string> firstCase;
    for (qsizetype number = 1; number <= kCases; ++number) {
        // Answers grow over the run, so that the first case to fail is small.
        const qsizetype longestAnswer = 5000 * number * number / (kCases * kCases);
        const Paste paste = RandomPaste(random, longestAnswer, 40 + number % 81);
        for (const PastedResult& result : paste.results) {
            if (result.damage == Damage::None) {
                ASSERT_TRUE(result.reading.checksumRight && result.reading.markerFound
                            && result.reading.text == result.text.toUtf8())
                    << "The reading of a whole result fails: " << Escaped(result.text);
            }
        }
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(paste.text, kPassword);
        const std::string rule = Broken(paste, outcome);
        if (rule.empty())
            continue;
        if (++broken[rule] == 1)
            firstCase[rule] = Described(number, paste, outcome, rule);
    }
    for (const auto& [rule, count] : broken)
        ADD_FAILURE() << count << " of " << kCases << " pastes break the rule: " << rule << "\nThe first:\n" << firstCase[rule];
}
