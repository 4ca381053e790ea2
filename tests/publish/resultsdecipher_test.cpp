// What the results window makes of pasted results mails: the text it shows, its error line and
// whether it asks the corrupted-data question first.
#include "publish/resultsdecipher.h"

#include "markup/digitlines.h"
#include "markup/safetextreader.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/teakeysettings.h"

#include "tests/support/ciphertest.h"
#include "tests/undo/qtprinters.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Photosynthesis7"_s;
// A run of one character makes identical plain blocks, whose checksums cancel each other.
const QString kAnn = u"Student: Ann Lee\nQuiz: Cells 2B\nScore: 8 of 10\n1. Mitochondria - right\n"_s
                     u"2. Ribosome - wrong\n3. Ça a changé - right\n"_s
                     u"------------------------------------------------\nTime: 12:04"_s;
const QString kBen = u"Student: Ben Ruiz\nScore: 10 of 10\nThe French Revolution began in 1789."_s;

QString Results(const QString& text, const QString& password = kPassword)
{
    return TEA::Encipher(text, TEAKey(password), 2);
}

// How a mail program lays out the digits: lines of the width (0: one line) after the prefix,
// joined by the line end, with "=" before it for quoted-printable soft breaks.
struct Layout
{
    const char* name;
    qsizetype width;
    QString prefix;
    QString lineEnd;
    bool softBreaks = false;
};

QStringList Lines(const QString& digits, qsizetype width)
{
    QStringList lines;
    for (qsizetype i = 0; i < digits.size(); i += width > 0 ? width : digits.size())
        lines.append(digits.mid(i, width > 0 ? width : -1));
    return lines;
}

// The mail: headers and a greeting, the lines, then the ending, in which "\n" stands for a line
// end and the prefix; text before its first "\n" stays on the last line.
QString Mail(const QStringList& lines, const Layout& layout, const QString& ending)
{
    const QString newLine = layout.lineEnd + layout.prefix;
    QString mail = u"From: Ann Lee <ann@example.org>\nSubject: Quiz 2B\n\n"_s;
    mail.replace(u"\n"_s, layout.lineEnd);
    mail += layout.prefix + u"Here are my results:"_s + newLine;
    mail += lines.join((layout.softBreaks ? u"="_s : QString()) + newLine);
    return mail + QString(ending).replace(u"\n"_s, newLine);
}

QString Mail(const QString& digits, const Layout& layout, const QString& ending = QString())
{
    return Mail(Lines(digits, layout.width), layout, ending);
}

QString Changed(QString digits, qsizetype index)
{
    digits[index] = digits[index] == u'0' ? u'1' : u'0';
    return digits;
}

// A width at which the lines of the digits end a whole block just before a last line of whole
// blocks: only the checksum tells whether that line is the result's.
qsizetype WidthWithLastLineOfWholeBlocks(const QString& digits)
{
    for (qsizetype width = 60; width <= 90; ++width) {
        const qsizetype beforeLast = (digits.size() - 1) / width * width - 8;
        if (beforeLast > 34 && (beforeLast - 18) % 16 == 0)
            return width;
    }
    return 0;
}

QString Headed(const QStringList& shown)
{
    QString text;
    for (qsizetype i = 0; i < shown.size(); ++i)
        text += u"Quiz Results #"_s + QString::number(i + 1) + u'\n' + shown[i] + u"\n\n"_s;
    return text;
}

// What a paste of one whole result or of several (headed) shows, without the question; error: the
// error line of several results, "" when it stays as it was.
void ExpectShown(const DecryptOutcome& outcome, const QString& shown, const QString& error)
{
    EXPECT_FALSE(outcome.askCorrupted);
    EXPECT_EQ(outcome.text, shown);
    if (!shown.startsWith(u"Quiz Results #"_s)) {
        EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Hidden);
    } else if (error.isEmpty()) {
        EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Unchanged);
    } else {
        EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Shown);
        EXPECT_EQ(outcome.error, error);
    }
}

const QString kCorruptedMark = u"(The data of this result has been corrupted. Paste it alone to decrypt it anyway.)"_s;
const QString kOtherPasswordMark = u"(This result was sent with another password.)"_s;
const QString kStartUnreadMark = u"(The start of this result could not be read.)"_s;

// A whole result shown under its heading, and the digit lines under it that it would read whole
// with as well named under the next, as a result whose start could not be read.
void ExpectShownWithLinesUnderNamed(const DecryptOutcome& outcome, const QString& text)
{
    ExpectShown(outcome, Headed({text, kStartUnreadMark}), u"The start of result #2 could not be read"_s);
}

// Whether the digits from the index on begin as a start does, damaged or not.
bool BeginsAsAStart(const QString& digits, qsizetype at)
{
    const auto* p = reinterpret_cast<const char16_t*>(digits.utf16()) + at;
    return DigitLines::BeginsWithAStart(p, p + 8) != nullptr;
}

class ResultsDecipherTest : public CipherTest
{
};

} // namespace

// Every realistic mail of a whole result shows it whole with no question; every damaged result
// asks the question; several results show each under its heading, a damaged one marked.
TEST_F(ResultsDecipherTest, WholeResultsShowWholeAndDamagedOnesAreNeverShownAsGood)
{
    const QString ann = Results(kAnn);
    const QString ben = Results(kBen);
    const Layout layouts[] = {
        {"one line", 0, QString(), u"\n"_s},
        {"72 columns", 72, QString(), u"\n"_s},
        {"76 columns, CRLF, quoted", 76, u"> "_s, u"\r\n"_s},
        {"quoted twice, soft breaks", 75, u"> > "_s, u"\n"_s, true},
        {"soft breaks, CRLF", 75, QString(), u"\r\n"_s, true},
        {"9 columns", 9, QString(), u"\n"_s},
    };
    const QString zeros(32, u'0');
    const QString endings[] = {
        QString(),
        u"\n"_s,
        u" Thanks, Ed"_s,
        u"\nThanks, Ed"_s,
        u"\n\nThanks, Ed"_s,
        u"Best, Ann"_s,
        u"Emma"_s,
        u"Fabian"_s,
        u"Danke!"_s,
        u"=\nBest, Ann"_s,
        u"\n12B\n\nABC\n555 0123"_s,
        u"\n555 0123"_s,
        u"\nBye"_s,
        u"\n\n-- \nAnn Lee, room 12B, tel. 555-0123"_s,
        u"\nRef 0123456789ABCDEF 0123456789ABCDEF"_s,
        u" Ref 0123456789ABCDEF 0123456789ABCDEF"_s,
        u"\n0123456789ABCDEF 0123456789ABCDEF"_s,
        u"\n"_s + zeros,
        u"\n\n"_s + zeros,
    };
    enum Expect { Shows, Asks, ShowsOrAsks };
    struct Case
    {
        std::string name;
        QString pasted;
        Expect expect;
        QString shown = kAnn;
        QString error;  // the error line of several results; "" leaves it as it was
    };
    std::vector<Case> cases;
    auto add = [&cases](const std::string& name, const QString& pasted, Expect expect, const QString& shown = kAnn,
                        const QString& error = QString()) { cases.push_back({name, pasted, expect, shown, error}); };
    for (const Layout& layout : layouts) {
        // A line of whole cipher blocks right under a result sent on one line could be its own
        // last line: where the result does not hold with it, that line is not left out unasked.
        for (const QString& ending : endings) {
            add(std::string(layout.name) + " + " + ending.toStdString(), Mail(ann, layout, ending),
                layout.width == 0 && ending.startsWith(u"\n0"_s) ? ShowsOrAsks : Shows);
        }
        // Damage: a digit changed in the pad, the checksum, the second, a middle and the last
        // block; a line lost; the end cut. (Damage to the first block, which holds the check
        // marker, reads as another password.)
        for (const qsizetype index : {qsizetype(9), qsizetype(12), qsizetype(44), ann.size() / 2, ann.size() / 2 + 1,
                                      ann.size() - 3}) {
            add(std::string(layout.name) + ", digit " + std::to_string(index) + " changed",
                             Mail(Changed(ann, index), layout, u"\n\nThanks, Ed"_s), Asks);
        }
        QStringList lines = Lines(ann, layout.width);
        if (lines.size() > 3) {
            const qsizetype afterFirstBlock = (42 + layout.width - 1) / layout.width;
            for (const qsizetype lost : {afterFirstBlock, lines.size() / 2, lines.size() - 2, lines.size() - 1}) {
                QStringList kept = lines;
                kept.removeAt(lost);
                add(std::string(layout.name) + ", line " + std::to_string(lost) + " lost",
                                 Mail(kept, layout, u"\n\n-- \nroom 12B"_s), Asks);
            }
        }
        add(std::string(layout.name) + ", end cut", Mail(ann.chopped(20), layout, u"\n12B"_s), Asks);
    }
    // Forwarded, and laid out so that a last line of whole blocks follows a whole end.
    add("forward", u"---------- Forwarded message ---------\nFrom: Ann\nDate: Tue, 15 Dec 2026\n\n"_s
                                    + Mail(ann, layouts[2], u"\n\nBest, Ann"_s), Shows);
    // The last cipher block again under the result: it may be the result's own, its checksum
    // cancelled by a block repeated.
    add("last block again after a blank line", Mail(ann, layouts[1], u"\n\n"_s + ann.right(16)), Asks);
    const qsizetype width = WidthWithLastLineOfWholeBlocks(ann);
    ASSERT_GT(width, 0);
    for (const QString& ending : QStringList{QString(), u"\n"_s + zeros, u" Thanks"_s}) {
        add("last line of whole blocks", Mail(ann, {"", width, QString(), u"\n"_s}, ending), Shows);
    }
    // Text before the start on the first line, blank lines between the block's lines, a last line
    // narrower than the first and a line of whole blocks after a blank line: the narrower line is
    // the last, though the line under it makes a block that holds too.
    add("narrower last line, blank lines between",
        u"Hi Mr. Ruiz,\r\rHere are my results:\rResults: 58324257333737434441333346A4EDB69D0BFC04E181F77956"_s
        u"2691181C4544528C7C2F0ACE\r\r172A0206B4E33B39B13A9E9CC3759873C85F99E1DB30B7D1EDB66D4E71B5A4EA5E0593"_s
        u"EE84BB08E7\r\rCAFE BABE DEAD BEEF\r"_s,
        Shows, u"Name: 李明\nQuiz: Cells 2B\nScore: 3 of 10\n1. Ça a changé"_s);
    // Several results pasted together.
    const QString other = Results(kBen, u"another password"_s);
    const QString sep = u"\n\nFrom: Ben Ruiz\nDate: 13 Dec 2026\n\n"_s;
    const QStringList benLines = Lines(ben, 72);
    add("two whole results", Mail(ann, layouts[1], u" Thanks"_s) + sep + Mail(ben, layouts[4], u"\n12B"_s),
                     Shows, Headed({kAnn, kBen}));
    add("second lost its last line", ann + sep + benLines.mid(0, benLines.size() - 1).join(u'\n'), Shows,
                     Headed({kAnn, kCorruptedMark}), u"The data of result #2 has been corrupted"_s);
    add("a digit of the first changed", Mail(Changed(ann, 100), layouts[2]) + sep + ben, Shows,
                     Headed({kCorruptedMark, kBen}), u"The data of result #1 has been corrupted"_s);
    add("second with another password", Mail(ann, layouts[3], u"\n\nAnn"_s) + sep + other, Shows,
                     Headed({kAnn, kOtherPasswordMark}), u"Result #2 was sent with another password"_s);
    add("first with another password", other + sep + ann, Shows, Headed({kOtherPasswordMark, kAnn}),
                     u"Result #1 was sent with another password"_s);
    add("three, two damaged", ann.chopped(16) + sep + other + sep + Changed(ben, 60) + sep + ann, Shows,
                     Headed({kCorruptedMark, kOtherPasswordMark, kCorruptedMark, kAnn}),
                     u"Results #1, #2 and #3 could not be decrypted"_s);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(c.pasted, kPassword);
        if (c.expect == Asks || (c.expect == ShowsOrAsks && outcome.askCorrupted)) {
            EXPECT_TRUE(outcome.askCorrupted) << outcome.text.toStdString();
            continue;
        }
        ExpectShown(outcome, c.shown, c.error);
    }
}

// Several results all sent with another password tell it as one result does.
TEST_F(ResultsDecipherTest, SeveralResultsAllWithAnotherPasswordAskForThePassword)
{
    const QString pasted = Results(kAnn) + u"\n\n"_s + Results(kBen);
    const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, u"wrong"_s);
    EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Shown);
    EXPECT_EQ(outcome.error, u"Incorrect Password"_s);
    EXPECT_TRUE(outcome.focusPassword);
    EXPECT_TRUE(outcome.text.isEmpty());
}

// Random results laid out at random, damaged or not, alone or with others: a whole result shows
// whole, a damaged one never shows as good. What takes away or adds whole blocks of a run of
// one character cannot be told, since their checksums cancel: lost or doubled lines are left out
// where a line is whole blocks, and each result ends in a line of its own, as results do.
TEST_F(ResultsDecipherTest, RandomPastesNeverShowADamagedResultAsGood)
{
    QRandomGenerator random(20261215);
    auto pick = [&random](const auto& list) { return list[random.bounded(int(std::size(list)))]; };
    const QString pieces[] = {u"Score: 9/10\n"_s, u"--------"_s, u"Ça a changé "_s, u"1. Mitochondria - right\n"_s,
                              u"        "_s, u"Revolution began in 1789. "_s, u"ZZZZZZZZZZZZZZZZ"_s, u"x"_s};
    const QString prefixes[] = {QString(), u"> "_s, u"> > "_s, u">> "_s};
    const QString lineEnds[] = {u"\n"_s, u"\r\n"_s, u"\r"_s};
    const qsizetype widths[] = {0, 9, 60, 64, 72, 75, 76, 78};
    const QString endings[] = {QString(), u"\n"_s, u" Thanks, Ed"_s, u"Best, Ann"_s, u"Danke!"_s, u"\n12B\n\nABC"_s,
                               u"\nRef 0123456789ABCDEF 0123456789ABCDEF"_s, u"\n"_s + QString(32, u'0'),
                               u"\n\n-- \nroom 12B"_s};
    enum Damage { None, DigitChanged, LineLost, LineDoubled, EndCut, OtherPassword };

    for (int round = 0; round < 2000; ++round) {
        const int count = random.bounded(10) < 7 ? 1 : 2 + random.bounded(2);
        const Layout layout{"", pick(widths), pick(prefixes), pick(lineEnds), random.bounded(4) == 0};
        QString pasted;
        QStringList texts;
        QList<bool> damaged;
        bool anyDamaged = false;
        for (int n = 0; n < count; ++n) {
            QString text;
            for (int i = random.bounded(40); i > 0; --i)
                text += pick(pieces);
            // Results end in a line of their own; identical blocks at the very end could cancel.
            text += u"\nSent at 12:"_s + QString::number(10 + random.bounded(50)) + u" on 2026-12-15, quiz 2B"_s;
            QString digits = Results(text);
            Damage damage = random.bounded(2) == 0 ? None : Damage(1 + random.bounded(5));
            QStringList lines = Lines(digits, layout.width);
            const bool wholeBlockLines = layout.width % 16 == 0;
            if ((damage == LineLost || damage == LineDoubled) && (lines.size() < 3 || wholeBlockLines))
                damage = DigitChanged;
            const qsizetype changedAt = 8 + random.bounded(int(digits.size()) - 8);
            switch (damage) {
            case None: break;
            case DigitChanged: lines = Lines(Changed(digits, changedAt), layout.width); break;
            case LineLost: lines.removeAt(1 + random.bounded(int(lines.size()) - 1)); break;
            case LineDoubled: lines.insert(1 + random.bounded(int(lines.size()) - 2), lines.at(1)); break;
            case EndCut: lines = Lines(digits.chopped(1 + random.bounded(40)), layout.width); break;
            case OtherPassword: lines = Lines(Results(text, u"another"_s), layout.width); break;
            }
            // A line of whole cipher blocks right under a result could be its own last line: where
            // the result does not hold with it, the result asks. So may any digit line right under
            // a last line of full width, or under a line no wider than mail programs wrap.
            const QString ending = pick(endings);
            const bool lastLineFull = layout.width == 0 ? digits.size() <= 160 : digits.size() % layout.width == 0;
            const bool mayAsk = damage != None || ending.startsWith(u"\n0"_s)
                                || (lastLineFull && ending.size() > 1 && ending[0] == u'\n' && ending[1].isDigit());
            anyDamaged = anyDamaged || mayAsk;
            texts.append(text);
            damaged.append(mayAsk);
            pasted += Mail(lines, layout, ending) + u"\n\n"_s;
        }
        SCOPED_TRACE(pasted.toStdString());
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
        // A cut end that glued text happens to complete is whole again.
        const bool shownAsGood = !outcome.askCorrupted && outcome.errorLine != DecryptOutcome::ErrorLine::Shown;
        if (count == 1 || outcome.text.isEmpty()) {
            EXPECT_TRUE(shownAsGood || anyDamaged);
            if (shownAsGood) {
                EXPECT_EQ(outcome.text, texts.first());
            }
            continue;
        }
        QStringList shown = outcome.text.split(QRegularExpression(u"Quiz Results #\\d+\n"_s));
        shown.removeFirst();
        ASSERT_EQ(shown.size(), count);
        for (int n = 0; n < count; ++n) {
            SCOPED_TRACE(n);
            const QString piece = shown[n].chopped(2);
            // Damage to the first block, which holds the check marker, reads as another password.
            if (piece != texts[n]) {
                EXPECT_TRUE(damaged[n]);
                EXPECT_TRUE(piece == kCorruptedMark || piece == kOtherPasswordMark) << piece.toStdString();
            }
        }
    }
}

namespace {

// Results whose ending cancels in the checksum (a run of one character, a doubled line, an emoji
// twice), sent with pad digit 0 and the ending starting a cipher block.
QString EndingOnABlock(const QString& ending)
{
    const qsizetype marker = TEAKeys().GetCheckMarker().size();
    QString text = u"Student: Ann Lee\nScore: 9 of 10\nEssay: Merci, beaucoup"_s;
    while ((marker + text.toUtf8().size()) % 8 != 0)
        text += u'.';
    return text + ending;
}

// Whether the plain words of the cipher blocks that the digits [from, from + count) of the result
// stand for cancel in the checksum: losing or doubling them cannot be seen.
bool Cancels(const QString& text, qsizetype from, qsizetype count)
{
    constexpr qsizetype kBlocksFrom = 26;
    if (from < kBlocksFrom || (from - kBlocksFrom) % 16 != 0 || count % 16 != 0)
        return false;
    QByteArray plain = TEAKeys().GetCheckMarker() + text.toUtf8();
    plain.append(QByteArray((8 - plain.size() % 8) % 8, '\0'));
    quint32 words = 0;
    for (qsizetype i = (from - kBlocksFrom) / 2; i < (from - kBlocksFrom + count) / 2; i += 4)
        words ^= quint32(uchar(plain[i])) << 24 | quint32(uchar(plain[i + 1])) << 16 | quint32(uchar(plain[i + 2])) << 8
                 | quint32(uchar(plain[i + 3]));
    return (words & 0x7FFFFFFFu) == 0;
}

} // namespace

// Every shape a mail program gives a whole result, at every width from 9 to 80, shows it whole
// with no question; each damaged variant asks or, where the damage stands outside the result,
// shows it exactly. Results end in runs that cancel in the checksum, where a shorter end would
// pass too.
TEST_F(ResultsDecipherTest, EveryMailShapeShowsTheWholeResultAndNoDamageShowsAsGood)
{
    struct Shape
    {
        const char* name;
        QString lead;       // before the start sequence, on its line
        QString prefix;     // before every line
        QString lineEnd;    // after every line of the block
        QString between;    // an extra line between the block's lines
        qsizetype rewrapAt = 0; // lines re-wrapped by a replying program at this width
    };
    const Shape shapes[] = {
        {"plain", QString(), QString(), u"\n"_s, QString()},
        {"quoted", QString(), u"> "_s, u"\n"_s, QString()},
        {"text before the start", u"Results: "_s, QString(), u"\n"_s, QString()},
        {"zero-width space at line ends", QString(), QString(), u"\u200B\n"_s, QString()},
        {"soft hyphen at line ends", QString(), u"> "_s, u"\u00AD\r\n"_s, QString()},
        {"byte-order mark at line ends", QString(), QString(), u"\uFEFF\n"_s, QString()},
        {"CR CR LF", QString(), QString(), u"\r\r\n"_s, QString()},
        {"trailing blanks", QString(), QString(), u"  \t\n"_s, QString()},
        {"a blank line between lines", QString(), QString(), u"\n"_s, u"\n"_s},
        {"re-wrapped at 70", QString(), u"> "_s, u"\n"_s, QString(), 70},
        {"re-wrapped at 74", u"Results: "_s, u"> "_s, u"\n"_s, QString(), 74},
    };
    const QString runs[] = {u"!!!!!!!!"_s, u"hahahaha"_s, u"        "_s, u"--------"_s, u"\n\n\n\n\n\n\n\n"_s,
                            u"Correct\nCorrect\n"_s, u"🙂🙂"_s};
    const QString afters[] = {QString(), u"\n"_s, u"\n\nThanks, Ed"_s, u"\n5550123"_s, u"\n5550123\n4711"_s,
                              u"\n-- \nAnn"_s};
    auto layOut = [](const Shape& shape, const QString& digits, qsizetype width, const QString& after) -> QString {
        QStringList lines;
        if (shape.rewrapAt > 0) {
            for (const QString& line : Lines(shape.lead + digits, 76)) {
                const qsizetype head = shape.rewrapAt - shape.prefix.size();
                lines.append(line.left(head));
                if (line.size() > head)
                    lines.append(line.mid(head));
            }
        } else {
            lines = Lines(shape.lead + digits, width);
        }
        QString mail = u"From: Ann Lee <ann@example.org>\nSubject: Quiz 2B\n\nHere are my results:\n"_s;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                mail += shape.between;
            mail += shape.prefix + lines[i] + (i + 1 < lines.size() ? shape.lineEnd : QString());
        }
        return mail + QString(after).replace(u"\n"_s, u"\n"_s + shape.prefix);
    };

    for (const QString& run : runs) {
        const QString text = EndingOnABlock(run);
        const QString digits = Results(text);
        for (const Shape& shape : shapes) {
            for (qsizetype width = 9; width <= 80; ++width) {
                if (shape.rewrapAt > 0 && width > 9)
                    break;
                if (width < shape.lead.size() + 8)
                    continue;  // the start sequence stands whole on its line
                const std::string where = std::string(shape.name) + ", width " + std::to_string(width) + ", ending "
                                      + QString(run).replace(u'\n', u"\\n"_s).toStdString();
                // Whole: shown exactly, whatever follows; but a digit line right under a last line
                // of full width may be that line's damaged rest, and the window may ask.
                const bool lastLineFull = shape.rewrapAt == 0 && (shape.lead.size() + digits.size()) % width == 0;
                for (const QString& after : afters) {
                    SCOPED_TRACE(where + ", after " + QString(after).replace(u'\n', u"\\n"_s).toStdString());
                    const DecryptOutcome outcome = ResultsDecipher::Decrypt(layOut(shape, digits, width, after), kPassword);
                    if (lastLineFull && after.startsWith(u"\n5"_s) && outcome.askCorrupted)
                        continue;
                    EXPECT_FALSE(outcome.askCorrupted);
                    EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Hidden);
                    EXPECT_EQ(outcome.text, text);
                }
                // Damaged: asked, or shown exactly where the damage is not the result's.
                std::vector<std::pair<std::string, QString>> damaged;
                for (const qsizetype at : {qsizetype(9), qsizetype(20), qsizetype(40), digits.size() / 2,
                                           digits.size() - 40, digits.size() - 17, digits.size() - 1}) {
                    damaged.push_back({"digit " + std::to_string(at) + " changed", Changed(digits, at)});
                }
                const qsizetype lineWidth = shape.rewrapAt > 0 ? 76 : width;
                const qsizetype firstLine = lineWidth - shape.lead.size();
                const qsizetype lastLineFrom =
                    firstLine + (digits.size() - firstLine - 1) / lineWidth * lineWidth;
                const qsizetype middleFrom = firstLine + (digits.size() / lineWidth) / 2 * lineWidth;
                struct Lost
                {
                    const char* name;
                    qsizetype from, count;
                };
                const Lost lost[] = {{"a line lost", middleFrom, lineWidth},
                                     {"the last line lost", lastLineFrom, digits.size() - lastLineFrom}};
                for (const Lost& l : lost) {
                    if (l.from < firstLine || l.from >= digits.size() || Cancels(text, l.from, qMin(l.count, digits.size() - l.from)))
                        continue;  // a lost line of blocks that cancel cannot be seen
                    damaged.push_back({l.name, digits.left(l.from) + digits.mid(l.from + l.count)});
                }
                if (!Cancels(text, digits.size() - 16, 16))
                    damaged.push_back({"the last hex group repeated", digits + digits.right(16)});
                damaged.push_back({"a line of zeros after", digits + u"\n"_s + QString(32, u'0')});
                for (qsizetype at = digits.size() - 17; at < digits.size(); ++at) {
                    if (digits[at] >= u'A') {
                        QString lowered = digits;
                        lowered[at] = lowered[at].toLower();
                        damaged.push_back({"a letter of the last block lower-cased", lowered});
                        break;
                    }
                }
                for (const auto& [name, changed] : damaged) {
                    SCOPED_TRACE(where + ", " + name);
                    const DecryptOutcome outcome = ResultsDecipher::Decrypt(layOut(shape, changed, width, QString()), kPassword);
                    // Damage to the first block, which holds the check marker, reads as another password.
                    if (!outcome.askCorrupted && outcome.errorLine != DecryptOutcome::ErrorLine::Shown) {
                        EXPECT_EQ(outcome.text, text);
                    }
                }
            }
        }
    }
}

// Several results with text before each start sequence all show; a result whose start sequence
// was damaged is marked where it stood, and the error line numbers the headings shown.
TEST_F(ResultsDecipherTest, EveryPastedResultIsShownOrAccountedFor)
{
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    auto mail = [](const QString& who, const QString& digits, qsizetype width) -> QString {
        QString text = u"From: "_s + who + u"\nSubject: Quiz 2B\n\n"_s;
        return text + Lines(u"Results: "_s + digits, width).join(u'\n') + u"\n\nBest, "_s + who + u"\n\n"_s;
    };
    auto startDamaged = [](QString digits) -> QString { return digits.remove(4, 1); };
    const QString ann = Results(kAnn), ben = Results(kBen), other = Results(kBen, u"another password"_s);
    const QString cemDigits = Results(cem);
    const QString& startUnread = kStartUnreadMark;
    struct Case
    {
        std::string name;
        QString pasted;
        QString shown;
        QString error;  // "" leaves the error line as it was
    };
    std::vector<Case> cases;
    for (const qsizetype width : {72, 76, 78}) {
        const std::string w = " at " + std::to_string(width);
        cases.push_back({"two with text before the start" + w, mail(u"Ann"_s, ann, width) + mail(u"Ben"_s, ben, width),
                         Headed({kAnn, kBen}), QString()});
        cases.push_back({"three with text before the start" + w,
                         mail(u"Ann"_s, ann, width) + mail(u"Ben"_s, ben, width) + mail(u"Cem"_s, cemDigits, width),
                         Headed({kAnn, kBen, cem}), QString()});
        cases.push_back({"three, the second's start damaged" + w,
                         mail(u"Ann"_s, ann, width) + mail(u"Ben"_s, startDamaged(ben), width) + mail(u"Cem"_s, cemDigits, width),
                         Headed({kAnn, startUnread, cem}), u"The start of result #2 could not be read"_s});
        cases.push_back({"two, the second's start damaged" + w,
                         mail(u"Ann"_s, ann, width) + mail(u"Ben"_s, startDamaged(ben), width),
                         Headed({kAnn, startUnread}), u"The start of result #2 could not be read"_s});
        cases.push_back({"two, the first's start damaged" + w,
                         mail(u"Ben"_s, startDamaged(ben), width) + mail(u"Ann"_s, ann, width),
                         Headed({startUnread, kAnn}), u"The start of result #1 could not be read"_s});
        cases.push_back({"the only one with the password has its start damaged" + w,
                         mail(u"Ben"_s, other, width) + mail(u"Ann"_s, startDamaged(ann), width),
                         Headed({kOtherPasswordMark, startUnread}), u"Results #1 and #2 could not be decrypted"_s});
        cases.push_back({"another password after a damaged start" + w,
                         mail(u"Ann"_s, ann, width) + mail(u"Ben"_s, startDamaged(ben), width) + mail(u"Ben"_s, other, width),
                         Headed({kAnn, startUnread, kOtherPasswordMark}), u"Results #2 and #3 could not be decrypted"_s});
    }
    // No digits enough for a result: signatures and reference numbers are not results.
    cases.push_back({"hex-looking signatures", mail(u"Ann"_s, ann, 76) + u"Ref 0123456789ABCDEF\n\nTel. 555 0123 4567\n"_s,
                     kAnn, QString()});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(c.pasted, kPassword);
        ExpectShown(outcome, c.shown, c.error);
    }
}

// What a webmail copy puts between the characters of a start sequence (an invisible character, a
// no-break space, a blank) is read past, as it is between the block's digits, and so is a mark that
// combines with the digit before it, of any kind (non-spacing, spacing, enclosing), outside the
// Basic Multilingual Plane too: the result shows whole, alone or among others.
TEST_F(ResultsDecipherTest, AnInvisibleCharacterInsideTheStartIsReadPast)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString between[] = {u"\u200B"_s, u"\u200D"_s, u"\u200C"_s, u"\u200E"_s, u"\u2060"_s,
                               u"\uFEFF"_s, u"\u00AD"_s, u"\u00A0"_s, u" "_s,       u"\u0301"_s,
                               u"\u0903"_s, u"\u20DD"_s, u"\U0001D165"_s, u"\U000E0100"_s};
    for (const QString& c : between) {
        for (qsizetype at = 1; at < 8; ++at) {
            const QString annBroken = QString(ann).insert(at, c), benBroken = QString(ben).insert(at, c);
            const QString alone = Mail(annBroken, {"", 72, u"> "_s, u"\n"_s}, u"\n\nThanks, Ann"_s);
            SCOPED_TRACE(alone.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(alone, kPassword), kAnn, QString());
            const QString several = Mail(ben, {"", 76, QString(), u"\n"_s}, u"\n\nBen\n\n"_s) + alone
                                    + u"\n\nBen: "_s + benBroken + u"\n"_s;
            ExpectShown(ResultsDecipher::Decrypt(several, kPassword), Headed({kBen, kAnn, kBen}), QString());
        }
    }
}

namespace {

// A whole result (kAnn) at a width, as a mail gives it, with the lines after it; what it shows.
QString AnnMail(qsizetype width, const QString& after, const QString& prefix = QString())
{
    return Mail(Results(kAnn), {"", width, prefix, u"\n"_s}, after);
}

void ExpectAnnShownExactly(const QString& pasted)
{
    SCOPED_TRACE(pasted.toStdString());
    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
}

} // namespace

// A digit turned to lower case anywhere after the first cipher block (whose damage reads as
// another password) is damage, a stray quotation mark after it or not: every other digit is still
// read, and the result asks. Runs of one character make cipher blocks that repeat, so a line read
// short could leave the checksum holding.
TEST_F(ResultsDecipherTest, ALowerCasedDigitAnywhereInTheBlockAsks)
{
    const QString text = u"Yes"_s + QString(184, u'?');
    const QString digits = Results(text);
    for (const auto& [width, stray] : {std::pair{qsizetype(70), QString()}, std::pair{qsizetype(76), QString()},
                                       std::pair{qsizetype(76), u"\u2019"_s}}) {
        for (qsizetype at = 42; at < digits.size(); ++at) {
            if (digits[at] < u'A')
                continue;
            QString lowered = digits;
            lowered[at] = lowered[at].toLower();
            lowered.insert(at + 1, stray);
            const QString pasted = Mail(lowered, {"", width, QString(), u"\n"_s}, u"\n\nThanks, Ed"_s);
            SCOPED_TRACE(pasted.toStdString());
            const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
            EXPECT_TRUE(outcome.askCorrupted) << outcome.text.toStdString();
        }
    }
}

namespace {

// The cipher block of "garbage!": two of them read as text and cancel in a checksum.
QString GarbageBlock()
{
    const QByteArray garbage = "garbage!";
    const quint32 in[2] = {quint32(garbage[0]) << 24 | quint32(garbage[1]) << 16 | quint32(garbage[2]) << 8 | quint32(garbage[3]),
                           quint32(garbage[4]) << 24 | quint32(garbage[5]) << 16 | quint32(garbage[6]) << 8 | quint32(garbage[7])};
    quint32 out[2] = {};
    TEA::Encipher64(in, out, TEAKey(kPassword).GetKey(), 2);
    return QString::number(out[0], 16).rightJustified(8, u'0').toUpper()
           + QString::number(out[1], 16).rightJustified(8, u'0').toUpper();
}

} // namespace

// Two equal cipher blocks under a result cancel in its checksum, and their text may read as
// text: a result sent with no padding then holds with them too. The result shows where the
// lines' widths end it, never with them, and they are named: they may be its own blocks.
TEST_F(ResultsDecipherTest, EqualDigitLinesUnderAResultAreNotReadIntoIt)
{
    QString text = kBen;
    while ((TEAKeys().GetCheckMarker().size() + text.toUtf8().size()) % 8 != 0)
        text += u'.';
    const QString block = GarbageBlock();
    const QString digits = Results(text);
    ASSERT_EQ(TEA::Decipher(digits + block + block, TEAKey(kPassword)), text + u"garbage!garbage!"_s);
    struct Case
    {
        const char* name;
        qsizetype width;
        QString after;
        bool mayAsk;  // nothing in the layout tells the result's last line from the signature's
    };
    const Case cases[] = {
        {"lines of 70, then the signature", 70, u"\n"_s + block + u"\n"_s + block, false},
        {"lines of 70, a blank line, then the signature", 70, u"\n\n"_s + block + u"\n"_s + block, false},
        {"lines of 64, then the signature", 64, u"\n"_s + block + u"\n"_s + block, false},
        {"one line, a blank line, then the signature", 0, u"\n\n"_s + block + u"\n"_s + block, false},
        {"one line, then the signature", 0, u"\n"_s + block + u"\n"_s + block, true},
        {"one line, then the signature on one line", 0, u"\n"_s + block + block, true},
    };
    for (const Case& c : cases) {
        const QString pasted = Mail(digits, {"", c.width, QString(), u"\n"_s}, c.after);
        SCOPED_TRACE(std::string(c.name) + "\n" + pasted.toStdString());
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
        if (c.mayAsk && outcome.askCorrupted)
            continue;
        ExpectShownWithLinesUnderNamed(outcome, text);
    }
}

// The same under a reply's re-wrapped lines (each line of 62 broken into 56 and 6), where the last
// line and the first equal line under it are as wide as a line broken at a stray blank, or the last
// line is a full one and the first equal line under it wider than the rests the reply left: the
// result reads whole first without them, and shows so, the lines named.
TEST_F(ResultsDecipherTest, EqualDigitLinesUnderARewrappedResultAreNotReadIntoIt)
{
    const QString block = GarbageBlock();
    struct Case
    {
        const char* name;
        QString prefix;
        QString lineEnd;
    };
    const Case cases[] = {
        {"right under", QString(), u"\n"_s},
        {"quoted, doubled line ends", u"| >"_s, u"\r\r\n"_s},
    };
    // A text with no padding whose last line is narrower than the broken lines' first parts by
    // less than a cipher block, or as wide.
    for (const auto& [fewest, most] : {std::pair{40, 52}, std::pair{56, 56}}) {
        QString text = kBen;
        while ((TEAKeys().GetCheckMarker().size() + text.toUtf8().size()) % 8 != 0)
            text += u'.';
        while (Results(text).size() % 62 < fewest || Results(text).size() % 62 > most)
            text += u"........"_s;
        const QString digits = Results(text);
        for (const Case& c : cases) {
            QStringList lines;
            for (const QString& line : Lines(digits, 62)) {
                lines.append(line.left(56));
                if (line.size() > 56)
                    lines.append(line.mid(56));
            }
            const QString pasted = Mail(lines, {"", 0, c.prefix, c.lineEnd}, u"\n"_s + block + u"\n"_s + block);
            SCOPED_TRACE(std::string(c.name) + "\n" + pasted.toStdString());
            ExpectShownWithLinesUnderNamed(ResultsDecipher::Decrypt(pasted, kPassword), text);
        }
    }
}

// A signature's separator between a reply's re-wrapped lines of a result ending in a run of one
// character: the lines under it may be the result's own, which would cancel in the checksum, so
// the result asks; a number signed under the separator of a whole result leaves it shown.
TEST_F(ResultsDecipherTest, DigitLinesUnderASignaturesSeparatorAreNotLeftOutUnseen)
{
    const QString text = u"Name: Ann\n1. Yes"_s + QString(46, u'!');
    QStringList parts;
    for (const QString& line : Lines(Results(text), 72)) {
        parts.append(line.left(50));
        if (line.size() > 50)
            parts.append(line.mid(50));
    }
    ASSERT_EQ(parts.size(), 5);
    QStringList inside = parts;
    inside.insert(3, u"-- "_s);
    const DecryptOutcome asked = ResultsDecipher::Decrypt(u"Hello,\n> "_s + inside.join(u"\n> "_s) + u"\n"_s, kPassword);
    EXPECT_TRUE(asked.askCorrupted) << asked.text.toStdString();
    const QString signedUnder = u"Hello,\n> "_s + parts.join(u"\n> "_s) + u"\n> -- \n> 4111111111111111\n"_s;
    ExpectShown(ResultsDecipher::Decrypt(signedUnder, kPassword), text, QString());
}

// A short line signed under the separator of a whole result (a class, initials) is words, whatever
// the result's last digits: the result shows exactly, alone or among others.
TEST_F(ResultsDecipherTest, AShortSignatureUnderTheSeparatorIsWords)
{
    const QString ben = Results(kBen);
    for (qsizetype padding = 0; padding < 48; ++padding) {
        const QString text = kAnn + QString(padding, u'.');
        const QString digits = Results(text);
        for (const QString& sign : {u"3"_s, u"2"_s, u"ED"_s, u"B"_s, u"7B"_s, u"12"_s}) {
            for (const qsizetype width : {qsizetype(0), qsizetype(72), qsizetype(76)}) {
                for (const QString& prefix : {QString(), u"> "_s}) {
                    const QString pasted = Mail(digits, {"", width, prefix, u"\n"_s}, u"\n-- \n"_s + sign + u"\n"_s);
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted + ben + u"\n"_s, kPassword), Headed({text, kBen}),
                                QString());
                }
            }
        }
    }
}

// A short line signed right under the last digit line (a class, initials, a word of the letters A
// to F) is words where the result is whole without it: the result shows exactly, alone or among
// others.
TEST_F(ResultsDecipherTest, AShortSignatureRightUnderTheDigitsIsWords)
{
    const QString ben = Results(kBen);
    for (qsizetype padding = 0; padding < 48; ++padding) {
        const QString text = kAnn + QString(padding, u'.');
        const QString digits = Results(text);
        for (const QString& sign : {u"7"_s, u"3B"_s, u"DEB"_s, u"CAFE"_s}) {
            for (const qsizetype width : {qsizetype(0), qsizetype(72), qsizetype(76)}) {
                const QString pasted = Mail(digits, {"", width, QString(), u"\n"_s}, u"\n"_s + sign + u"\n"_s);
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + ben + u"\n"_s, kPassword), Headed({text, kBen}), QString());
            }
        }
    }
}

// A short line signed under the separator right over the next result's damaged start is words
// too, also where it begins as the result's last cipher block does (a line of equal blocks cut
// short would): the result shows, and the damaged one is told of.
TEST_F(ResultsDecipherTest, AShortSignatureOverADamagedStartIsWords)
{
    // A digit of its start changed: a digit line still.
    const QString damagedBen = Lines(Results(kBen).replace(5, 1, u'A'), 72).join(u'\n');
    for (qsizetype padding = 0; padding < 4; ++padding) {
        const QString text = kAnn + QString(padding, u'.');
        const QString digits = Results(text);
        const QString lastBlock = digits.right(SafeTextReader::kBlockDigits);
        for (const QString& sign : {lastBlock.left(1), lastBlock.left(2)}) {
            for (const qsizetype width : {qsizetype(0), qsizetype(72), qsizetype(76)}) {
                for (const QString& separator : {u"\n-- \n"_s, u"\n\n-- \n"_s}) {
                    const QString pasted = Mail(digits, {"", width, QString(), u"\n"_s}, separator + sign + u'\n' + damagedBen);
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword),
                                Headed({text, kStartUnreadMark}),
                                u"The start of result #2 could not be read"_s);
                }
            }
        }
    }
}

// A stray character inside a line of digits, other quote marks, and quoted lines that a reply
// re-wrapped with their quote marks inside the lines: every digit is there, and the result
// shows exactly, once, with no question.
TEST_F(ResultsDecipherTest, StrayCharactersInsideDigitLinesKeepTheResultWhole)
{
    const QString digits = Results(kAnn);
    const QStringList lines = Lines(digits, 72);
    ASSERT_GT(lines.size(), 4);
    auto withInLine = [&](qsizetype line, qsizetype column, const QString& stray) {
        QStringList changed = lines;
        changed[line].insert(column, stray);
        return changed;
    };
    auto rewrapped = [&](const QString& quote, qsizetype width) {
        // The quoted lines joined into one paragraph and broken again at the width.
        const QString paragraph = (quote + lines.join(u' ' + quote));
        QStringList wrapped;
        for (qsizetype i = 0; i < paragraph.size(); i += width - quote.size())
            wrapped.append(quote + paragraph.mid(i, width - quote.size()));
        return wrapped.join(u'\n');
    };
    const Layout plain{"", 0, QString(), u"\n"_s};
    const QString header = u"From: Ann Lee <ann@example.org>\n\nHere are my results:\n"_s;
    struct Case
    {
        std::string name;
        QString pasted;
    };
    const std::vector<Case> cases = {
        {"a blank inside a line", Mail(withInLine(2, 30, u" "_s), plain, u"\n\nThanks, Ed"_s)},
        {"two blanks inside the first line", Mail(withInLine(0, 20, u"  "_s), plain, u"\n\nThanks, Ed"_s)},
        {"a non-breaking space inside the last line", Mail(withInLine(lines.size() - 1, 3, u"\u00A0"_s), plain, u"\n"_s)},
        {"a hyphen inside a line", Mail(withInLine(3, 40, u"-"_s), plain, u"\n\n-- \nAnn"_s)},
        {"a hyphen at a line's end", Mail(withInLine(1, 72, u"-"_s), plain, QString())},
        {"a blank at a cipher block's start", Mail(withInLine(1, 8, u" "_s), plain, u"\n\nBest, Ann"_s)},
        {"'| ' quote marks", Mail(lines, {"", 0, u"| "_s, u"\n"_s}, u"\n\nThanks, Ed"_s)},
        {"'> ' quotes re-wrapped at 76", header + rewrapped(u"> "_s, 76) + u"\n> \n> Thanks, Ed"_s},
        {"'> > ' quotes re-wrapped at 70", header + rewrapped(u"> > "_s, 70) + u"\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAnnShownExactly(c.pasted);
    }
}

// What a mail program copies around every digit line (the direction controls of a right-to-left
// mail, a list's bullet of any one symbol) or between two digits (a quote mark) is read past: the result shows
// exactly, alone or among others.
TEST_F(ResultsDecipherTest, DirectionControlsBulletsAndQuoteMarksAroundTheDigitsAreReadPast)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    struct Wrap
    {
        const char* name;
        QString before, after;
    };
    const Wrap wraps[] = {
        {"left-to-right embedding", u"\u202A"_s, u"\u202C"_s},
        {"right-to-left embedding", u"\u202B"_s, u"\u202C"_s},
        {"left-to-right override", u"\u202D"_s, u"\u202C"_s},
        {"left-to-right isolate", u"\u2066"_s, u"\u2069"_s},
        {"right-to-left isolate", u"\u2067"_s, u"\u2069"_s},
        {"first-strong isolate", u"\u2068"_s, u"\u2069"_s},
        {"a bullet", u"• "_s, QString()},
        {"a bullet and a tab", u"•\t"_s, QString()},
        {"an asterisk", u"* "_s, QString()},
        {"a white bullet", u"◦ "_s, QString()},
        {"a middle dot", u"· "_s, QString()},
        {"a small square", u"▪ "_s, QString()},
        {"an en dash", u"– "_s, QString()},
    };
    // Words before the start on its line, the bullet before them; width 0: one line.
    const auto wrapped = [](const QString& lead, const QString& digits, qsizetype width, const Wrap& wrap) {
        QStringList lines = Lines(lead + digits, width);
        for (QString& line : lines)
            line = wrap.before + line + wrap.after;
        return lines.join(u'\n');
    };
    for (const Wrap& wrap : wraps) {
        for (qsizetype width = 59; width <= 110; ++width) {
            // A run of one character whose equal blocks cancel: only the layout tells the end.
            for (const QString& text : {kAnn, EndingOnABlock(QString(64, u'!'))}) {
                for (const QString& lead : {QString(), u"Ann: "_s}) {
                    SCOPED_TRACE(std::string(wrap.name) + ", width " + std::to_string(width) + ", lead " + lead.toStdString());
                    const QString alone = u"Hello,\n\n"_s + wrapped(lead, Results(text), width % 110, wrap) + u"\n\nThanks, Ann\n"_s;
                    ExpectShown(ResultsDecipher::Decrypt(alone, kPassword), text, QString());
                    ExpectShown(ResultsDecipher::Decrypt(wrapped(lead, ben, width % 110, wrap) + u"\n\nBen\n\n"_s + alone, kPassword),
                                Headed({kBen, text}), QString());
                }
            }
        }
    }
    for (const QString& mark : {u"\""_s, u"'"_s, u"“"_s, u"”"_s, u"‘"_s, u"’"_s, u"`"_s}) {
        for (const qsizetype width : {qsizetype(72), qsizetype(76)}) {
            // Counted in the line's width by the mail, or put into a line after it was wrapped.
            for (qsizetype at = 9; at < ann.size(); ++at) {
                QStringList lines = Lines(ann, width);
                lines[at / width].insert(at % width, mark);
                for (const QStringList& marked : {Lines(QString(ann).insert(at, mark), width), lines}) {
                    const QString alone = Mail(marked, {"", width, QString(), u"\n"_s}, u"\n\nThanks, Ann"_s);
                    SCOPED_TRACE(alone.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(alone, kPassword), kAnn, QString());
                    ExpectShown(ResultsDecipher::Decrypt(alone + u"\n\n"_s + ben + u"\n"_s, kPassword),
                                Headed({kAnn, kBen}), QString());
                }
            }
        }
    }
}

// Digit lines in a signature under a whole result and a blank line are not a result whose
// start could not be read, even where they begin as a damaged start does: no heading, no error
// line.
TEST_F(ResultsDecipherTest, DigitLinesInASignatureGetNoHeading)
{
    const QString signatures[] = {
        u"Key: \n"_s + QString(48, u'7'),
        u"0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"_s,
        u"012345678901234567890123\n987654321098765432109876"_s,
        u"Ann Lee\n01701234567\n030123456789\n+49 30 1234567\n0301234567801"_s,
        u"01701234567\n03012345678\n0891234567\n0401234567\n"_s,
        u"0123456789ABCDEF\n0123456789ABCDEF0\nFEDCBA9876543210FE"_s,
        u"0123456789ABCDEF 0123456789ABCDEF\n0123456789ABCDEF 0123456789ABCDEF"_s,
        // Beginning as a start one digit off does, with no clear header after it.
        u"Abe\n583442373433862202793671\n915331520681152368666665"_s,
    };
    for (const qsizetype width : {qsizetype(0), qsizetype(72), qsizetype(76)}) {
        for (const QString& signature : signatures)
            ExpectAnnShownExactly(AnnMail(width, u"\n\n"_s + signature));
    }
}

// A short name of the letters A to F under a result is a word, not a digit turned to lower case,
// whatever later line starts with a digit.
TEST_F(ResultsDecipherTest, ANameOfHexLettersUnderAResultIsAWord)
{
    for (const QString& name : {u"Ada"_s, u"Bea"_s, u"Ed"_s, u"Deb"_s, u"Abe"_s, u"Dee"_s}) {
        for (const QString& later : {u"Class 7B"_s, u"5th period"_s, u"Best wishes"_s, u"2B"_s}) {
            for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(72), qsizetype(76)}) {
                ExpectAnnShownExactly(AnnMail(width, u"\n"_s + name + u"\n"_s + later));
                ExpectAnnShownExactly(AnnMail(width, u"\n\n"_s + name + u"\n\n"_s + later, u"> "_s));
            }
        }
    }
}

// A result cut short one digit before the end of a cipher block, its lost end equal blocks that
// cancel in the checksum, with a name under it that starts with that digit: the name's letter
// does not complete the block, and the result asks.
TEST_F(ResultsDecipherTest, ANameUnderACutResultDoesNotCompleteIt)
{
    const QStringList names = {u"Ada"_s, u"Bea"_s, u"Cal"_s, u"Deb"_s, u"Ed"_s, u"Fay"_s};
    QString text = u"Student: Ann Lee\nScore: 9 of 10\nAnswer: "_s;
    while ((TEAKeys().GetCheckMarker().size() + text.toUtf8().size()) % 8 != 0)
        text += u'.';
    // A run whose cipher block ends in a letter: the block repeats four times at the end.
    QString digits, name;
    for (const QChar c : u"?!-=*+#~"_s) {
        digits = Results(text + QString(32, c));
        if (digits.back() >= u'A') {
            name = names[digits.back().unicode() - u'A'];
            break;
        }
    }
    ASSERT_FALSE(name.isEmpty());
    const QString cut = digits.chopped(2 * 16 + 1);
    for (const qsizetype width : {qsizetype(0), qsizetype(72)}) {
        const QString pasted = Mail(cut, {"", width, QString(), u"\n"_s}, u"\n"_s + name + u"\nBest wishes"_s);
        SCOPED_TRACE(pasted.toStdString());
        EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
    }
}

// A result whose start sequence was changed is marked where it stood, whatever is signed on its
// last line or under it, and however its lines were wrapped.
TEST_F(ResultsDecipherTest, AResultWhoseStartWasChangedIsMarkedWhateverIsSignedUnderIt)
{
    QString damaged = Results(kBen);
    damaged[5] = u'3';  // "58324357": no start sequence
    const QString& startUnread = kStartUnreadMark;
    const QString endings[] = {QString(), u" 12B"_s, u"\n5550123"_s, u"\n\n"_s + QString(48, u'7'), u"\nAda\nClass 7B"_s};
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
        for (const QString& ending : endings) {
            const QString pasted = AnnMail(72, u"\n\nBest, Ann\n\n"_s) + Mail(damaged, {"", width, u"> "_s, u"\n"_s}, ending);
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, startUnread}),
                        u"The start of result #2 could not be read"_s);
        }
    }
}

// A result is read from the start of the line its start sequence stands on, as a single paste is,
// and judged by its own start: a damaged start or a start of another key length in the text
// before it neither hides a result nor spoils the one after it.
TEST_F(ResultsDecipherTest, EachResultIsReadFromItsOwnLineAndJudgedByItsOwnStart)
{
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    const QString ann = Results(kAnn), ben = Results(kBen), other = Results(kBen, u"another password"_s);
    const QString cemDigits = Results(cem);
    const QString& startUnread = kStartUnreadMark;
    auto withStart = [](const QString& digits, const QString& start) -> QString { return start + digits.mid(start.size()); };
    auto wrapped = [](const QString& lead, const QString& digits, qsizetype width) -> QString {
        return Lines(lead + digits, width).join(u'\n');
    };
    // Lines of the width that a reply re-wrapped at a narrower one: long and short lines by turns.
    auto rewrapped = [](const QString& digits, qsizetype width, qsizetype at) -> QString {
        QStringList lines;
        for (const QString& line : Lines(digits, width))
            lines += Lines(line, at);
        return lines.join(u'\n');
    };
    auto softBroken = [](const QString& lead, const QString& digits, qsizetype width) -> QString {
        return Lines(lead + digits, width).join(u"=\n"_s);
    };
    // Two lines of one width, then a last line holding fewer digits than a block.
    auto shortLast = [](const QString& digits, qsizetype last) -> QStringList {
        return Lines(digits, (digits.size() - last) / 2);
    };
    // A stray blank inside the short last line.
    QStringList spaced = shortLast(withStart(cemDigits, u"58304257"_s), 14);
    spaced.last().insert(8, u' ');
    // Results pasted one after another with two blank lines between them.
    auto pasted = [](const QStringList& results) -> QString { return results.join(u"\n\n\n"_s) + u'\n'; };
    struct Case
    {
        std::string name;
        QString pasted;
        QString shown;
        QString error;  // "" leaves the error line as it was
    };
    const Case cases[] = {
        {"a damaged start after a result of another password",
         pasted({wrapped({}, other, 76), wrapped({}, withStart(ann, u"58324357"_s), 76)}),
         Headed({kOtherPasswordMark, startUnread}), u"Results #1 and #2 could not be decrypted"_s},
        {"a damaged start after a whole result and one with text before its start",
         pasted({wrapped({}, ann, 76), wrapped(u"Results: "_s, ben, 72), wrapped({}, withStart(cemDigits, u"58324357"_s), 76)}),
         Headed({kAnn, kBen, startUnread}), u"The start of result #3 could not be read"_s},
        {"two damaged starts one under the other, the second after text",
         pasted({wrapped({}, ann, 76), wrapped({}, withStart(ben, u"58324357"_s), 76),
                 wrapped(u"Results: "_s, withStart(cemDigits, u"58304257"_s), 72)}),
         Headed({kAnn, startUnread, startUnread}), u"The starts of results #2 and #3 could not be read"_s},
        {"a damaged start after words, its lines joined by soft breaks and a name signed on the last",
         pasted({wrapped({}, ann, 76), softBroken(u"Results: "_s, withStart(ben, u"58344257"_s), 72) + u" Best, Ben"_s}),
         Headed({kAnn, startUnread}), u"The start of result #2 could not be read"_s},
        {"a start that lost a digit right under a damaged result",
         wrapped({}, Changed(ann, 100), 76) + u'\n' + wrapped({}, u"5832257"_s + ben.mid(8), 76),
         Headed({kCorruptedMark, startUnread}), u"Results #1 and #2 could not be decrypted"_s},
        {"a reference holding a start of key length 1 before the result",
         u"Customer ref. 58314257 / Tel. 555 0123\n\n"_s + wrapped({}, ann, 76), kAnn, QString()},
        {"a reference holding a start of key length 0 before the result",
         u"Customer ref. 58304257 / Tel. 555 0123\n\n"_s + wrapped({}, ann, 76), kAnn, QString()},
        {"a reference holding a start of key length 4 before the result",
         u"Customer ref. 58344257 0123 4567 89AB\n\n"_s + wrapped({}, ann, 76), kAnn, QString()},
        {"a start of another key length before the start on its line",
         wrapped(u"Ref. 58314257, results: "_s, ann, 76), kAnn, QString()},
        {"the first result's key digit damaged to 0",
         pasted({wrapped({}, withStart(ann, u"58304257"_s), 76), wrapped({}, ben, 76)}),
         Headed({startUnread, kBen}), u"The start of result #1 could not be read"_s},
        {"a re-wrapped result with a number signed under it, then the next mail's greeting",
         rewrapped(ann, 76, 70) + u"\n\n04C43809748CDEE8\n\nOn Tue, 15 Dec 2026 at 10:04, Ben wrote:\n"_s
             + wrapped({}, ben, 76) + u'\n',
         Headed({kAnn, kBen}), QString()},
        {"the first result's key digit damaged to 1",
         pasted({wrapped({}, withStart(ann, u"58314257"_s), 76), wrapped(u"Results: "_s, ben, 72)}),
         Headed({startUnread, kBen}), u"The start of result #1 could not be read"_s},
        {"a damaged start whose short last line is signed, then words of hex letters",
         pasted({wrapped({}, ann, 76), wrapped({}, ben, 76),
                 shortLast(withStart(cemDigits, u"58304257"_s), 4).join(u'\n') + u" Thanks, Ed\n\nABBA\nFACADE"_s}),
         Headed({kAnn, kBen, startUnread}), u"The start of result #3 could not be read"_s},
        {"a damaged start with blank lines between its lines and a name signed on its short last line",
         u"Customer ref. 58314257 / Tel. 0123 456789\r\r"_s + spaced.join(u"\r\r"_s)
             + u" Best, Ada\r-- \r\r06FE0933E91B5B61\r-----\n"_s + wrapped({}, ann, 76),
         Headed({startUnread, kAnn}), u"The start of result #1 could not be read"_s},
        {"a start split by a re-wrap, its first digits on the line of words before it",
         pasted({wrapped({}, ann, 76),
                 u"Quiz 7B results: "_s + cemDigits.first(4) + u'\n' + rewrapped(cemDigits.mid(4), 76, 70)}),
         Headed({kAnn, startUnread}), u"The start of result #2 could not be read"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectShown(ResultsDecipher::Decrypt(c.pasted, kPassword), c.shown, c.error);
    }
}

namespace {

// A result whose answer ends in a run of one character, so that its last lines are equal cipher
// blocks, and a width at which its last line holds two or four of them: left out, they cancel in
// the checksum. 0 when no width from 56 to 100 does.
qsizetype WidthWithLastLineOfEqualBlocks(const QString& digits, qsizetype lead)
{
    for (qsizetype width = 56; width <= 100; ++width) {
        const qsizetype last = (digits.size() + lead) % width;
        if (last == 32 || last == 64)
            return width;
    }
    return 0;
}

} // namespace

// A damaged last line of a result whose last blocks cancel in the checksum: the shorter end that
// leaves it out holds, but the line is the result's, so the result asks (among several: marked).
TEST_F(ResultsDecipherTest, ADamagedLastLineIsNeverLeftOutForAShorterEnd)
{
    struct Damage
    {
        const char* name;
        std::function<QString(const QString&)> damage;  // of the last line
    };
    const Damage damages[] = {
        {"a digit lost", [](const QString& line) { return QString(line).remove(line.size() / 2, 1); }},
        {"cut short", [](const QString& line) { return line.left(10); }},
        // Its rest after a stray blank holds a letter A to F: no number a person typed.
        {"cut short after a stray blank", [](const QString& line) {
             qsizetype rest = 1;
             while (line[16 + rest - 1] < u'A')
                 ++rest;
             return QString(line.left(16) + u' ' + line.mid(16, rest + 1));
         }},
        {"a digit changed", [](const QString& line) { return Changed(line, line.size() / 2); }},
        {"a letter O for a zero", [](const QString& line) {
             const qsizetype at = qMax(line.indexOf(u'0', 1), qsizetype(1));
             return QString(line).replace(at, 1, u"O"_s);
         }},
    };
    for (const QString& run : {u"!"_s, u"0"_s, u"ha"_s, u"\n"_s}) {
        const QString text = EndingOnABlock(QString(run).repeated(64 / run.size()));
        const QString digits = Results(text);
        for (const QString& lead : {QString(), u"Results: "_s}) {
            const qsizetype width = WidthWithLastLineOfEqualBlocks(digits, lead.size());
            ASSERT_GT(width, 0);
            QStringList lines = Lines(lead + digits, width);
            for (const Damage& d : damages) {
                // Lines joined by soft breaks, a blank before each: a gap that is not a typed number's.
                for (const auto& [join, after] : {std::pair{u"\n"_s, u"\n\nThanks, Ed"_s}, std::pair{u"\n"_s, QString()},
                                                  std::pair{u"\u00A0=\n"_s, u"\n\nThanks, Ed"_s}}) {
                    QStringList damaged = lines;
                    damaged.last() = d.damage(damaged.last());
                    // Or after a blank line: a narrower line there may as well be the result's own.
                    for (const QString& beforeLast : {join, QString(join + join)}) {
                        const QString pasted = u"Hello,\n"_s + damaged.first(damaged.size() - 1).join(join) + beforeLast
                                               + damaged.last() + after;
                        SCOPED_TRACE(std::string(d.name) + ", width " + std::to_string(width) + "\n" + pasted.toStdString());
                        EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
                        ExpectShown(ResultsDecipher::Decrypt(AnnMail(76, u"\n\n"_s) + pasted, kPassword),
                                    Headed({kAnn, kCorruptedMark}), u"The data of result #2 has been corrupted"_s);
                    }
                }
            }
        }
    }
}

// A narrower last line swapped with the full line above it, in an answer ending in a run of one
// character (of one to four bytes): the full line left out under it would cancel, its cipher
// blocks repeating those kept before the end, and the result asks (among several: is marked).
TEST_F(ResultsDecipherTest, ALastLineSwappedWithAFullLineOfARunAsks)
{
    int swapped = 0;
    for (const QString& run : {u"\u3000"_s, u"!"_s, u"é"_s, u"😀"_s}) {
        for (qsizetype length = 60; length < 84; ++length) {
            const QString text = u"Name: Ann\n1. "_s + run.repeated(length);
            const QString digits = Results(text);
            for (const qsizetype width : {qsizetype(48), qsizetype(96)}) {
                QStringList lines = Lines(digits, width);
                if (lines.size() < 4 || lines.last().size() + 2 >= width)
                    continue;
                lines.swapItemsAt(lines.size() - 2, lines.size() - 1);
                ++swapped;
                const QString pasted = u"Hello,\n"_s + lines.join(u'\n') + u"\n\nThanks, Ann\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
                ExpectShown(ResultsDecipher::Decrypt(AnnMail(76, u"\n\n"_s) + pasted, kPassword),
                            Headed({kAnn, kCorruptedMark}), u"The data of result #2 has been corrupted"_s);
            }
        }
    }
    EXPECT_GT(swapped, 100);
}

// A number typed on a last line of full width makes it wider than the block's lines; it is still the
// block's last line, whole or damaged: the line above it, equal cipher blocks, would let a shorter
// end hold.
TEST_F(ResultsDecipherTest, ANumberTypedOnAFullLastLineKeepsItTheResults)
{
    const QString text = EndingOnABlock(QString(64, u'!'));
    const QString digits = Results(text);
    const qsizetype leadSize = (64 - digits.size() % 64) % 64;  // 6 to 54: the start stands whole on the first line
    QStringList lines = Lines(QString(leadSize - 1, u'x') + u' ' + digits, 64);
    ASSERT_EQ(lines.last().size(), 64);
    const QString whole = lines.takeLast();
    const QString above = u"Hello,\n"_s + lines.join(u'\n') + u'\n';
    const QString after = u" 12 34 56\nThanks, Ed\n"_s;
    ExpectShown(ResultsDecipher::Decrypt(above + whole + after, kPassword), text, QString());
    EXPECT_TRUE(ResultsDecipher::Decrypt(above + QString(whole).remove(30, 1) + after, kPassword).askCorrupted);
}

// A result of two lines, words before its start on the first, a blank line between them: its last
// line, as wide as the first with the words, four equal cipher blocks, is its own whole or damaged.
TEST_F(ResultsDecipherTest, AFullLastLineAfterABlankLineUnderAFirstLineWithWordsIsTheResults)
{
    QString text = u"Name: Ed\n1. "_s;
    while (TEAKeys().GetCheckMarker().size() + text.toUtf8().size() < 16)
        text += u'.';
    text += QString(32, u'0');
    const QString digits = Results(text);
    const QString lead = u"Anna: "_s;
    ASSERT_EQ(lead.size() + digits.size(), 2 * 64);
    const QString first = lead + digits.left(64 - lead.size()), last = digits.right(64);
    auto pasted = [&first](const QString& lastLine) -> QString {
        return u"Hello,\n"_s + first + u"\n\n"_s + lastLine + u"\n\nThanks"_s;
    };
    ExpectShown(ResultsDecipher::Decrypt(pasted(last), kPassword), text, QString());
    const qsizetype zero = last.indexOf(u'0', 1);
    ASSERT_GT(zero, 0);
    for (const QString& damaged : {Changed(last, 40), QString(last).replace(zero, 1, u"O"_s)}) {
        SCOPED_TRACE(pasted(damaged).toStdString());
        EXPECT_TRUE(ResultsDecipher::Decrypt(pasted(damaged), kPassword).askCorrupted);
    }
}

// A line one digit narrower inside a whole result (a soft hyphen that the mail program counted)
// is not its last line: the lines after it are the result's, and two equal cipher blocks under
// them, which would cancel in the checksum, are named.
TEST_F(ResultsDecipherTest, ANarrowerLineInsideAResultIsNotItsLastLine)
{
    const QString text = u"Score: 9 of 9\n"_s + QString(48, u'S');
    const QString digits = Results(text);
    for (const QString& invisible : {u"\u00AD"_s, u"\u200B"_s}) {
        QStringList lines{digits.left(74)};
        lines.append(digits.mid(74, 73));
        lines.last().insert(40, invisible);
        lines += Lines(digits.mid(74 + 73), 74);
        ASSERT_EQ(lines.size(), 3);
        // Under it the narrower last line, then nothing, or two equal cipher blocks that would
        // cancel in the checksum.
        const QString pasted = u"Hello,\r\n"_s + lines.join(u"\r\n"_s);
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"\r\n\r\nThanks"_s, kPassword), text, QString());
        const QString garbage = u"\r\n"_s + GarbageBlock();
        ExpectShownWithLinesUnderNamed(ResultsDecipher::Decrypt(pasted + garbage + garbage, kPassword), text);
    }
}

namespace {

// Sixty numbers of eight digits, the text's own number before each: texts whose digits differ.
QString Numbered(qsizetype n)
{
    QString answers;
    for (qsizetype i = 0; i < 60; ++i)
        answers += QString::number(n * 100 + i).rightJustified(8, u'0');
    return answers;
}

} // namespace

// A reply re-wrapped the result twice, breaking each line in three (59 into 52, 4 and 3; 53 into 48,
// 2 and 3; the words before the start went to the line above). The last part is not the result's
// last line where blank lines stand between the broken lines, nor where its digits 0 to 9, with
// those of the part above, look like a number typed in two groups. The result ends in a long run of
// one character, whose equal blocks let shorter ends hold too.
TEST_F(ResultsDecipherTest, ALineARewrapBrokeInThreeIsNotTheLast)
{
    // The lines, each broken into parts of the widths given and the rest, a blank line between
    // them where asked; the first holds the start, with the words before it on the line above.
    const auto broken = [](const QString& digits, const QString& lead, qsizetype width, qsizetype first,
                           qsizetype second, bool blankLines) {
        const qsizetype firstLine = width - lead.size() - 1;
        const QStringList full = QStringList{digits.left(firstLine)} + Lines(digits.mid(firstLine), width);
        QList<QStringList> groups;
        for (const QString& line : full) {
            groups.append(QStringList());
            for (const QString& part : {line.left(first), line.mid(first, second), line.mid(first + second)}) {
                if (!part.isEmpty())
                    groups.last().append(part);
            }
        }
        QStringList lines{lead};
        for (const QStringList& group : groups)
            lines += blankLines && lines.size() > 1 ? QStringList{QString()} + group : group;
        return lines;
    };
    const auto expectShown = [](const QStringList& lines, const QString& ending, const QString& text) {
        const QString pasted = u"Hi,\n| | "_s + lines.join(u"\n| | "_s) + ending;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + Results(kBen), kPassword), Headed({text, kBen}),
                    QString());
    };
    const QString run = QString(256, u'!');
    // Blank lines between the broken lines: the digits over them make no whole blocks.
    const QString text = EndingOnABlock(run);
    for (const QString& ending : {u"\n\nThanks"_s, u"\n\n_______________\nBiology-7B mailing list\n"_s})
        expectShown(broken(Results(text), u"Ed"_s, 59, 52, 4, true), ending, text);
    // The second and third parts of a line all digits 0 to 9, after digits that make whole blocks.
    bool found = false;
    for (qsizetype n = 0; n < 2000 && !found; ++n) {
        const QString typed = EndingOnABlock(Numbered(n) + run.left(128));
        const QStringList lines = broken(Results(typed), u"2nd period:"_s, 53, 48, 2, false);
        qsizetype digits = -8;
        for (qsizetype i = 1; i + 2 < lines.size() && !found; digits += lines[i++].size()) {
            const QString parts = lines[i + 1] + lines[i + 2];
            found = lines[i].size() == 48 && lines[i + 1].size() == 2 && lines[i + 2].size() == 3
                    && SafeTextReader::IsWhole(digits + 48)
                    && std::all_of(parts.cbegin(), parts.cend(), [](QChar c) { return c.isDigit(); });
        }
        if (found)
            expectShown(lines, u"\nThanks"_s, typed);
    }
    EXPECT_TRUE(found);
    // A time typed on the third part of the last line, as wide with it as the line before, and
    // digits signed after a blank line: the time is none of the digits that the blank line ends.
    QString timed = kAnn + u' ';
    while ((Results(timed).size() - 58) % 61 != 57)
        timed += u"12345678"_s;
    QStringList lines = broken(Results(timed), u"Ed"_s, 61, 50, 4, false);
    lines.last() += u" 10:41"_s;
    expectShown(lines + QStringList{QString(), u"D4176F369EF5133F19BDE20BF39D34FEB011A7B7962C545C"_s}, u"\nThanks"_s,
                timed);

    // The start at a line's beginning and every line broken into parts of the widths given and the
    // rest (a second part of width 0: none), the first line too, its first part wider by the digits
    // given (a character the mail counted made the others narrower).
    const auto inParts = [](const QString& digits, qsizetype width, qsizetype first, qsizetype second,
                            qsizetype wider = 0) {
        QStringList lines;
        for (const QString& line : Lines(digits, width)) {
            const qsizetype own = lines.isEmpty() ? first + wider : first;
            for (const QString& part : {line.left(own), line.mid(own, second), line.mid(own + second)}) {
                if (!part.isEmpty())
                    lines.append(part);
            }
        }
        return lines;
    };
    expectShown(inParts(Results(kAnn), 97, 84, 3), u"\nThanks"_s, kAnn);
    // A line's second part that begins as a damaged start would: with a third part, after digits
    // that make none or whole blocks; with none, under the first line of the width after a
    // narrower first part, or under a first line a digit wider than the others. Each searched from
    // the first text whose digits hold one: they are rare.
    struct Case
    {
        bool wholeBefore;
        qsizetype firstText;
        qsizetype second;  // 0: two parts, the rest as wide as given
        qsizetype rest;
        qsizetype wider;
    };
    for (const Case& c : {Case{false, 3476, 3, 0, 0}, Case{true, 70630, 3, 0, 0}, Case{false, 38771, 0, 2, 0},
                          Case{false, 3476, 0, 8, 1}}) {
        bool startLike = false;
        for (qsizetype n = c.firstText; n < c.firstText + 5000 && !startLike; ++n) {
            const QString answers = Numbered(n);
            const QString digits = Results(answers);
            for (qsizetype width = 60; width <= 110 && !startLike; ++width) {
                // Where the second part of a line begins: past a first wider than the rest.
                for (qsizetype at = width; at + 40 < digits.size() && !startLike; ++at) {
                    const qsizetype first = c.second > 0 ? at % width : width - c.rest;
                    const auto* p = reinterpret_cast<const char16_t*>(digits.utf16()) + at;
                    startLike = at % width == first && 2 * first > width && width - first - c.second >= 2
                                && SafeTextReader::IsWhole(at - 8) == c.wholeBefore
                                && DigitLines::BeginsWithAStart(p, p + 8);
                    if (startLike)
                        expectShown(inParts(digits, width, first, c.second, c.wider), u"\nThanks"_s, answers);
                }
            }
        }
        EXPECT_TRUE(startLike) << c.firstText;
    }
    // Another result whose start is damaged glued after " -- " on the last line, which the re-wrap
    // broke off into a third part as wide as the others with the first digits of that start: told
    // of, the result before it whole.
    const QString ann = Results(kAnn);
    QString ben = Results(kBen);
    ben[2] = u'Z';
    bool gluedOn = false;
    for (qsizetype width = 60; width <= 110 && !gluedOn; ++width) {
        const qsizetype first = width / 2 + 1, inLastLine = ann.size() % width, rest = width - inLastLine;
        gluedOn = inLastLine >= first + 2 && rest >= 3 && rest <= 6;
        if (gluedOn) {
            const qsizetype second = inLastLine - first;
            // The letter for a digit takes no digit's place.
            const QStringList lines = inParts(ann, width, first, second) + QStringList{u"-- "_s + ben.left(rest + 1)}
                                      + inParts(ben.mid(rest + 1), width, first, second);
            const QString pasted = u"Hi,\n| | "_s + lines.join(u"\n| | "_s) + u"\nThanks"_s;
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword),
                        Headed({kAnn, kStartUnreadMark}),
                        u"The start of result #2 could not be read"_s);
        }
    }
    EXPECT_TRUE(gluedOn);
}

// Words before the start and a soft hyphen the mail counted in the second line make the first two
// lines a digit narrower than the others: the wider lines under them are the result's.
TEST_F(ResultsDecipherTest, LinesADigitWiderUnderANameAndACountedSoftHyphenAreTheResults)
{
    // Its answer a run of zeros: many of its line ends make whole blocks that hold.
    const QString text = u"Name: Bea\n1. "_s + QString(1200, u'0');
    const QString digits = Results(text);
    QStringList lines{u"2nd period: "_s + digits.left(71), digits.mid(71, 82)};
    lines.last().insert(30, u'\u00AD');
    lines += Lines(digits.mid(71 + 82), 83);
    ASSERT_GE(lines.size(), 8);
    // A stray hyphen before the last digit of the third line.
    lines[2].insert(lines[2].size() - 1, u'-');
    const QString pasted = u"Hello,\r\n"_s + lines.join(u"\r\n"_s) + u"\r\n\r\nThanks"_s;
    SCOPED_TRACE(pasted.toStdString());
    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
}

// Words before the start and an invisible character the mail counted in the second line make the
// first two lines a digit narrower than the rest: the third line, of the rest's width, is the
// result's own, though its first digits begin as a start with a digit changed does ("5C304257").
TEST_F(ResultsDecipherTest, ALineOfTheWidthUnderALineACountedInvisibleCharacterNarrowedIsTheResults)
{
    const QString text = u"Name: Bea\n1. Cell walls are made of cellulose; slide #13438445 shows them under the microscope."_s;
    const QString digits = Results(text);
    const auto* begin = reinterpret_cast<const char16_t*>(digits.utf16());
    ASSERT_NE(DigitLines::BeginsWithAStart(begin + 140, begin + digits.size()), nullptr);
    for (const char16_t invisible : {u'\u00AD', u'\u200B', u'\u2060'}) {
        QStringList lines{u"Results: "_s + digits.left(66), digits.mid(66, 74)};
        lines[1].insert(30, invisible);
        lines += Lines(digits.mid(140), 75);
        const QString pasted = u"Hi,\n"_s + lines.join(u" \n"_s) + u"\n\nThanks"_s;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
    }
}

// A reply broke the first line early (the words before the start moved to the line above), and
// the wider second line holds, at a whole block's end, digits that begin as a damaged start does
// ("58324057…", a digit changed) with no clear header after them, as every result sends: they are
// the result's, not another result's glued on, whose start would make that line the last. The
// result shows exactly, alone or before another, blank lines between its lines or not; damaged, it
// is not shown as good.
TEST_F(ResultsDecipherTest, DigitsLikeADamagedStartInsideAWiderSecondLineAreTheResultsWithNoHeaderAfterThem)
{
    // Searched: a text of the numbered ones whose digits begin so at a whole block's end.
    const QString text = Numbered(1733050);
    const QString digits = Results(text);
    const qsizetype at = 138;
    ASSERT_TRUE(BeginsAsAStart(digits, at));
    ASSERT_TRUE(SafeTextReader::IsWhole(at - 8));
    struct Case
    {
        qsizetype first;
        qsizetype width;
        QString lineEnd;  // with the quote marks of the next line
    };
    for (const Case& c : {Case{72, 80, u"\n"_s}, Case{72, 80, u"\n\n"_s}, Case{64, 76, u"\n> "_s}}) {
        ASSERT_TRUE(c.first < at && at < c.first + c.width);
        const auto pasted = [&c](const QString& digits) -> QString {
            const QStringList lines = QStringList{u"Quiz 7B results:"_s, digits.left(c.first)} + Lines(digits.mid(c.first), c.width);
            return u"Hello,"_s + c.lineEnd + lines.join(c.lineEnd) + u"\n\nThanks, Ann\n"_s;
        };
        SCOPED_TRACE(pasted(digits).toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted(digits), kPassword), text, QString());
        ExpectShown(ResultsDecipher::Decrypt(pasted(digits) + Results(kBen), kPassword), Headed({text, kBen}), QString());
        const DecryptOutcome damaged = ResultsDecipher::Decrypt(pasted(Changed(digits, 500)), kPassword);
        EXPECT_TRUE(damaged.askCorrupted || damaged.errorLine == DecryptOutcome::ErrorLine::Shown);
    }
}

// A result whose start lost or gained a digit, or had one changed, is told of under a heading of
// its own wherever it stands: on one line or two, after a greeting or a name on its line, glued
// under another result; a heading too many is better than a result lost.
TEST_F(ResultsDecipherTest, ADamagedStartIsAlwaysToldOf)
{
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    const QString ann = Results(kAnn), ben = Results(kBen), cemDigits = Results(cem);
    const QString& startUnread = kStartUnreadMark;
    const QStringList starts = {u"5824257"_s, u"583254257"_s, u"5832427"_s, u"68324257"_s};
    auto withStart = [](const QString& digits, const QString& start) -> QString { return start + digits.mid(8); };
    auto mail = [](const QString& lead, const QString& digits, qsizetype width) -> QString {
        return u"Hello,\n"_s + Lines(lead + digits, width).join(u'\n') + u"\nThanks\n"_s;
    };
    struct Case
    {
        std::string name;
        QString pasted;
        QStringList shown;
    };
    std::vector<Case> cases;
    for (const QString& start : starts) {
        const std::string s = " (" + start.toStdString() + ")";
        const QString damagedBen = withStart(ben, start);
        for (const qsizetype width : {qsizetype(0), ben.size() / 2 + 1, qsizetype(76)}) {
            const std::string w = ", width " + std::to_string(width);
            cases.push_back({"the middle of three" + s + w,
                             mail({}, ann, 76) + mail({}, damagedBen, width) + mail({}, cemDigits, 76),
                             {kAnn, startUnread, cem}});
            cases.push_back({"the last of three" + s + w,
                             mail({}, ann, 76) + mail({}, cemDigits, 76) + mail({}, damagedBen, width),
                             {kAnn, cem, startUnread}});
        }
        QStringList lostInside = Lines(damagedBen, 40);
        lostInside[1].remove(5, 1);
        cases.push_back({"three lines, a digit lost inside" + s,
                         mail({}, ann, 76) + u"Hello,\n"_s + lostInside.join(u'\n') + u"\nThanks\n"_s + mail({}, cemDigits, 76),
                         {kAnn, startUnread, cem}});
        for (const QString& lead : {u"Ben: "_s, u"Dear teacher, "_s, u"Ed "_s, u"2nd period: "_s, u"Al "_s}) {
            cases.push_back({"after '" + lead.toStdString() + "'" + s,
                             u"Anna: "_s + ann + u'\n' + lead + damagedBen + u'\n', {kAnn, startUnread}});
        }
        cases.push_back({"right under a whole result's narrower last line" + s,
                         Lines(ann, 76).join(u'\n') + u'\n' + Lines(damagedBen, 76).join(u'\n') + u"\n\nThanks\n"_s,
                         {kAnn, startUnread}});
        // Digits that make no whole blocks above it: a word of hex letters, a lost digit.
        cases.push_back({"on one line after a result sent with another password and a word of hex letters" + s,
                         Lines(Results(kBen, u"Osmosis"_s), 76).join(u'\n') + u"\nFACADE\n\n"_s + damagedBen + u'\n',
                         {kOtherPasswordMark, startUnread}});
        cases.push_back({"on one line right under a result with a digit lost" + s,
                         Lines(ann.left(100) + ann.mid(101), 76).join(u'\n') + u'\n' + damagedBen + u'\n',
                         {kCorruptedMark, startUnread}});
        // Re-wrapped by a reply and its last line lost: the damaged start's lines, far wider, are
        // none of its lines.
        QStringList rewrapped;
        for (const QString& line : Lines(ann, 64).mid(0, Lines(ann, 64).size() - 1))
            rewrapped << line.left(60) << line.mid(60);
        cases.push_back({"on wide lines right under a re-wrapped result with its last line lost" + s,
                         rewrapped.join(u'\n') + u'\n' + Lines(damagedBen, 120).join(u'\n') + u'\n',
                         {kCorruptedMark, startUnread}});
        cases.push_back({"under a whole one-line result" + s,
                         ann + u'\n' + withStart(cemDigits, start).left(ann.size()) + u"\n"_s, {kAnn, startUnread}});
    }
    cases.push_back({"two damaged starts after names",
                     u"Anna: "_s + withStart(ann, u"5824257"_s) + u"\nBen: "_s + withStart(ben, u"68324257"_s) + u'\n'
                         + mail({}, cemDigits, 76),
                     {startUnread, startUnread, cem}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "\n" + c.pasted.toStdString());
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(c.pasted, kPassword);
        EXPECT_FALSE(outcome.askCorrupted);
        EXPECT_EQ(outcome.text.toStdString(), Headed(c.shown).toStdString());
        EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Shown);
    }
}

// One stray character inside the start of a short result (one to three lines) pasted among others
// leaves it damaged, not gone: first, second or in the middle, it gets its own heading and the
// error line names it. A space, a direction mark or a combining mark, which are no characters of
// their own, a reader may read past instead.
TEST_F(ResultsDecipherTest, AStrayCharacterInsideAShortResultsStartIsToldOf)
{
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    const QString ann = Results(kAnn), ben = Results(kBen), cemDigits = Results(cem);
    const QString& startUnread = kStartUnreadMark;
    const QString strays[] = {u"x"_s, u"."_s, u","_s, u":"_s, u"*"_s, u"\u0301"_s, u"\uFE0F"_s,
                              u"\u2009"_s, u"\u2003"_s, u"\u202D"_s};
    const QString readPast = u"\u2009\u2003\u202D\u0301\uFE0F"_s;
    // The damaged one's lines, and the others', as pasted one under the other or as mails.
    const auto pasted = [](const QStringList& results, const QString& between) -> QString {
        if (between.isEmpty())
            return u"Hello,\n"_s + results.join(u"\nThanks\n\nHello,\n"_s) + u"\nThanks\n"_s;
        return results.join(between) + u'\n';
    };
    const QString annLines = Lines(ann, 76).join(u'\n'), cemLines = Lines(cemDigits, 72).join(u'\n');
    QStringList damagedStarts;
    for (const QString& stray : strays) {
        for (qsizetype at = 1; at < 8; ++at)
            damagedStarts.append(QString(ben).insert(at, stray));
    }
    // A letter for a digit.
    for (const auto& [at, letter] : {std::pair{1, u'B'}, std::pair{4, u'S'}, std::pair{7, u'l'}})
        damagedStarts.append(QString(ben).replace(at, 1, QChar(letter)));
    for (const qsizetype width : {qsizetype(0), qsizetype(90), qsizetype(76)}) {
        QStringList damagedResults;
        for (const QString& damaged : damagedStarts) {
            damagedResults.append(Lines(damaged, width).join(u'\n'));
            damagedResults.append(Lines(u"Results: "_s + damaged, width).join(u'\n'));
        }
        for (const QString& damagedLines : damagedResults) {
            const bool mayReadPast = std::any_of(readPast.cbegin(), readPast.cend(),
                                                 [&damagedLines](QChar c) { return damagedLines.contains(c); });
            struct Order
            {
                QStringList results;
                QStringList shown;
                qsizetype damagedAt;
            };
            const Order orders[] = {
                {{damagedLines, annLines}, {kBen, kAnn}, 0},
                {{annLines, damagedLines}, {kAnn, kBen}, 1},
                {{annLines, damagedLines, cemLines}, {kAnn, kBen, cem}, 1},
            };
            for (const Order& order : orders) {
                for (const QString& between : {u"\n"_s, u"\n\n"_s, QString()}) {
                    const QString text = pasted(order.results, between);
                    SCOPED_TRACE(text.toStdString());
                    const DecryptOutcome outcome = ResultsDecipher::Decrypt(text, kPassword);
                    QStringList told = order.shown;
                    told[order.damagedAt] = startUnread;
                    if (mayReadPast && outcome.text == Headed(order.shown)) {
                        ExpectShown(outcome, Headed(order.shown), QString());
                        continue;
                    }
                    ExpectShown(outcome, Headed(told),
                                u"The start of result #"_s + QString::number(order.damagedAt + 1) + u" could not be read"_s);
                }
            }
        }
    }
}

// A soft break ("=" at a line's end) left on the last line of a result never joins it to the next
// result's start, whole or damaged: the first shows, the second is shown or told of.
TEST_F(ResultsDecipherTest, ASoftBreakDoesNotJoinAResultToTheNextStart)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString& startUnread = kStartUnreadMark;
    const QString starts[] = {u"5824257"_s, u"58324357"_s, u"58304257"_s, u"5832x4257"_s, u"583254257"_s};
    for (const QString& prefix : {QString(), u"> "_s}) {
        for (const qsizetype width : {qsizetype(72), qsizetype(76)}) {
            const auto softBroken = [&prefix, width](const QString& digits) -> QString {
                return prefix + Lines(digits, width).join(u"=\n"_s + prefix);
            };
            const QString first = softBroken(ann) + u"=\n"_s;
            const QString whole = first + softBroken(ben) + u"\n\nThanks\n"_s;
            SCOPED_TRACE(whole.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(whole, kPassword), Headed({kAnn, kBen}), QString());
            for (const QString& start : starts) {
                const QString pasted = first + softBroken(start + ben.mid(8)) + u"\n\nThanks\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, startUnread}),
                            u"The start of result #2 could not be read"_s);
            }
        }
    }
    // At 76 digits a line, the second line of this result begins "5832427", which looks like a
    // start that lost a digit: after a soft break under digits that make no whole blocks, it is
    // the result's own.
    const QString quiz = u"Student: Ann Lee\nQuiz 278226\nScore: 8 of 10"_s;
    const QString lookalike = Lines(Results(quiz), 76).join(u"=\n"_s);
    ASSERT_TRUE(lookalike.mid(78).startsWith(u"5832427"_s));
    ExpectShown(ResultsDecipher::Decrypt(lookalike + u"\n\nThanks\n"_s, kPassword), quiz, QString());
    ExpectShown(ResultsDecipher::Decrypt(lookalike + u"\n\n"_s + Lines(ben, 76).join(u"=\n"_s), kPassword),
                Headed({quiz, kBen}), QString());
}

// A result pasted with the caret still at the end of the one before, its start right after that
// one's last digits on their line or behind a list number or a note typed after a gap, begins there:
// both show exactly.
TEST_F(ResultsDecipherTest, AResultPastedRightAfterAnothersLastDigitsBeginsAtItsStart)
{
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    const QString ann = Results(kAnn), ben = Results(kBen), cemDigits = Results(cem);
    for (const QString& prefix : {QString(), u"> "_s}) {
        for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
            const auto lines = [&prefix, width](const QString& digits) -> QString {
                return prefix + Lines(digits, width).join(u'\n' + prefix);
            };
            const struct
            {
                QString pasted;
                QStringList shown;
            } cases[] = {
                {lines(ann) + lines(ben).mid(prefix.size()) + u"\n\nThanks\n"_s, {kAnn, kBen}},
                {lines(ben) + lines(ann).mid(prefix.size()) + u'\n', {kBen, kAnn}},
                {lines(ann) + lines(ann).mid(prefix.size()) + u'\n', {kAnn, kAnn}},
                {u"Hello,\n"_s + lines(ann) + lines(ben).mid(prefix.size()) + lines(cemDigits).mid(prefix.size()),
                 {kAnn, kBen, cem}},
                {lines(ann) + u"  2) "_s + lines(ben).mid(prefix.size()) + u"\n\nThanks\n"_s, {kAnn, kBen}},
                {lines(ben) + u" 94% "_s + lines(ann).mid(prefix.size()) + u" = 42 "_s + lines(cemDigits).mid(prefix.size()),
                 {kBen, kAnn, cem}},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(c.pasted, kPassword), Headed(c.shown), QString());
            }
        }
    }
}

// A cipher block may hold the eight digits of a start: glued to the result's other digits inside
// one of its lines, they are its own, and it shows whole, alone or among others, with no result
// told of for them.
TEST_F(ResultsDecipherTest, AStartInsideALineOfAResultIsItsOwnDigits)
{
    // An answer whose cipher block holds them ("C8B558324257084F").
    const QString text = EndingOnABlock(u"aaesbyoc"_s) + u"\nThanks for the quiz!"_s;
    const QString digits = Results(text);
    const qsizetype inside = digits.indexOf(u"58324257"_s, 8);
    ASSERT_GT(inside, 0);
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(72), qsizetype(76)}) {
        ASSERT_NE(width > 0 ? inside % width : inside, 0);
        for (const QString& prefix : {QString(), u"> "_s}) {
            const QString pasted = Mail(digits, {"", width, prefix, u"\n"_s}, u"\nThanks\n"_s);
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
            ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({text, kBen}), QString());
            ExpectShown(ResultsDecipher::Decrypt(Results(kBen) + u"\n\n"_s + pasted, kPassword), Headed({kBen, text}),
                        QString());
        }
    }
}

// Numbers and names signed right under a whole result, or on its last line, that the mail shows
// are not its digits: the result shows exactly, alone or among others.
TEST_F(ResultsDecipherTest, NumbersSignedUnderAWholeResultAreNotItsDigits)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString signs[] = {
        u"\n1234 5678 9012 3456"_s,
        u"\nID 0123456789ABCDEF0123456789ABCDEF"_s,
        u"\n0123456789ABCDEF0123456789ABCDEF"_s,
        u"\n"_s + QString(64, u'C'),
        u" 2024-05-17"_s,
        u" 555-0123"_s,
        u" 12 34 56"_s,
        // Dates and times as people type them, a day or a month first.
        u" 16.12.2026"_s,
        u" 16/12/2026"_s,
        u" 12/16/26"_s,
        u" 16.12."_s,
        u" 10:41"_s,
        u" 9:41 AM"_s,
        u"\u00A02026/12/16"_s,
        u"Bea"_s,
        u"\nCAFE BABE DEAD BEEF"_s,
        // Typed in groups, after a blank line: no line of a mail's block.
        u"\n\nCAFE BABE DEAD BEEF"_s,
        u"\n\n1234 5678 9012 3456"_s,
    };
    struct Case
    {
        std::string name;
        QString pasted;
    };
    std::vector<Case> cases;
    for (const QString& sign : signs) {
        const std::string s = ", " + sign.toStdString();
        for (const qsizetype width : {qsizetype(64), qsizetype(72), qsizetype(76)})
            cases.push_back({"width " + std::to_string(width) + s, Mail(ann, {"", width, QString(), u"\n"_s}, sign)});
        cases.push_back({"doubled line ends" + s, Mail(ann, {"", 76, QString(), u"\n\n"_s}, sign)});
        // A soft hyphen the mail counted makes the line before the last one digit narrower.
        QStringList hyphened = Lines(ann, 76);
        hyphened.last().prepend(hyphened[hyphened.size() - 2].right(1));
        hyphened[hyphened.size() - 2].chop(1);
        hyphened[hyphened.size() - 2].insert(30, u'\u00AD');
        cases.push_back({"a soft hyphen counted" + s, Mail(hyphened, {"", 76, QString(), u"\n"_s}, sign)});
    }
    cases.push_back({"one line, a 16-digit line under it", ann + u"\n0123456789ABCDEF\n"_s});
    cases.push_back({"one line, a word of hex letters on it", ann + u" bad 2\n"_s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "\n" + c.pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(c.pasted, kPassword), kAnn, QString());
        ExpectShown(ResultsDecipher::Decrypt(c.pasted + u"\n\n"_s + ben, kPassword), Headed({kAnn, kBen}), QString());
    }
}

// A phone number typed with a country code after a plus or an area code in parentheses, right
// under a result on one line after a name or under a result's last line, is no digit line of it.
TEST_F(ResultsDecipherTest, APhoneNumberWithACountryOrAnAreaCodeUnderAResultIsNoDigitLine)
{
    const QString ben = Results(kBen);
    QStringList texts = {kAnn};
    for (const qsizetype length : {0, 9, 17, 25, 33, 41, 49})
        texts.append(u"Name: Ed\n1. "_s + u"photosynthesis in the leaves of plants, cells"_s.repeated(2).left(length));
    for (const QString& phone : {u"+49 30 1234567"_s, u"(555) 123-4567"_s, u"+1 (555) 123-4567"_s, u"+4917612345678"_s}) {
        for (const QString& text : texts) {
            for (const QString& lead : {QString(), u"Results: "_s, u"Ben: "_s}) {
                const QString pasted = u"Hi,\n"_s + lead + Lines(Results(text), 76).join(u'\n') + u'\n' + phone + u"\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + ben, kPassword), Headed({text, kBen}), QString());
            }
        }
    }
}

// A time, a date or a phone number typed on the last line makes it no full line, also where with it
// the line is as wide as the others: the digit line under it is no line of the result.
TEST_F(ResultsDecipherTest, ATimeOrADateTypedOnTheLastLineIsNoDigitOfAFullLine)
{
    const QString ann = Results(kAnn);
    for (const QString& typed : {u"10:41"_s, u"9:41 AM"_s, u"16.12."_s, u"12/16/26"_s, u"555-0123"_s, u"2024-05-17"_s}) {
        const qsizetype digits = typed.count(QRegularExpression(u"[0-9]"_s));
        for (const qsizetype width : {qsizetype(50), qsizetype(64), qsizetype(76)}) {
            // The first line after a name, as long as it takes for the last to be that much narrower.
            qsizetype first = (ann.size() - (width - digits)) % width;
            first += first < 9 ? width : 0;
            const QStringList lines = QStringList{u"Ann: "_s + ann.left(first)} + Lines(ann.mid(first), width);
            ASSERT_EQ(lines.last().size(), width - digits);
            ExpectAnnShownExactly(u"Hello,\n"_s + lines.join(u'\n') + u" "_s + typed + u"\n"_s + QString(48, u'7') + u"\nAnn"_s);
            // Blank lines between the lines, and after one a digit line a digit narrower than they.
            const QString under = u"0123456789ABCDEF"_s.repeated(8).left(width - 1);
            ExpectAnnShownExactly(u"Hello,\n"_s + lines.join(u"\n\n"_s) + u" "_s + typed + u"\n\n"_s + under + u"\n\nAnn"_s);
        }
    }
}

// The digits of a time or a date typed on the last line are no digits of the result, also where
// they begin as its last cipher block does (which a line of equal blocks cut short would); nor are
// a date's and a time's typed alone on the line under it.
TEST_F(ResultsDecipherTest, ATimeOrADateTypedOnTheLastLineIsNoStartOfARepeatedBlock)
{
    struct Form
    {
        std::string name;
        // The typed text from the first digits of the last block, or "" where they cannot be.
        std::function<QString(const QString&)> typed;
        QString before = u" "_s;  // after the last digits
    };
    const auto digit = [](QChar c, char most) { return c >= u'0' && c <= QChar::fromLatin1(most); };
    const auto decimal = [&](const QString& d, qsizetype count) {
        return std::all_of(d.cbegin(), d.cbegin() + count, [&](QChar c) { return digit(c, '9'); });
    };
    const Form forms[] = {
        {"9:41 AM", [&](const QString& d) { return digit(d[0], '9') && d[0] != u'0' && digit(d[1], '5') && digit(d[2], '9') ? d.left(1) + u':' + d.mid(1, 2) + u" AM"_s : QString(); }},
        {"10:41", [&](const QString& d) { return digit(d[0], '1') && digit(d[1], '9') && digit(d[2], '5') && digit(d[3], '9') ? d.left(2) + u':' + d.mid(2, 2) : QString(); }},
        {"16.12.", [&](const QString& d) { return digit(d[0], '2') && digit(d[1], '9') && d.left(2) != u"00" && d[2] == u'1' && digit(d[3], '2') ? d.left(2) + u'.' + d.mid(2, 2) + u'.' : QString(); }},
        {"2026-12-16 09:41:07 under it", [&](const QString& d) { return decimal(d, 4) && digit(d[0], '2') && d[0] != u'0' && digit(d[4], '1') ? d.left(4) + u'-' + d[4] + (d[4] == u'0' ? u'9' : u'2') + u"-16 09:41:07"_s : QString(); }, u"\n"_s},
        {"16.12.2026 09:41 under it", [&](const QString& d) { return decimal(d, 5) && digit(d[0], '2') && d.left(2) != u"00" && digit(d[2], '1') && d.mid(2, 2) != u"00" && d.mid(2, 2) <= u"12"_s ? d.left(2) + u'.' + d.mid(2, 2) + u'.' + d[4] + u"026 09:41"_s : QString(); }, u"\n"_s},
    };
    for (const Form& form : forms) {
        bool found = false;
        for (qsizetype padding = 0; padding < 2000 && !found; ++padding) {
            const QString text = kAnn + QString::number(padding);
            const QString digits = Results(text);
            const QString typed = form.typed(digits.right(SafeTextReader::kBlockDigits));
            if (typed.isEmpty())
                continue;
            found = true;
            for (const qsizetype width : {qsizetype(64), qsizetype(76)}) {
                const QString pasted = Mail(digits, {"", width, QString(), u"\n"_s}, form.before + typed + u"\nThanks\n"_s);
                SCOPED_TRACE(form.name + "\n" + pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
            }
        }
        EXPECT_TRUE(found) << form.name;
    }
}

// A date with a time signed on the line right under the last digit line, in the forms read on the
// last line, is no digit line of the result, also where a reply re-wrapped the result's lines
// (76 into 70 and 6) or the last line is full: the result shows exactly, alone or among others,
// whatever its digits.
TEST_F(ResultsDecipherTest, ADateWithATimeRightUnderTheLastLineIsNoDigitLine)
{
    const QString ben = Results(kBen);
    const QString signs[] = {u"2026-12-16 09:41"_s, u"2026-12-16 09:41:07"_s, u"2026-12-16 9:41 AM"_s,
                             u"17-05-2024 10:41"_s, u"16.12.2026 09:41"_s,    u"16/12/2026 09:41:07"_s,
                             u"12/16/26 9:41 AM"_s, u"2026/12/16 09:41"_s,    u"16.12. 09:41"_s};
    for (qsizetype padding = 0; padding < 48; ++padding) {
        const QString text = kAnn + QString(padding, u'.');
        const QStringList lines = Lines(Results(text), 76);
        QStringList parts;
        for (const QString& line : lines) {
            parts.append(line.left(70));
            if (line.size() > 70)
                parts.append(line.mid(70));
        }
        QStringList bodies{parts.join(u"\n> "_s), lines.join(u"\n> "_s)};
        // And a width at which the last line is as wide as the others.
        const QString digits = Results(text);
        for (qsizetype width = 60; width <= 80; ++width) {
            if (digits.size() % width == 0)
                bodies.append(Lines(digits, width).join(u"\n> "_s));
        }
        for (const QString& sign : signs) {
            for (const QString& body : bodies) {
                const QString pasted = u"On Tuesday Ann wrote:\n> "_s + body + u"\n> "_s + sign + u"\n> \n> Ann\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + ben + u"\n"_s, kPassword), Headed({text, kBen}),
                            QString());
            }
        }
    }
}

// A result of a first line of whole blocks with words before the start, a blank line, and a last
// line of blocks alike (a run of line ends), which the end before the blank line holds with too:
// its layout decides, a date with a time signed right under it or not, the next result under
// that or not.
TEST_F(ResultsDecipherTest, ADateWithATimeUnderALastLineAfterABlankLineLeavesTheLayoutDeciding)
{
    const QString text = u"Name: Abe\n1. "_s + QString(33, u'\n');
    const QString digits = Results(text);
    ASSERT_EQ(digits.size(), 8 + 66 + 48);
    const QString body = u"| Dear teacher, "_s + digits.left(74) + u"\r\n|\r\n| "_s + digits.mid(74) + u"\r\n"_s;
    for (const QString& sign : {QString(), u"| 17-05-2024 10:41\r\n"_s, u"| 2026-12-16 09:41:07\r\n"_s}) {
        const QString pasted = u"Fabian wrote:\r\n"_s + body + sign;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"Thanks\r\n"_s, kPassword), text, QString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"Anna: "_s + Results(kBen) + u"\r\n"_s, kPassword),
                    Headed({text, kBen}), QString());
    }
}

// A stray blank before the last digits of a line exactly as wide as the others, with the narrower
// last line under it, is no number typed there: the result whose last lines repeat a block shows,
// whatever is signed under it.
TEST_F(ResultsDecipherTest, AStrayBlankNearTheEndOfALineAboveTheLastIsNoTypedNumber)
{
    const QString text = u"Name: Ada\n1. "_s + u"Correct\n"_s.repeated(12) + u"C"_s;
    const QString digits = Results(text);
    static const QRegularExpression typedAtEnd(u"[0-9]{2}[0-9A-F]$"_s);
    int tried = 0;
    for (qsizetype width = 40; width <= 80; ++width) {
        const qsizetype first = width - 9;
        QStringList lines = QStringList{u"Results: "_s + digits.left(first)} + Lines(digits.mid(first), width);
        if (lines.size() < 3 || lines.last().size() + 2 >= width || !typedAtEnd.match(lines[lines.size() - 2]).hasMatch())
            continue;
        lines[lines.size() - 2].insert(width - 3, u' ');
        ++tried;
        for (const QString& after : {u"\n\nBest wishes\n"_s, u"\n0123456789ABCDEF\n0123456789ABCDEF\n"_s})
            ExpectShown(ResultsDecipher::Decrypt(u"Here you go.\n\n"_s + lines.join(u'\n') + after, kPassword), text, QString());
    }
    EXPECT_GT(tried, 3);
}

// After a blank line under a last line of full width, only a number of 12 digits 0 to 9 or more
// is told apart as typed (a phone or reference number); a shorter one may be what is left of the
// last line, cut short, and the result asks.
TEST_F(ResultsDecipherTest, OnlyALongNumberAfterABlankLineUnderAFullLastLineIsTyped)
{
    const QString ann = Results(kAnn);
    // Lines of a width whose last is full, the first narrower after a name.
    std::vector<QString> mails;
    for (const qsizetype width : {qsizetype(64), qsizetype(72), qsizetype(76)}) {
        const qsizetype first = ann.size() % width;
        ASSERT_GT(first, 8);
        mails.push_back(u"Ann: "_s + (QStringList{ann.left(first)} + Lines(ann.mid(first), width)).join(u'\n'));
    }
    for (const QString& mail : mails) {
        ExpectAnnShownExactly(u"Hello,\n"_s + mail + u"\n\n030123456789\n\nAnn"_s);
        ExpectAnnShownExactly(u"Hello,\n"_s + mail + u"\n\n17.05.2024\n\nAnn"_s);
        // Shorter, also with a date typed after it that makes its digits 12.
        for (const QString& shorter : {u"01701234567"_s, u"8912 16.12.2026"_s}) {
            const QString pasted = u"Hello,\n"_s + mail + u"\n\n"_s + shorter + u"\n"_s;
            SCOPED_TRACE(pasted.toStdString());
            EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
        }
    }
}

namespace {

// The mail's lines quoted by a reply that re-wrapped them at a narrower width: each line's rest goes
// on a line of its own, and words on a line are broken at a blank.
QString Rewrapped(const QStringList& lines, qsizetype width)
{
    QStringList wrapped;
    for (QString line : lines) {
        while (line.size() > width) {
            const qsizetype blank = line.lastIndexOf(u' ', width);
            const qsizetype at = blank > 0 ? blank : width;
            wrapped.append(line.left(at));
            line = line.mid(blank > 0 ? at + 1 : at);
        }
        wrapped.append(line);
    }
    return u"Hello,\n> "_s + wrapped.join(u"\n> "_s) + u'\n';
}

} // namespace

// What stands under a result whose lines a reply re-wrapped, or on its last line where the re-wrap
// broke it off, is read as the mail shows it: typed groups, a hash in lower case, words of hex
// letters, a date, a phone number and a name are no digits of the result, and a hyphen left alone
// on a line ends nothing.
TEST_F(ResultsDecipherTest, WhatARewrapMovedUnderAResultIsNotItsDigits)
{
    const QString ann = Results(kAnn);
    // A width at which the last line is nearly full: the re-wrap breaks what stands on it.
    qsizetype width = 64;
    while (ann.size() % width < 50 || ann.size() % width > 58)
        ++width;
    QStringList lines = Lines(ann, width);
    const QString last = lines.takeLast();
    struct Case
    {
        const char* name;
        QStringList lines;  // the mail's lines from the last digit line on
    };
    const Case cases[] = {
        {"typed groups right under", {last, u"CAFE BABE DEAD BEEF"_s}},
        {"typed groups after a blank line", {last, QString(), u"1234 5678 9012 3456"_s}},
        {"words of hex letters after a blank line", {last, QString(), u"ABBA"_s, u"FACADE"_s}},
        {"a hash in lower case right under", {last, u"Abe"_s, u"16a79ab0cc0d3fefba41322fec3e363f6fbf537413cdc179aec4fa85db37b2d1"_s}},
        {"a number typed on the last line, broken off", {last + u" 12 34 56"_s, u"Thanks, Ed"_s}},
        {"a date typed on the last line, broken off", {last + u" 2024-05-17"_s, u"Thanks, Ed"_s}},
        {"a name glued to the last line, broken in two", {last + u"Bea"_s, u"Best wishes"_s}},
    };
    for (const Case& c : cases) {
        for (const qsizetype rewrapAt : {qsizetype(60), qsizetype(last.size() + 4), qsizetype(last.size() + 1)}) {
            const QString pasted = Rewrapped(lines + c.lines, rewrapAt);
            SCOPED_TRACE(std::string(c.name) + ", re-wrapped at " + std::to_string(rewrapAt) + "\n" + pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
        }
    }
    // A stray hyphen a re-wrap left alone on a line inside the block.
    QStringList hyphened = Lines(ann, width);
    hyphened[1].insert(60, u'-');
    ExpectAnnShownExactly(Rewrapped(hyphened + QStringList{u"Ann"_s}, 60));
}

// A short number that a re-wrap broke off words under a result onto a line of its own is their
// rest: no run of digit lines under it begins with it, so digit lines that hold as many as a whole
// result only with it gain no heading.
TEST_F(ResultsDecipherTest, ANumberBrokenOffWordsUnderAResultBeginsNoRun)
{
    const QString ann = Results(kAnn);
    const QString hex = u"9F3A0C7E5B12D4680AF3"_s.repeated(3);
    struct Case
    {
        QString words;
        QString number;
        std::array<qsizetype, 3> widths;  // of the digit lines under it
    };
    const Case cases[] = {
        {u"See you in room"_s, u"7"_s, {41, 2, 5}},
        {u"Period"_s, u"3B"_s, {40, 3, 3}},
        {u"Ed, class"_s, u"12B"_s, {39, 4, 4}},
    };
    for (const Case& c : cases) {
        QStringList under{c.words, c.number};
        qsizetype at = 0;
        for (const qsizetype width : c.widths) {
            under.append(hex.mid(at, width));
            at += width;
        }
        const QString pasted = Mail(ann, {"", 76, u"> "_s, u"\n"_s}, u"\nThanks\n"_s + under.join(u'\n') + u"\nBye\n"_s);
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({kAnn, kBen}), QString());
    }
}

// A reply re-wrapped twice broke every line in three (51, 2 and the rest); on the last line a time,
// a date or a number in the groups people type them, which the re-wrap broke off or left on the last
// part, makes that line exactly as wide as the others were. It is typed all the same, not a part of
// a line: the digit lines of a number signed under it (broken as the lines are) are no digits of the
// result, right under it or after a blank line.
TEST_F(ResultsDecipherTest, ANumberTypedOnARewrappedLastLineIsNoPartOfIt)
{
    const QString signedNumber = u"9F3A0C7E5B12D4680AF3"_s.repeated(4).left(64);
    struct Case
    {
        QString typed;
        qsizetype typedDigits;
        bool ownLine;  // broken off onto a line of its own
    };
    const Case cases[] = {
        {u"9:41 AM"_s, 3, false},
        {u"12 34 56"_s, 6, true},
        {u"2024-05-17"_s, 8, true},
    };
    const auto parts = [](const QString& line, qsizetype last) {
        return QStringList{line.left(51), line.mid(51, last)} + (line.size() > 51 + last ? QStringList{line.mid(51 + last)} : QStringList());
    };
    for (const Case& c : cases) {
        // A result and a width at which the last line with the number's digits is as wide as a full line.
        QString text, digits;
        qsizetype width = 0;
        for (qsizetype extra = 0; width == 0; ++extra) {
            text = kAnn + u"\n"_s + u"0123456789"_s.repeated(8).left(extra);
            digits = Results(text);
            for (qsizetype w = 60; w <= 100 && width == 0; ++w)
                width = digits.size() > w && digits.size() % w == w - c.typedDigits ? w : 0;
        }
        QStringList lines;
        const QStringList full = Lines(digits, width);
        for (qsizetype i = 0; i + 1 < full.size(); ++i)
            lines += parts(full[i], 2);
        if (c.ownLine)
            lines += parts(full.last(), full.last().size()) + QStringList{c.typed};
        else
            lines += parts(full.last(), 2).join(u'\n').append(u' ' + c.typed).split(u'\n');
        for (const QString& under : {u"\n"_s, u"\n\n"_s}) {
            const QString pasted = u"Hi,\n> "_s + lines.join(u"\n> "_s) + under + u"> "_s
                                   + parts(signedNumber, 2).join(u"\n> "_s) + u"\n> Ann\n"_s;
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
            ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({text, kBen}), QString());
        }
    }
}

// A reply re-wrapped every line in two, the rest of the line above the blank line all digits 0 to
// 9 ("9493") as a number typed alone would be, and under the blank line a digit line: the result
// reads whole without them and with them (its last blocks alike), so it asks, never shown without
// its last blocks.
TEST_F(ResultsDecipherTest, ARewrappedLinesRestOfDigitsZeroToNineIsNoNumberTypedOverItsLastLine)
{
    const QString pasted =
        u"Anna:\n"
        u"58324257303544353944443835A4EDB69D0BFC04E17213E00060574EB5FA0953699ACD047\n"
        u"42F6775FC95A723005474CEA47409C67AB1B147F151FD6C8AAB42896C40B0D1F962B99B801F3\n"
        u"C07\n"
        u"F06826362B4377DE2743131D6FE10E3F32D13FEE5D3A9E447D94BA7BE49C77DF4686452F9758\n"
        u"CA0\n"
        u"1556F986CC046E3B9779B322AA6A8628E403A68D1F676A304E7A53A8C3DA9FCE0145D662297\n"
        u"632A\n"
        u"F1FEEF30109C3AACD5E998ADB402EA1561B1D40BD94918BA2E4D65E090625303538BDAA4B5E2\n"
        u"0E4\n"
        u"F60CAD0C74903FE203CEC4B74F0019E5B23F25D662297632AF1FEF565A7C409DE707D4E9F82\n"
        u"DA22\n"
        u"20CC6B2313622EBE16B49F83CDBD7BF2791F1ED30E630AE6AA292E64E8290C9A660DF9765DA0\n"
        u"42F\n"
        u"749BAD260C8AF34498EA0D0F565A7C409DE707D170D6ADA877EA612A773E129931D640E0D200\n"
        u"674\n"
        u"1A56CB75844A382A7033B9C7E5DF9B45C2C2C7BE2DEE46F3101BF6A6729B307C74F1AE290BC9\n"
        u"A91\n"
        u"C424D2FC5FFD1BD78FC955F7D403C69FAECBA0BD495D92D7FD5DA7E382DEE46F3101BF6A62E\n"
        u"1E7E\n"
        u"962C6E40A3F733EC5990364C3ED9258E5EE76283E74E7E91E75D596C3F2C428DC1C96E467E8\n"
        u"2B31\n"
        u"128261EC19F43C4C22A1884F8218C100E6CE41DF07BB78F0B49D467406B2C454BF7035BDCDA\n"
        u"9493\n"
        u"\n"
        u"E42E10129F1A9493E42E10129F1A\n"_s;
    EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
    ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({kCorruptedMark, kBen}),
                u"The data of result #1 has been corrupted"_s);
}

// A reply re-wrapped twice, with blank lines between the lines as written: every line broken in
// three (38, 4 and 10 digits), the first, after a name the re-wrap put on the line above, into 38, 4
// and 4, where its first two parts make whole blocks. Its third part and the lines of the result
// under it, one of which begins as a damaged start does ("8304257…", where the digits before it
// make no whole blocks), are the result's: it shows exactly.
TEST_F(ResultsDecipherTest, ALineARewrapBrokeInThreeGoesOnOverBlankLinesWhateverItsFirstDigits)
{
    // The answer's bytes that make the cipher digits "…4830425757…" across two blocks, after seven.
    const QString head = u"Name: Ada\n1. "_s;
    const QString text = head + u"abcdefghij"_s.repeated(5).left(54 - head.size()) + u"7477231167742371\n2. "_s
                         + u"Mitochondria, the cell wall, photosynthesis. "_s.repeated(4);
    const QString digits = Results(text);
    ASSERT_EQ(digits.mid(150, 7), u"8304257"_s);
    QStringList lines{digits.left(46)};
    lines += Lines(digits.mid(46), 52);
    QStringList broken;
    for (const QString& line : lines)
        broken.append(QStringList{line.left(38), line.mid(38, 4), line.mid(42)}.join(u"\n> > | "_s));
    const QString pasted = u"Hello,\n> > | Anna:\n> > | "_s + broken.join(u"\n> > |\n> > | "_s) + u"\n> > |\n> > | Ed\n"_s;
    SCOPED_TRACE(pasted.toStdString());
    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
    ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({text, kBen}), QString());
}

// A line of the result that begins as a damaged start does ("58324157…", a digit changed), where
// the digits before it make no whole blocks, with no clear header after it as every result sends:
// the result's own digits, not the next result's start, in lines of one width (it the last),
// blank lines between them or not, re-wrapped in two or three parts, and past a layout's end
// misjudged among re-wrapped lines: the result shows exactly, alone or before another; damaged,
// it is not shown as good.
TEST_F(ResultsDecipherTest, ALineThatBeginsAsADamagedStartWithNoHeaderAfterItIsTheResults)
{
    // Searched: a text of the numbered ones whose digits begin so at the start of a last line of
    // several widths.
    const QString text = Numbered(955993);
    const QString digits = Results(text);
    const qsizetype at = 960;
    ASSERT_TRUE(BeginsAsAStart(digits, at));
    ASSERT_FALSE(SafeTextReader::IsWhole(at - 8));
    struct Case
    {
        const char* name;
        qsizetype width;
        QList<qsizetype> parts;  // each line of the width broken into parts of these widths and the rest
        QString lineEnd;
    };
    const Case cases[] = {
        {"lines of 64", 64, {}, u"\n"_s},
        {"lines of 80, blank lines between", 80, {}, u"\n> \n> "_s},
        {"lines of 96 re-wrapped at 72", 96, {72}, u"\n> "_s},
        {"lines of 96 re-wrapped at 72, then at 48", 96, {48, 24}, u"\n> "_s},
        {"lines of 42 re-wrapped at 36, then at 34", 42, {34, 2}, u"\n> "_s},
        {"lines of 48 re-wrapped at 44, then at 42", 48, {42, 2}, u"\n> "_s},
    };
    for (const Case& c : cases) {
        const auto linesOf = [&c](const QString& digits) {
            QStringList lines;
            for (QString line : Lines(digits, c.width)) {
                for (const qsizetype part : c.parts) {
                    if (line.size() <= part)
                        break;
                    lines.append(line.left(part));
                    line.remove(0, part);
                }
                lines.append(line);
            }
            return lines;
        };
        const auto pasted = [&](const QString& digits) -> QString {
            return u"Hello,\n> "_s + linesOf(digits).join(c.lineEnd) + u"\n\nThanks, Ann\n"_s;
        };
        // A line begins with those digits.
        const QStringList lines = linesOf(digits);
        qsizetype lineStart = 0;
        for (qsizetype i = 0; lineStart < at; ++i)
            lineStart += lines[i].size();
        ASSERT_EQ(lineStart, at) << c.name;
        SCOPED_TRACE(c.name + ("\n" + pasted(digits).toStdString()));
        ExpectShown(ResultsDecipher::Decrypt(pasted(digits), kPassword), text, QString());
        ExpectShown(ResultsDecipher::Decrypt(pasted(digits) + Results(kBen), kPassword), Headed({text, kBen}), QString());
        const DecryptOutcome damaged = ResultsDecipher::Decrypt(pasted(Changed(digits, 500)), kPassword);
        EXPECT_TRUE(damaged.askCorrupted || damaged.errorLine == DecryptOutcome::ErrorLine::Shown);
    }
}

// A short number glued to a word at a line's start ("2nd period") is words, but where it is the
// last digits of a result whose block is whole only with them ("…703BF" over "3Regards, Tom", a
// blank line between or not);
// and a name of the letters A to F glued to the last digits ("…03BFEd") is words where the block
// is whole without them.
TEST_F(ResultsDecipherTest, ANumberOrANameGluedToTheLastDigitsIsWordsOnlyWhereTheResultIsWholeWithoutIt)
{
    // Texts whose digits end in one, two and three digits 0 to 9 after a letter.
    std::vector<std::pair<QString, qsizetype>> endings;
    for (qsizetype n = 1; n <= 3; ++n) {
        for (QString text = kBen + u' ';; text += u'.') {
            const QString digits = Results(text);
            const QString end = digits.right(n + 1);
            if (end[0] >= u'A' && std::all_of(end.begin() + 1, end.end(), [](QChar c) { return c <= u'9'; })) {
                endings.emplace_back(text, n);
                break;
            }
        }
    }
    const QString ann = Results(kAnn);
    for (const auto& [text, n] : endings) {
        const QString digits = Results(text);
        for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
            for (const QString& words : {u"Regards, Tom"_s, u", Tom"_s, u"."_s}) {
                const Layout plain{"", width, QString(), u"\n"_s};
                const QString pasted = Mail(Lines(digits.chopped(n), width) << digits.right(n) + words, plain, u"\n"_s);
                const Layout softBreaks{"", width, u"> "_s, u"\n"_s, true};
                const QString broken = Mail(Lines(digits.chopped(n), width) << digits.right(n) + words, softBreaks, u"\n"_s);
                // A blank line between, which the digits before it, no whole blocks, stand over.
                const QString blankLine =
                    Mail(Lines(digits.chopped(n), width) << QString() << digits.right(n) + words, plain, u"\n"_s);
                for (const QString& mail : {pasted, broken, blankLine}) {
                    SCOPED_TRACE(mail.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(mail, kPassword), text, QString());
                    ExpectShown(ResultsDecipher::Decrypt(mail + u"\n"_s + ann, kPassword), Headed({text, kAnn}), QString());
                }
            }
            // The line of words stays after the result: a damaged start on it is told.
            const QString damagedStart = QString(ann).insert(3, u'7');
            const QString pasted = Mail(Lines(digits.chopped(n), width) << digits.right(n) + u"rd period: "_s + damagedStart,
                                        {"", width, QString(), u"\n"_s}, u"\n"_s);
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted + ann, kPassword),
                        Headed({text, kStartUnreadMark, kAnn}),
                        u"The start of result #2 could not be read"_s);
        }
    }
    // At the line's end or before punctuation and words.
    for (const QString& name : {u"Ed"_s, u"Bo"_s, u"Ed."_s, u"Ed,"_s, u"Ed - Tom"_s, u"Bo!"_s, u" Al"_s}) {
        for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(72), qsizetype(76)}) {
            for (const QString& after : {QString(), u"\n"_s, u"\n\nClass 7B\n"_s}) {
                const QString pasted = AnnMail(width, name + after);
                ExpectAnnShownExactly(pasted);
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + ann, kPassword), Headed({kAnn, kAnn}), QString());
            }
        }
    }
}

// A list's footer or words pulled onto a last line of letters A to F, with no gap: those letters
// are the result's, where only with them its digits make whole blocks, and it shows exactly.
TEST_F(ResultsDecipherTest, AFillerGluedToALastLineOfHexLettersLeavesThemTheResults)
{
    const QString ben = Results(kBen);
    const QString footers[] = {u"_______________________________________________"_s, u"Sent from my phone"_s,
                               u"Order 2024-4711-0815"_s, u"IBAN DE89 3704 0044 0532 0130 00"_s, u"-----"_s};
    int tried = 0;
    for (qsizetype padding = 0; padding < 48; ++padding) {
        const QString text = kAnn + QString(padding, u'.');
        const QString digits = Results(text);
        for (qsizetype width = 60; width <= 80; ++width) {
            const QStringList lines = Lines(digits, width);
            if (lines.last().size() > 3 || lines.last().contains(QRegularExpression(u"[0-9]"_s)))
                continue;
            ++tried;
            for (const QString& footer : footers) {
                const QString pasted = u"Hello,\n"_s + lines.join(u'\n') + footer + u"\nBiology-7B mailing list\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + ben + u"\n"_s, kPassword), Headed({text, kBen}),
                            QString());
            }
        }
    }
    EXPECT_GT(tried, 3);
}

// A name glued to the last digits gives up only its first letter to the word, also where a re-wrap
// broke its rest onto the line under: where more letters A to F before it would have to go to make
// whole blocks, they are the result's, and a result that lost its last line of equal blocks asks.
TEST_F(ResultsDecipherTest, ANameGluedToTheLastDigitsTakesOnlyItsFirstLetter)
{
    const QString digits =
        u"Anna: 58324257303038353436383234A4E DB69D0BFC04E13BA99F=\n"
        u"D69AE804914544528C7C2F0ACE172A0206B4E33B391DB5 F36AE979=\n"
        u"D94AC85F99E1DB30B7D1077EAFA503535949077EAFA50353594907=\n"
        u"7EAFA503535949077EAFA503535949077EAFA503535949077EAFA5=\n"
        u"03535949077EAFA503535949077EAFA503535949077EAFA5035359=\n"
        u"49077EAFA503535949077EAFA503535949077EAFA503535949077E=\n"
        u"AFA503535949077EAFA503535949077EAFA503535949077EAFA503=\n"
        u"535949077EAFA503535949077EAFA503535949077EAFA 503535949=\n"
        u"077EAFA503535949077EAFA503535949077EAFA5035359490 77EAF=\n"
        u"A503535949077EAFA503535949077EA FA503535949077EAFA50353=\n"
        u"5949077EAFA503535949077EAFA503535949077EAFA50353594907=\n"
        u"7EAFA503535949077EAFA503535949077EAFA503535949077EAFA5=\n"
        u"03535949077EAFA503535949077EAFA503535949077EAFA5035 359=\n"
        u"49077EAFA503535949077EAFA503535949077EAFA503535949077E=\n"
        u"AFA503535949077EAFA503535949C895573DFC712A94807E586991=\n"
        u"6FA31AAC6C3D17D8257B9CAC6C3D17D8257B9C AC6C3D17D8257B9C=\n"
        u"AC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D=\n"
        u"17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D825=\n"
        u"7B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC=\n"
        u"6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17=\n"
        u"D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B=\n"
        u"9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C=\n"
        u"3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8=\n"
        u"257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3 D17D8257B9C=\n"
        u"AC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D=\n"
        u"17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D825=\n"
        u"7B9CAC6C3D17D8257B9CAC6C3D17D8257B9CAC6C3D17D8257B9CACB"_s;
    for (const QString& rest : {u"ea"_s, u"\nea"_s}) {
        const QString pasted = digits + rest + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
    }
}

// A result of equal blocks whose last line was lost, the line above ending in a letter A to F, and
// under it a lower-case hash, right under or after a blank line: the hash is no lower-case rest of
// a word that the letter begins, so the letter stays the result's and the result asks, never shown
// shorter.
TEST_F(ResultsDecipherTest, AHashUnderTheLastLetterIsNoWordItBegins)
{
    QStringList lines;
    for (qsizetype spaces = 64; spaces < 64 + 8 * 16 && lines.isEmpty(); ++spaces) {
        const QString digits = Results(u"Name: Ada\n1. 1"_s + QString(spaces, u' '));
        for (qsizetype width = 48; width <= 120 && lines.isEmpty(); ++width) {
            QStringList kept = Lines(digits, width);
            kept.removeLast();
            const QString keptDigits = kept.join(QString()).mid(8);
            if (kept.size() < 3 || keptDigits.back() < u'A' || keptDigits.back() > u'F')
                continue;
            // Without the letter it reads whole: the lines lost cancel in the checksum.
            if (TEA::WholeEnds(keptDigits, TEAKey(kPassword), 2).contains(keptDigits.size() - 1))
                lines = kept;
        }
    }
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& under : {u"\n"_s, u"\n\n"_s, u"\n|\n"_s}) {
        const QString pasted =
            lines.join(u'\n') + under + u"c5e0563cd7b3faa57e24119d175aaf342571664fcbc421c4f9e18b2657187a0d\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
    }
}

// Digits left after a stray blank on a cut last line are the line's own, not a number typed after
// it, and the start of a repeated block cut short is the result's own: a result whose last line
// of equal cipher blocks was cut asks, also where one block of the run is kept (two equal words).
// So does one whose letter O for a zero stands beside an invisible character or a stray hyphen.
TEST_F(ResultsDecipherTest, WhatIsLeftOfACutLastLineOfEqualBlocksIsTheResults)
{
    for (const QString& run : {QString(64, u'0'), QString(16, u'!')}) {
        const QString text = EndingOnABlock(run);
        const QString digits = Results(text);
        const qsizetype width = WidthWithLastLineOfEqualBlocks(digits, 0);
        ASSERT_GT(width, 0);
        ASSERT_TRUE(run.size() > 16 || digits.size() % width == 32);
        QStringList lines = Lines(digits, width);
        const QString last = lines.takeLast();
        const QString above = u"Hello,\n"_s + lines.join(u'\n') + u'\n';
        ExpectShown(ResultsDecipher::Decrypt(above + last + u"\nThanks, Ed\n"_s, kPassword), text, QString());
        const QString damagedLines[] = {
            last.left(4) + u' ' + last.mid(4, 4),                  // cut, a stray blank in what is left
            last.left(2) + u'-' + last.mid(2, 2),
            last.left(16) + u'\u00A0' + last.mid(16, 2),           // a whole block, then two digits
            last.left(16) + u'\u00A0' + last.mid(16, 3),
            last.left(16) + u'\'' + last.mid(16, 3) + u"\u00A0 Best, Ada"_s,  // then words of a letter A to F
            last.left(1) + u" 12 34 56"_s,                         // a digit, then a number typed
            last.left(1) + u" 2024-05-17"_s,                       // a digit, then a date or a phone number
            last.left(16) + u'\u201C' + last.mid(16, 1) + u" 555-0123"_s,
            last.left(4) + u" Thanks, Ed"_s,                       // cut, then words
            u"O\u2060"_s + last.mid(1),                            // a letter O, an invisible character
            u"O-"_s + last.mid(1),
            u"O\""_s + last.mid(1),                                // a quotation mark after it
            last.left(3) + u"’O"_s + last.mid(4),
        };
        for (const QString& damaged : damagedLines) {
            // Under it words, a date with a time, a long number after a blank line.
            for (const QString& after : {QString(), u"\nThanks, Ed\n"_s, u"\n\nAda\nClass 7B\n"_s, u"\n2026-12-16 09:41:07\n"_s,
                                         u"\n\n98DB0F0D264B2F78E7C53941369D4C0CFBAD0EA3AD258D9E672B5C629D670511\n"_s}) {
                const QString pasted = above + damaged + after;
                SCOPED_TRACE(pasted.toStdString());
                EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
            }
        }
    }
}

// What is left of a last line of equal blocks cut short, with a name or a greeting glued on, right
// above the next result's start or a blank line above it: the line is the result's, no note before
// that start (a list number, "94%"), so the result is marked, never shown shorter than its digits.
TEST_F(ResultsDecipherTest, ACutLastLineWithWordsGluedOnIsNoNoteBeforeTheNextStart)
{
    const QString text = EndingOnABlock(QString(64, u'0'));
    const QString digits = Results(text);
    const qsizetype width = WidthWithLastLineOfEqualBlocks(digits, 0);
    ASSERT_GT(width, 0);
    QStringList lines = Lines(digits, width);
    const QString last = lines.takeLast();
    const QString ben = Results(kBen);
    const QString damagedBen = u"5832x4257"_s + ben.mid(8);
    const std::pair<QString, QString> nextResults[] = {
        {ben, kBen},
        {u"0217/4825712"_s + damagedBen, kStartUnreadMark},  // a note glued on a damaged start
        {u"2) "_s + damagedBen, kStartUnreadMark},
    };
    for (const QString& bullet : {QString(), u"\u2022 "_s}) {
        for (const QString& left : {QString(last.left(6) + u" Best, Ada"_s), QString(last.left(7) + u", Ed"_s)}) {
            for (const QString& under : {u"\n"_s, u"\n\n"_s}) {
                for (const auto& [next, shown] : nextResults) {
                    QStringList bulleted = lines + QStringList{left};
                    for (QString& line : bulleted)
                        line.prepend(bullet);
                    const QString pasted = bulleted.join(u'\n') + under + next + u"\n"_s;
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kCorruptedMark, shown}),
                                shown == kBen ? u"The data of result #1 has been corrupted"_s
                                              : u"Results #1 and #2 could not be decrypted"_s);
                }
            }
        }
    }
}

// A last line of equal blocks cut one digit short of a block or one past it, and under it another
// result's whole start of another key length (whose first digit may be the one missing): that start
// is no damaged one glued on after the result's last digit, so the result is marked, never shown
// shorter.
TEST_F(ResultsDecipherTest, AWholeStartUnderACutLastLineLendsItNoDigit)
{
    QString text, digits;
    qsizetype width = 0;
    for (qsizetype n = 0; n < 4 * 94 && width == 0; ++n) {
        text = EndingOnABlock(QString(64 + 8 * (n / 94), QChar(char16_t(u'!' + n % 94))));
        digits = Results(text);
        for (qsizetype w = 56; w <= 100 && width == 0; ++w) {
            // A last line of four equal blocks whose last digit is the start's first.
            if (digits.size() % w == 64 && digits.right(64).left(16) == digits.right(16) && digits.back() == u'5')
                width = w;
        }
    }
    ASSERT_GT(width, 0);
    QStringList lines = Lines(digits, width);
    const QString last = lines.takeLast();
    // Cut right after its first digit too, whatever that digit, over a start of any other key length,
    // a bullet or a blank line between, or behind a list number or a note on its line, glued on too.
    for (const QString& keyLength : {u"4"_s, u"1"_s, u"0"_s}) {
        const QString otherKeyLength = u"583"_s + keyLength + u"4257"_s + Results(kBen).mid(8);
        for (const qsizetype cut : {31, 33}) {
            for (const QString& under : {u"\n"_s, u"\n\n"_s, u"\n\u2022\n"_s, u"\n10. "_s, u"\n\n(2) "_s, u"\n94%"_s,
                                         u"  2) "_s}) {
                const QString pasted = lines.join(u'\n') + u'\n' + last.left(cut) + under + otherKeyLength + u'\n';
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kCorruptedMark, kStartUnreadMark}),
                            u"Results #1 and #2 could not be decrypted"_s);
            }
        }
    }
}

namespace {

// A result with digit lines under it that it may hold with too: alone, it shows its text or asks;
// with another after it, it shows under its heading or is marked.
void ExpectShownOrAskedAbout(const QString& pasted, const QString& text)
{
    const DecryptOutcome alone = ResultsDecipher::Decrypt(pasted, kPassword);
    EXPECT_TRUE(alone.askCorrupted || alone.text == text) << alone.text.toStdString();
    const QString shown = ResultsDecipher::Decrypt(pasted + u"\n"_s + Results(kBen), kPassword).text;
    EXPECT_TRUE(shown == Headed({text, kBen}) || shown == Headed({kCorruptedMark, kBen})) << shown.toStdString();
}

} // namespace

// A result whose lines have one blank line inside, its text ending in a run of one character,
// then two equal lines of digits after a blank line that read as text: it shows, or asks, but
// never with them.
TEST_F(ResultsDecipherTest, EqualLinesAfterABlankLineUnderAResultWithABlankLineInsideAreNotItsText)
{
    const QString text = u"Name: Ann Lee\n1. Yes  "_s + u"ha"_s.repeated(60);
    const QString pasted =
        u"Results: 58324257303632343237463132A4EDB69D0BFC04E17213E00060574EB5762D5D9516182C \n"
        u"6812D0B0FCF\u00AD9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79C \n"
        u"F812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF \n\n"
        u"812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF8\n\n"
        u"B551C471BEE5D1B5\n"
        u"B551C471BEE5D1B5\n"_s;
    ExpectShownOrAskedAbout(pasted, text);
}

// A result a reply re-wrapped, then right under it two equal lines of digits that read as text:
// it shows, or asks, but never with them.
TEST_F(ResultsDecipherTest, EqualLinesUnderARewrappedResultAreNotItsText)
{
    const QString text = u"Name: Abe\nQuiz: Cells 2B\nScore: 6 of 10\n1. 82118846592030489513050\n2. 850088631753407\n"_s;
    const QString pasted = u"On Tue, 15 Dec 2026 at 10:04, Ed wrote:\r"
                           u"> > 58324257303541313933453635A4EDB69D0BFC04E11165D0AE74F2842\r"
                           u"> > AD1F4B81F7A5 \r"
                           u"> > 3AC61603BC5220BBA4DDA134B3C6055E087E1DB4152863BFA2768DF4B\r"
                           u"> > 55E858046376 \r"
                           u"> > 1E4332C132C77B7B23D8A64559D43C639E188BF69D764CAF697616F5B\r"
                           u"> > 5B728D9\r"
                           u"> > 3677260D25D3F0CD\r"
                           u"> > 3677260D25D3F0CD\r"_s;
    ExpectShownOrAskedAbout(pasted, text);
}

// A result whose last line was lost, its lost blocks cancelling in the checksum, with the same
// number signed twice right under its full last line: those lines would cancel as well, and the
// result asks (among several, is marked).
TEST_F(ResultsDecipherTest, TheSameNumberSignedTwiceUnderAFullLastLineIsNotTheResults)
{
    const QString pasted =
        u"2nd period: 58324257303432314633353033A4EDB69D0BFC04E11713FB59127E6BBB9AD89E359811113F12D0B0FCF9E79\n"
        u"CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF812D0B0FCF9E79CF8\n"
        u"9C548C4E20BA72D6\n"
        u"9C548C4E20BA72D6\n\n"_s;
    EXPECT_TRUE(ResultsDecipher::Decrypt(pasted, kPassword).askCorrupted);
    ExpectShown(ResultsDecipher::Decrypt(pasted + Results(kBen), kPassword), Headed({kCorruptedMark, kBen}),
                u"The data of result #1 has been corrupted"_s);
}

// A result sent on one line with words before its start, then two equal lines of digits after a
// blank line: whichever end the window takes, it never shows the equal lines as the result's text,
// and where it shows the result, it names them.
TEST_F(ResultsDecipherTest, EqualLinesAfterABlankLineUnderAOneLineResultAreNotItsText)
{
    for (const QString& text : {u"Name: Ada\n1. E"_s, kBen}) {
        for (const QString& line : {u"1D8FD4363B47E59E"_s, u"0123456789ABCDEF"_s}) {
            const QString pasted = u"Anna: "_s + Results(text) + u"\r\n\r\n"_s + line + u"\r\n"_s + line + u"\r\n"_s;
            const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
            EXPECT_TRUE(outcome.askCorrupted || outcome.text == text || outcome.text == Headed({text, kStartUnreadMark}))
                << pasted.toStdString() << outcome.text.toStdString();
        }
    }
}

// A run of blank lines is read in one pass wherever it stands: a million of them under a start
// sequence, between a result's lines or under it hold the result up for no time to speak of (read
// again from each blank line, they would take hours, and the test its time-out).
TEST_F(ResultsDecipherTest, AMillionBlankLinesAroundAResultDoNotHoldItUp)
{
    const QString digits = Results(kAnn);
    const QString blankLines(1'000'000, u'\n');
    const struct
    {
        const char* where;
        QString pasted;
    } cases[] = {
        {"under the start sequence", digits.first(8) + u'\n' + blankLines + Lines(digits.sliced(8), 76).join(u'\n')},
        {"between its lines", digits.first(76) + u'\n' + blankLines + Lines(digits.sliced(76), 76).join(u'\n')},
        {"under it", Lines(digits, 76).join(u'\n') + blankLines + u"Ann"_s},
    };
    for (const auto& [where, pasted] : cases) {
        SCOPED_TRACE(where);
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
    }
}

// Two lines an edit joined into one, every digit still there, are read as the lines they hold
// where the block's width shows it: the first two (with words before the start as the mail wrapped
// them, or typed before the digits), two full lines under the first or under the second, the last
// onto the one before. The result shows whole even where it ends in a run of one character, whose
// equal blocks would let a shorter reading hold.
TEST_F(ResultsDecipherTest, TwoLinesJoinedIntoOneAreReadAsTheLinesTheyHold)
{
    struct Join
    {
        const char* name;
        qsizetype line;      // the line joined onto the one before; from the last when negative
        qsizetype fewest;    // lines before the join
    };
    const Join joins[] = {{"the first two", 1, 5},
                          {"two full lines under the first", 2, 5},
                          {"two full lines under the second", 3, 6},
                          {"the last onto the one before", -1, 2}};
    struct Lead
    {
        QString words;
        bool wrapped;  // the mail wrapped the first line narrower by the words
    };
    const Lead leads[] = {{QString(), false}, {u"Results: "_s, true}, {u"Results: "_s, false}};
    for (const QString& run : {u"a"_s, u"xyz"_s}) {
        for (int repeats = 0; repeats < 40; repeats += 3) {
            const QString text = (run.size() == 1 ? kAnn : u"Score: 3"_s) + run.repeated(repeats);
            const QString digits = Results(text);
            for (qsizetype width = 40; width <= 120; ++width) {
                for (const Lead& lead : leads) {
                    const qsizetype first = lead.wrapped ? width - lead.words.size() : width;
                    const QStringList lines = QStringList{digits.left(first)} + Lines(digits.mid(first), width);
                    for (const Join& join : joins) {
                        const qsizetype at = join.line < 0 ? lines.size() + join.line : join.line;
                        if (lines.size() < join.fewest || at < 1)
                            continue;
                        QStringList joined = lines;
                        joined[at - 1] += joined.takeAt(at);
                        for (const QString& lineEnd : {u"\n"_s, u"\n\n"_s}) {
                            for (const QString& ending : {QString(), u"\nThanks, Ann"_s}) {
                                const QString pasted = u"Hello,\n"_s + lead.words + joined.join(lineEnd) + ending + u'\n';
                                SCOPED_TRACE(join.name + ("\n" + pasted.toStdString()));
                                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                            }
                        }
                    }
                }
            }
        }
    }
}

namespace {

// Each mail of the whole result kAnn, on one line or in lines of 72 or 76, with the character put
// in a digit line (after the start, inside the first line, at a middle line's start, inside it and
// at its end, inside the last line and at its end), nothing or a signature after it.
void ForEachWithACharacterInADigitLine(const QString& character, const std::function<void(const QString&)>& check)
{
    const QString digits = Results(kAnn);
    for (const qsizetype width : {qsizetype(0), qsizetype(72), qsizetype(76)}) {
        const QStringList lines = Lines(digits, width);
        const qsizetype last = lines.size() - 1;
        const qsizetype middle = last / 2;
        const std::pair<qsizetype, qsizetype> places[] = {
            {0, 8},       {0, 30}, {middle, 0}, {middle, 33}, {middle, lines[middle].size()}, {last, lines[last].size() / 2},
            {last, lines[last].size()}};
        for (const auto& [line, column] : places) {
            QStringList changed = lines;
            changed[line].insert(column, character);
            for (const QString& ending : {QString(), u"\n\nThanks, Ann"_s}) {
                const QString pasted = Mail(changed, {"", width, QString(), u"\n"_s}, ending);
                SCOPED_TRACE(pasted.toStdString());
                check(pasted);
            }
        }
    }
}

// Ann's results with up to 63 letters more, wrapped at a width from the one given to 100, whose
// last line matches the pattern: the first count found, each text with its width and lines.
struct Wrapped
{
    QString text;
    qsizetype width;
    QStringList lines;
};

QList<Wrapped> WithLastLineMatching(const QString& pattern, qsizetype fromWidth, qsizetype count)
{
    const QRegularExpression lastLine(pattern);
    QList<Wrapped> found;
    for (qsizetype extra = 0; extra < 64 && found.size() < count; ++extra) {
        const QString text = kAnn + u"\n"_s + u"Mitochondria"_s.repeated(6).left(extra);
        const QString digits = Results(text);
        for (qsizetype width = fromWidth; width <= 100 && found.size() < count; ++width) {
            QStringList lines = Lines(digits, width);
            if (lastLine.match(lines.last()).hasMatch())
                found.append({text, width, std::move(lines)});
        }
    }
    return found;
}

} // namespace

// One character typed or copied inside a digit line of a whole result pasted alone is read past,
// as the cipher reads past every character that is not one of its digits: wherever it stands (a
// colon between digits that no clock shows too), the result shows exactly, or at most asks once
// and then shows its text.
TEST_F(ResultsDecipherTest, OneCharacterInsideADigitLineLeavesAWholeResultReadable)
{
    const QString strays[] = {u"."_s, u","_s, u":"_s, u"/"_s, u"*"_s, u"="_s, u"_"_s, u"~"_s, u"x"_s, u"´"_s,
                              u"\u2013"_s, u"\u2014"_s, u"\u2012"_s, u"\u2212"_s, u"«"_s, u"»"_s, u"‹"_s, u"›"_s,
                              u"\u2009"_s, u"\u061C"_s, u"\u034F"_s};
    for (const QString& stray : strays) {
        ForEachWithACharacterInADigitLine(stray, [](const QString& pasted) {
            const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
            EXPECT_EQ(outcome.text, kAnn);
            if (!outcome.askCorrupted) {
                EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Hidden);
            }
        });
    }
    const QString digits = Results(kAnn);
    // A colon between digits 0 to 9 at a line's start that no clock shows ("36:13F8…").
    const QRegularExpression noClock(u"^(2[4-9]|[3-9][0-9])[0-5][0-9](?![0-9])"_s);
    for (qsizetype width = 40; width <= 100; ++width) {
        QStringList lines = Lines(digits, width);
        const auto at = std::find_if(lines.begin() + 1, lines.end(), [&noClock](const QString& line) {
            return noClock.match(line).hasMatch();
        });
        if (at == lines.end())
            continue;
        at->insert(2, u':');
        const QString pasted = Mail(lines, {"", width, QString(), u"\n"_s}, u"\n\nThanks, Ann"_s);
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
    }
    // A colon inside a short last line of digits 0 to 9 that a clock could show ("4:42"): the result is
    // whole only with its digits, blank lines between the lines or not.
    const QList<Wrapped> clocks = WithLastLineMatching(u"^([0-9]|1[0-9]|2[0-3])[0-5][0-9]$"_s, 56, 2);
    ASSERT_EQ(clocks.size(), 2);
    for (Wrapped wrapped : clocks) {
        wrapped.lines.last().insert(wrapped.lines.last().size() - 2, u':');
        for (const QString& lineEnd : {u"\n"_s, u"\n\n"_s}) {
            const QString pasted = Mail(wrapped.lines, {"", wrapped.width, QString(), lineEnd}, u"\n\nThanks, Ann"_s);
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), wrapped.text, QString());
        }
    }
}

// A stray letter among the last line's digits with a word glued on after them, or set apart by a
// comma: the letter is read past and the word left out, a word whose first letters are A to F too.
TEST_F(ResultsDecipherTest, AStrayLetterOnTheLastLineIsReadPastWithAWordGluedOnAfterIt)
{
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
        for (const QString& stray : {u"x"_s, u"G"_s}) {
            for (const QString& word : {u"Tom"_s, u", Tom"_s, u"!"_s, u"Regards"_s, u"Best"_s, u"Best, Ann"_s}) {
                QStringList lines = Lines(Results(kAnn), width);
                lines.last().insert(lines.last().size() / 2, stray);
                const QString pasted = Mail(lines, {"", width, QString(), u"\n"_s}, word + u"\n\nThanks"_s);
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), kAnn, QString());
            }
        }
    }
}

// A stray lower-case letter after a short last line of letters A to F ("FBBx"), a line of words
// right under it that starts with a capital: the letter begins no word that goes on below, so the
// line is the result's digits and the result shows exactly.
TEST_F(ResultsDecipherTest, AStrayLetterAfterALastLineOfHexLettersIsNoWordGoingOnUnderIt)
{
    const QList<Wrapped> found = WithLastLineMatching(u"^[A-F]{1,4}$"_s, 40, 3);
    ASSERT_EQ(found.size(), 3);
    for (const Wrapped& wrapped : found) {
        for (const QString& stray : {u"x"_s, u"\u00E9"_s}) {
            for (const QString& words : {u"Thanks"_s, u"Thanks, Ann"_s, u"Regards"_s, u"Best"_s}) {
                QStringList changed = wrapped.lines;
                changed.last() += stray;
                const QString pasted = Mail(changed, {"", wrapped.width, QString(), u"\n"_s}, u"\n"_s + words + u"\n"_s);
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), wrapped.text, QString());
            }
        }
    }
}

// One character as the teacher sees it inside a digit line of a whole result is read past as one:
// a character outside the Basic Multilingual Plane (two UTF-16 units), an emoji with its skin tone,
// a flag's pair of letters, a sequence that joiners make one picture of, a letter with its accent.
// The result shows exactly, pasted alone or between two others.
TEST_F(ResultsDecipherTest, OneCharacterAsTheTeacherSeesItInsideADigitLineIsReadPast)
{
    const QString characters[] = {u"😀"_s, u"👍"_s, u"🇩🇪"_s, u"👍🏽"_s, u"𝄞"_s, u"𠂟"_s, u"👩‍💻"_s, u"👨‍👩‍👧"_s,
                                  u"☺"_s, u"❤️"_s, u"é"_s, u"e\u0301"_s, u"—"_s, u"日"_s};
    const QString ben = Mail(Results(kBen), {"", 76, QString(), u"\n"_s});
    for (const QString& character : characters) {
        ForEachWithACharacterInADigitLine(character, [&ben](const QString& alone) {
            ExpectShown(ResultsDecipher::Decrypt(alone, kPassword), kAnn, QString());
            const QString several = ben + u"\n\nBen\n\n"_s + alone + u"\n\nBen: "_s + Results(kBen) + u"\n"_s;
            ExpectShown(ResultsDecipher::Decrypt(several, kPassword), Headed({kBen, kAnn, kBen}), QString());
        });
    }
}

// One character that a reply's re-wrap broke off onto a line of its own, or that a gap or a quote
// mark sets apart from the digits beside it, is read past as one right between two digits is; nor
// do the digits around a colon make a time where digits are glued on after it. The result shows
// exactly.
TEST_F(ResultsDecipherTest, AStrayCharacterSetApartFromTheDigitsIsReadPast)
{
    // Three digits 0 to 9 and a letter in a line under the first, at its start or inside it: a colon
    // after the first of them reads as a time ("0:03C"), but for the letter glued on after them.
    const auto threeDecimals = [](const QStringList& lines, bool atStart) {
        const auto decimal = [](QChar c) { return c >= u'0' && c <= u'9'; };
        for (qsizetype line = 1; line + 1 < lines.size(); ++line) {
            for (qsizetype at = atStart ? 0 : 2; at < (atStart ? 1 : lines[line].size() - 3); ++at) {
                if (decimal(lines[line][at]) && decimal(lines[line][at + 1]) && decimal(lines[line][at + 2])
                    && !decimal(lines[line][at + 3]))
                    return std::pair(line, at);
            }
        }
        return std::pair(qsizetype(-1), qsizetype(0));
    };
    // A width at which a line begins so.
    QStringList lines;
    for (qsizetype width = 60; width <= 90 && threeDecimals(lines, true).first < 0; ++width)
        lines = Lines(Results(kAnn), width);
    ASSERT_GT(lines.size(), 4);
    const auto [startLine, startAt] = threeDecimals(lines, true);
    const auto [insideLine, insideAt] = threeDecimals(lines, false);
    ASSERT_GT(startLine, 0);
    ASSERT_GT(insideLine, 0);
    const auto changed = [&](qsizetype line, qsizetype column, const QString& stray) {
        QStringList edited = lines;
        edited[line].insert(column, stray);
        return edited;
    };
    const auto withLine = [&](qsizetype line, const QString& alone) {
        QStringList edited = lines;
        edited.insert(line, alone);
        return edited;
    };
    // The line's last digit broken off onto a line of its own with a letter beside it ("x2", "Cx").
    const auto brokenOff = [](const QStringList& from, qsizetype line, const QString& withLetter) {
        QStringList edited = from;
        edited[line].chop(1);
        edited.insert(line + 1, withLetter.arg(from[line].back()));
        return edited;
    };
    // Lines of a width at which a line inside the block ends in a letter A to F.
    QStringList hexLetterLines;
    qsizetype hexLetterEnd = -1;
    for (qsizetype width = 60; width <= 90 && hexLetterEnd < 0; ++width) {
        hexLetterLines = Lines(Results(kAnn), width);
        for (qsizetype line = 1; line + 1 < hexLetterLines.size() && hexLetterEnd < 0; ++line)
            hexLetterEnd = hexLetterLines[line].back() >= u'A' ? line : -1;
    }
    ASSERT_GT(hexLetterEnd, 0);
    // And one at which a line inside the block begins with one.
    QStringList hexLetterStartLines;
    qsizetype hexLetterStart = -1;
    for (qsizetype width = 60; width <= 90 && hexLetterStart < 0; ++width) {
        hexLetterStartLines = Lines(Results(kAnn), width);
        for (qsizetype line = 1; line + 1 < hexLetterStartLines.size() && hexLetterStart < 0; ++line)
            hexLetterStart = hexLetterStartLines[line].front() >= u'A' ? line : -1;
    }
    ASSERT_GT(hexLetterStart, 0);
    hexLetterStartLines[hexLetterStart].insert(1, u'x');
    // A blank before a letter A to F inside a line and an x after it, digits glued on after the x
    // ("…9 FxD1…"): no word's end.
    QStringList blankHexLetterX = lines;
    for (qsizetype at = 2; at + 2 < blankHexLetterX[3].size(); ++at) {
        if (blankHexLetterX[3][at] >= u'A' && blankHexLetterX[3][at - 1] <= u'9') {
            blankHexLetterX[3].insert(at + 1, u'x').insert(at, u' ');
            break;
        }
    }
    ASSERT_NE(blankHexLetterX, lines);
    QStringList quotedTime = changed(insideLine, insideAt + 1, u":"_s);
    quotedTime[insideLine].insert(insideAt, u"\u201C"_s);
    QStringList softHyphenTime = changed(startLine, startAt + 3, u"\u00AD"_s);
    softHyphenTime[startLine].insert(startAt + 1, u":"_s);
    // A line that begins with four digits 0 to 9 that no hour and minute can be ("84:54 "), at a
    // width of its own.
    QStringList noTime;
    for (qsizetype width = 60; width <= 100 && noTime.isEmpty(); ++width) {
        const QStringList atWidth = Lines(Results(kAnn), width);
        for (qsizetype line = 1; line + 1 < atWidth.size() && noTime.isEmpty(); ++line) {
            const QString first = atWidth[line].left(4);
            if (first.contains(QRegularExpression(u"^[0-9]{4}$"_s)) && (first.left(2).toInt() > 24 || first.mid(2).toInt() > 59)) {
                noTime = atWidth;
                noTime[line].insert(4, u' ').insert(2, u':');
            }
        }
    }
    ASSERT_FALSE(noTime.isEmpty());
    // A line that begins with four digits 0 to 9 that an hour and a minute can be, a colon among
    // them and a quotation mark after them, digits glued on after it ("11:32"CFCB…).
    QStringList quotedAfterTime;
    for (qsizetype width = 60; width <= 120 && quotedAfterTime.isEmpty(); ++width) {
        const QStringList atWidth = Lines(Results(kAnn), width);
        for (qsizetype line = 1; line + 1 < atWidth.size() && quotedAfterTime.isEmpty(); ++line) {
            const QString first = atWidth[line].left(4);
            if (first.contains(QRegularExpression(u"^[0-9]{4}$"_s)) && first.left(2).toInt() < 24 && first.mid(2).toInt() < 60) {
                quotedAfterTime = atWidth;
                quotedAfterTime[line].insert(4, u'"').insert(2, u':');
            }
        }
    }
    ASSERT_FALSE(quotedAfterTime.isEmpty());
    const Layout plain{"", 0, QString(), u"\n"_s};
    const Layout quoted{"", 0, u"> > "_s, u"\n"_s};
    const Layout bulletsAndSoftBreaks{"", 0, u"\u2022 "_s, u"\n"_s, true};
    const Layout quotedSoftBreaks{"", 0, u"> > "_s, u"\n"_s, true};
    struct Case
    {
        std::string name;
        QStringList lines;
        Layout layout;
    };
    const std::vector<Case> cases = {
        {"a comma alone on a line", withLine(3, u","_s), plain},
        {"a dash alone on a quoted line", withLine(3, u"\u2013"_s), quoted},
        {"an x alone on a quoted line", withLine(3, u"x"_s), quoted},
        {"an x and a joiner alone on a line", withLine(lines.size() - 1, u"x\u200D"_s), plain},
        {"an accent and a byte-order mark alone on a line", withLine(2, u"\u00B4\uFEFF "_s), quoted},
        {"a comma after a blank at a line's end", changed(3, lines[3].size(), u" ,"_s), plain},
        {"a guillemet before a quotation mark at a line's start", changed(lines.size() - 1, 0, u"\u2039\""_s), quoted},
        {"a colon after a line's first digit", changed(startLine, startAt + 1, u":"_s), plain},
        {"a colon after a quotation mark and a digit", quotedTime, plain},
        {"a colon after a line's first digit, a soft hyphen after the next two", softHyphenTime, plain},
        {"a colon between digits that no hour and minute can be", noTime, plain},
        {"a colon among digits a clock could show, digits after a quotation mark after them", quotedAfterTime, plain},
        {"an x before a line's last digit broken off", brokenOff(lines, 3, u"x%1"_s), plain},
        {"an x after a line's last digit broken off", brokenOff(lines, 3, u"%1x"_s), quoted},
        {"an x after a letter A to F broken off", brokenOff(hexLetterLines, hexLetterEnd, u"%1x"_s), plain},
        {"an x before the last line's last digit broken off", brokenOff(lines, lines.size() - 1, u"x%1"_s), plain},
        // A letter with one digit beside it and what may stand between digits on its other side.
        {"an x between a quotation mark and a blank inside a line", changed(3, 20, u"\u201Cx "_s), quoted},
        {"an x between a joiner and a line's last digit", changed(3, lines[3].size() - 1, u"\u200Dx"_s), plain},
        {"an x and a soft hyphen at a line's start", changed(3, 0, u"x\u00AD"_s), plain},
        {"an x at a soft-broken line's start after its bullet", changed(3, 0, u"x"_s), bulletsAndSoftBreaks},
        {"an x after a letter A to F that begins a soft-broken quoted line", hexLetterStartLines, quotedSoftBreaks},
        {"an x and a blank at the last line's start", changed(lines.size() - 1, 0, u"x "_s), quoted},
        {"an x after a no-break space at a line's end", changed(3, lines[3].size(), u"\u00A0x"_s), plain},
        {"an x after a blank and a letter A to F, digits glued on after it", blankHexLetterX, plain},
        {"an x and a blank before a line's digits", changed(3, 0, u"x "_s), quoted},
        {"an x and a blank before the last line's digits", changed(lines.size() - 1, 0, u"x "_s), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& ending : {QString(), u"\n\nThanks, Ann"_s})
            ExpectAnnShownExactly(Mail(c.lines, c.layout, ending));
    }
}

// A stray colon among a line's last digits with a character that shows nothing before them
// ("…9AD0\u200B2:06") makes no time: the digits before that character are glued on, the hour's
// group is theirs. The result shows exactly, alone or among others, the line inside the block or
// its last.
TEST_F(ResultsDecipherTest, AStrayColonAfterACharacterThatShowsNothingMakesNoTime)
{
    // A result whose digits end so, and lines of widths at which a line inside it, or the last,
    // ends in digits a clock shows.
    const QRegularExpression clock(u"[0-9]{2}[0-5][0-9]$"_s);
    QString text, digits;
    for (qsizetype n = 0; !clock.match(digits).hasMatch(); ++n) {
        text = kAnn + u"\nCode: "_s + QString::number(n);
        digits = Results(text);
    }
    std::vector<std::pair<QStringList, qsizetype>> found;
    qsizetype inside = 0, last = 0;
    for (qsizetype width = 40; width <= 120; ++width) {
        const QStringList lines = Lines(digits, width);
        for (qsizetype line = 1; line < lines.size(); ++line) {
            qsizetype& count = line + 1 < lines.size() ? inside : last;
            if (count < 3 && clock.match(lines[line]).hasMatch()) {
                ++count;
                found.emplace_back(lines, line);
            }
        }
    }
    ASSERT_EQ(found.size(), 6u);
    const QString ben = Results(kBen);
    for (const QString& invisible : {u"\u200B"_s, u"\u2060"_s, u"\u00AD"_s, u"\uFEFF"_s, u"\u200E"_s}) {
        for (auto [lines, line] : found) {
            lines[line].insert(lines[line].size() - 2, u':').insert(lines[line].size() - 4, invisible);
            const QString alone = Mail(lines, {"", lines[1].size(), QString(), u"\n"_s}, u"\n\nThanks, Ann"_s);
            SCOPED_TRACE(alone.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(alone, kPassword), text, QString());
            const QString several = ben + u"\n\n"_s + alone + u"\n\n"_s + ben;
            ExpectShown(ResultsDecipher::Decrypt(several, kPassword), Headed({kBen, text, kBen}), QString());
        }
    }
}

// A stray colon in a last line of three or four digits 0 to 9 that makes it read as a time ("2:10"):
// the result is whole only with its digits, which are the result's, under the lines or after a
// blank line, a damaged start glued on after a blank or not.
TEST_F(ResultsDecipherTest, ALastLineAStrayColonMakesATimeIsTheResults)
{
    const QRegularExpression clock(u"^([0-9][0-5][0-9]|(0[0-9]|1[0-9]|2[0-3])[0-5][0-9])$"_s);
    QString text;
    QStringList lines;
    for (qsizetype n = 0; lines.isEmpty() && n < 5000; ++n) {
        text = kAnn + u"\nCode: "_s + QString::number(n);
        const QString digits = Results(text);
        for (qsizetype width = 40; width <= 120 && lines.isEmpty(); ++width) {
            if (clock.match(Lines(digits, width).last()).hasMatch())
                lines = Lines(digits, width);
        }
    }
    ASSERT_FALSE(lines.isEmpty());
    lines.last().insert(lines.last().size() - 2, u':');
    const QString damaged = u"58324I57"_s + Results(kBen).mid(8);
    for (const QString& between : {u"\n"_s, u"\n\n"_s}) {
        const QString pasted = u"Hello,\n"_s + lines.join(between);
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n\nThanks"_s, kPassword), text, QString());
        for (const QString& glue : {u" "_s, u"\n"_s}) {
            ExpectShown(ResultsDecipher::Decrypt(pasted + glue + damaged + u"\n\nThanks"_s, kPassword),
                        Headed({text, kStartUnreadMark}),
                        u"The start of result #2 could not be read"_s);
        }
    }
}

// A stray colon among the digits of a line that goes on, where they read as a clock: in the rest
// of a line a reply's re-wrap broke off ("1:29", "09:44"), lines of the result under it and its
// digits before it making no whole blocks; or before a soft break, after a stray blank or quote
// mark ("…974`0:44=" over the line's rest). No time was typed there: the result shows exactly,
// alone or among others.
TEST_F(ResultsDecipherTest, AStrayColonAmongTheDigitsOfALineThatGoesOnMakesNoTime)
{
    struct Case
    {
        std::string name;
        QString text, pasted;
    };
    std::vector<Case> cases;
    const auto found = [&cases](const std::string& name) {
        return std::any_of(cases.cbegin(), cases.cend(), [&name](const Case& c) { return c.name.starts_with(name); });
    };
    const QRegularExpression clock(u"^([0-9]?[0-9])([0-5][0-9])$"_s);
    for (qsizetype n = 0; cases.size() < 5 && n < 200; ++n) {
        const QString text = kAnn + u"\nCode: "_s + QString::number(n);
        const QString digits = Results(text);
        for (qsizetype width = 60; width <= 80; ++width) {
            const QStringList lines = Lines(digits, width);
            for (qsizetype line = 1; line + 1 < lines.size(); ++line) {
                // Re-wrapped so that each line's last three or four digits go on a line of their
                // own, the last line left whole, narrower.
                const bool lastFull = line + 2 == lines.size();
                const std::string name = line == 1 ? "the second line's rest" : lastFull ? "the last full line's rest" : "a middle line's rest";
                for (const qsizetype rest : {3, 4}) {
                    const QRegularExpressionMatch time = clock.match(lines[line].right(rest));
                    // The digits after the start up to the rest, and with it.
                    const qsizetype before = (line + 1) * width - rest - 8;
                    if (!time.hasMatch() || time.captured(1).toInt() > 23 || found(name) || SafeTextReader::IsWhole(before)
                        || SafeTextReader::IsWhole(before + rest) || lines.last().size() >= width - rest)
                        continue;
                    QStringList marked = lines;
                    marked[line].insert(width - 2, u':');
                    cases.push_back({name + ", " + std::to_string(rest) + " digits", text,
                                     Rewrapped(marked, width - rest) + u"> \n> Thanks, Ann\n"_s});
                }
                for (const QString& stray : {u" "_s, u"`"_s}) {
                    const std::string softBreak = "before a soft break, after '" + stray.toStdString() + "'";
                    if (!clock.match(lines[line].right(3)).hasMatch() || found(softBreak))
                        continue;
                    QStringList marked = lines;
                    marked[line].insert(width - 2, u':').insert(width - 3, stray);
                    cases.push_back({softBreak, text, Mail(marked, {"", width, QString(), u"\n"_s, true}, u"\n\nThanks, Ann"_s)});
                }
            }
        }
    }
    ASSERT_EQ(cases.size(), 5u);
    const QString ben = Results(kBen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "\n" + c.pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(c.pasted, kPassword), c.text, QString());
        ExpectShown(ResultsDecipher::Decrypt(ben + u"\n\n"_s + c.pasted + u"\n\n"_s + ben, kPassword),
                    Headed({kBen, c.text, kBen}), QString());
    }
}

// A result whose start is damaged, glued on the last line of a whole result (with nothing between
// them, a blank, a no-break space, a tab or " -- "), or broken there by a line end, or by two or
// three as a re-wrapped reply breaks it, quoted or not, a blank line between the parts or not, or
// beside the result's last digit or two that a re-wrap left alone with the glue (a stray letter
// before it too), or with a stray character inside the last line too, or a stray mark of the start
// broken off onto a line of its own, gets a heading of its own: the whole one shows, the damaged
// one is told of.
TEST_F(ResultsDecipherTest, ADamagedStartGluedOnAResultsLastLineIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString& startUnread = kStartUnreadMark;
    const QString damagedStarts[] = {u"5832x4257"_s, u"583.24257"_s, u"58,324257"_s, u"5832425o7"_s,
                                     u"58324Z57"_s,  u"S8324257"_s,  u"5832425l"_s,  u"5I324257"_s};
    for (const QString& glue : {QString(), u" "_s, u"\u00A0"_s, u"\t"_s, u" -- "_s}) {
        for (const QString& start : damagedStarts) {
            const QString damaged = start + ben.mid(8);
            for (const qsizetype width : {qsizetype(0), qsizetype(76)}) {
                const QString annLines = Lines(ann, 76).join(u'\n');
                const QString quoted = u"| >"_s + Lines(ann, 76).join(u"\n| >"_s);
                // The last digit or two broken off onto a line with the glue, the start under it or
                // beginning there; whole on the line; one, two or three line ends inside the start
                // after the glue; quoted, a line of what shows nothing between the parts or not.
                QStringList layouts = {
                    annLines.chopped(1) + u'\n' + annLines.back() + glue + u'\n' + Lines(damaged, width).join(u'\n'),
                    annLines.chopped(2) + u'\n' + annLines.right(2) + glue + damaged.left(2) + u'\n'
                        + Lines(damaged.mid(2), width).join(u'\n'),
                    annLines + glue + Lines(damaged, width).join(u'\n'),
                    annLines + glue + damaged.left(2) + u'\n' + Lines(damaged.mid(2), width).join(u'\n'),
                    annLines + glue + damaged.left(4) + u'\n' + damaged.mid(4, 2) + u'\n'
                        + Lines(damaged.mid(6), width).join(u'\n'),
                    annLines + glue + damaged.left(2) + u'\n' + damaged.mid(2, 2) + u'\n' + damaged.mid(4, 1) + u'\n'
                        + Lines(damaged.mid(5), width).join(u'\n'),
                    quoted + glue + damaged.left(3) + u"\n| >"_s + damaged.mid(3, 2) + u"\n| >"_s
                        + Lines(damaged.mid(5), width).join(u"\n| >"_s),
                    // A line of what shows nothing that the re-wrap left between the parts.
                    quoted + glue + damaged.left(1) + u"\n| >\u202C\n| >"_s + damaged.mid(1, 4) + u"\n| >"_s
                        + Lines(damaged.mid(5), width).join(u"\n| >"_s)};
                // A stray character inside the last line too: the start's (hex letters between them)
                // or another.
                const qsizetype inLastLine = annLines.lastIndexOf(u'\n') + 3;
                const QChar stray = start.at(start.indexOf(QRegularExpression(u"[^0-9]"_s)));
                layouts.append(QString(annLines).insert(inLastLine, stray) + glue + Lines(damaged, width).join(u'\n'));
                if (!start.contains(u'x')) {
                    layouts.append(QString(annLines).insert(inLastLine, u'x') + glue
                                   + Lines(damaged, width).join(u'\n'));
                    // After the line's first digit, what shows nothing between it and the next.
                    layouts.append(QString(annLines).insert(annLines.lastIndexOf(u'\n') + 2, u"x\u200B"_s) + glue
                                   + Lines(damaged, width).join(u'\n'));
                }
                // An x before the last digit, digits 0 to 9 between it and the start's stray; an x
                // inside the last line, a line end right after the start's stray.
                layouts.append(annLines.chopped(1) + u'x' + annLines.back() + glue + Lines(damaged, width).join(u'\n'));
                const qsizetype strayAt = start.indexOf(stray);
                layouts.append(QString(annLines).insert(inLastLine, u'x') + glue + damaged.left(strayAt + 1) + u'\n'
                               + Lines(damaged.mid(strayAt + 1), width).join(u'\n'));
                // The last digit broken off with a stray letter before it, the start's first four
                // digits after the glue, its damage on the lines under them.
                if (start.left(4).toUInt())
                    layouts.append(annLines.chopped(1) + u"\nx"_s + annLines.back() + glue + damaged.left(4) + u'\n'
                                   + Lines(damaged.mid(4), width).join(u'\n'));
                // The last digit broken off onto a line of its own with a stray colon after it, the
                // start glued on: its first digits after the colon make no time ("0:58Z242").
                layouts.append(annLines.chopped(1) + u'\n' + annLines.back() + u':' + glue + damaged.left(6) + u'\n'
                               + Lines(damaged.mid(6), width).join(u'\n'));
                // A stray mark in it that a re-wrap broke off onto a line of its own, or a line end
                // right after it with a stray letter inside the last line.
                if (const qsizetype mark = start.indexOf(QRegularExpression(u"[.,]"_s)); mark > 0) {
                    layouts.append(annLines + glue + damaged.left(mark) + u'\n' + start[mark] + u'\n'
                                   + Lines(damaged.mid(mark + 1), width).join(u'\n'));
                    layouts.append(QString(annLines).insert(inLastLine, u'x') + glue + damaged.left(mark + 1) + u'\n'
                                   + Lines(damaged.mid(mark + 1), width).join(u'\n'));
                }
                for (const QString& layout : layouts) {
                    const QString pasted = u"Hello,\n"_s + layout + u"\n\nThanks\n"_s;
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, startUnread}),
                                u"The start of result #2 could not be read"_s);
                }
            }
        }
    }
    // A cipher block of the whole one that looks like a damaged start does not hide the one glued on.
    QString lookalike = u"Student: Ann Lee\nScore: 9 of 10\nEssay: "_s;
    while ((TEAKeys().GetCheckMarker().size() + lookalike.toUtf8().size()) % 8 != 0)
        lookalike += u'.';
    lookalike += u"nkyjnaaa and more words here."_s;
    const QString lookalikeDigits = Results(lookalike);
    const auto* digitsAt = reinterpret_cast<const char16_t*>(lookalikeDigits.utf16());
    const auto* digitsEnd = digitsAt + lookalikeDigits.size();
    ASSERT_LT(DigitLines::ReadStart(digitsAt + 122, digitsEnd).keyLength, 0);
    ASSERT_NE(DigitLines::BeginsWithAStart(digitsAt + 122, digitsEnd), nullptr);
    for (const QString& start : damagedStarts) {
        const QString pasted = u"Hello,\n"_s + Lines(lookalikeDigits, 76).join(u'\n') + u" -- "_s + start + ben.mid(8)
                               + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({lookalike, startUnread}),
                    u"The start of result #2 could not be read"_s);
    }
    // Two equal cipher blocks end the result, alone on its last line but for a damaged start glued
    // on, which makes the line wider than the others: without them the result reads whole too, for
    // they cancel in the checksum.
    QString twice = u"Student: Ann Lee\nScore: 9 of 10\nEssay: "_s;
    QString twiceDigits;
    qsizetype width = 0;
    while (width == 0) {
        twice += u'.';
        if ((TEAKeys().GetCheckMarker().size() + twice.toUtf8().size()) % 8 != 0)
            continue;
        twiceDigits = Results(twice + u"abcdefghabcdefgh"_s);
        for (qsizetype w = 56; w <= 100 && width == 0; w += 2)
            width = (twiceDigits.size() - 32) % w == 0 && twiceDigits.size() > 3 * w ? w : 0;
    }
    twice += u"abcdefghabcdefgh"_s;
    ASSERT_EQ(twiceDigits.right(16), twiceDigits.right(32).left(16));
    const QString twiceLines = Lines(twiceDigits.chopped(32), width).join(u'\n') + u'\n' + twiceDigits.right(32);
    for (const QString& start : damagedStarts) {
        const QString pasted = u"Hello,\n"_s + twiceLines + start + Lines(ben.mid(8), width).join(u'\n') + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({twice, startUnread}),
                    u"The start of result #2 could not be read"_s);
    }
    // A last line of equal cipher blocks, which cancel in the checksum, made wider than the lines
    // above it by the start glued on after a blank: it is the whole one's last line all the same.
    const QString run = EndingOnABlock(QString(64, u'!'));
    const QString runDigits = Results(run);
    const qsizetype runWidth = WidthWithLastLineOfEqualBlocks(runDigits, 0);
    ASSERT_GT(runWidth, 0);
    for (const QString& start : damagedStarts) {
        const QString pasted = u"Hello,\n"_s + Lines(runDigits, runWidth).join(u'\n') + u" "_s + start + ben.mid(8)
                               + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({run, startUnread}),
                    u"The start of result #2 could not be read"_s);
    }
}

// A whole result, then a list number, a bullet or a short note, right under it or after a blank
// line, before the next result, whose start holds a stray character or a letter for a digit: the
// whole one shows, the other is named under its own heading. So in a numbered list whose first
// result is unnumbered, and before a whole start.
TEST_F(ResultsDecipherTest, ADamagedStartBehindAListNumberOrANoteIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString cem = u"Student: Cem Acar\nScore: 7 of 10\nThe Rhine flows into the North Sea."_s;
    const QString shortText = u"Name: Ann Lee\nScore: 9 of 10\n1. Mitochondria"_s;
    const QString notes[] = {u"2) "_s, u"2. "_s, u"(2) "_s, u"10. "_s, u"12 "_s, u"A) "_s, u"• "_s, u"94%"_s,
                             u"= 42"_s, u"0217/4825712"_s};
    const QString damagedStarts[] = {u"5832x4257"_s, u"583.24257"_s, u"S8324257"_s, u"5832425l"_s, u"58324Z57"_s};
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
        for (const QString& note : notes) {
            for (const QString& start : damagedStarts) {
                const QString damaged = Lines(start + ben.mid(8), width).join(u'\n');
                for (const QString& under : {u"\n"_s, u"\n\n"_s}) {
                    // On the start's line, or on a line of its own above it.
                    for (const QString& noteEnd : {QString(), u"\n"_s}) {
                        const QString pasted = u"Hello,\n"_s + Lines(ann, width).join(u'\n') + under + note + noteEnd
                                               + damaged + u"\n\nThanks\n"_s;
                        SCOPED_TRACE(pasted.toStdString());
                        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, kStartUnreadMark}),
                                    u"The start of result #2 could not be read"_s);
                    }
                }
            }
            // On a line of its own above a whole start, it goes with that start, under a short result
            // too; but digits alone, which may be what is left of a last line cut short.
            for (const QString& lead : {QString(), u"Dear teacher, "_s}) {
                for (const QString& text : {kAnn, shortText}) {
                    if (note.trimmed().toUInt() > 0)
                        continue;
                    const QString pasted = lead + Lines(Results(text), width).join(u'\n') + u"\n\n"_s + note.trimmed()
                                           + u'\n' + Lines(ben, width).join(u'\n') + u'\n';
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({text, kBen}), QString());
                }
            }
            if (note.front().isDigit() && note.contains(u'2')) {
                const QString pasted = Lines(ann, width).join(u'\n') + u'\n' + note
                                       + Lines(u"5832x4257"_s + ben.mid(8), width).join(u'\n') + u'\n'
                                       + QString(note).replace(u'2', u'3') + Lines(Results(cem), width).join(u'\n')
                                       + u'\n';
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, kStartUnreadMark, cem}),
                            u"The start of result #2 could not be read"_s);
            }
        }
    }
}

// The next result's start with its first digit changed, glued on a whole result's last line or set
// apart from it, and its line broken right after that digit: the digit may be the whole one's last
// as well, but only as the start's does the whole one read whole. It shows; the other is named.
TEST_F(ResultsDecipherTest, AStartBrokenRightAfterItsChangedFirstDigitIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
        for (const QChar first : {u'6', u'B'}) {
            for (const QString& glue : {QString(), u" "_s, u"\n"_s, u"\n\n"_s}) {
                for (const QString& lineEnd : {u"\n"_s, u"\n\n"_s}) {
                    const QString pasted = u"Hello,\n"_s + Lines(ann, width).join(u'\n') + glue + first + lineEnd
                                           + Lines(ben.mid(1), width).join(u'\n') + u"\n\nThanks\n"_s;
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, kStartUnreadMark}),
                                u"The start of result #2 could not be read"_s);
                }
            }
        }
    }
}

// A line signed right under a result's narrower last line, a damaged start under it: as wide
// together as a line of the result with its last, they are no line of it that a reply broke in two.
TEST_F(ResultsDecipherTest, ANextResultsDamagedStartIsNoPartOfABrokenLine)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QStringList annLines = Lines(ann, 76);
    const QString damaged = u"5832:4257"_s + ben.mid(8);
    const qsizetype first = 76 + annLines.back().size() - 16;
    for (const qsizetype off : {-1, 0, 1}) {
        const QString pasted = u"Hello,\n"_s + annLines.join(u'\n') + u"\n4E69BA2F7C60D38C\n"_s
                               + damaged.left(first + off) + u'\n' + Lines(damaged.mid(first + off), 76).join(u'\n')
                               + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword),
                    Headed({kAnn, kStartUnreadMark}),
                    u"The start of result #2 could not be read"_s);
    }
}

// A stray character before a result's last digit and one alike inside a damaged start glued on
// after it, digits 0 to 9 between them: no number typed, the result is shown and the start gets
// its heading.
TEST_F(ResultsDecipherTest, ADamagedStartGluedAfterANumberTypedOnTheLastLineIsToldOf)
{
    const QString ben = Results(kBen);
    const QString& startUnread = kStartUnreadMark;
    const QString ann = Results(kAnn);
    qsizetype width = 70;
    while (!ann.back().isDigit() || ann.size() % width < 16)
        ++width;
    const QString annLines = Lines(ann, width).join(u'\n');
    for (const QString& start : {u"5832425.7"_s, u"583.24257"_s, u"58324,257"_s}) {
        const QChar mark = start.at(start.indexOf(QRegularExpression(u"[.,]"_s)));
        const QString pasted = u"Hello,\n"_s + annLines.chopped(1) + mark + annLines.back() + start + ben.mid(8)
                               + u"\n\nThanks\n"_s;
        SCOPED_TRACE(pasted.toStdString());
        const DecryptOutcome outcome = ResultsDecipher::Decrypt(pasted, kPassword);
        EXPECT_EQ(outcome.text, Headed({kAnn, startUnread}));
        EXPECT_EQ(outcome.error, u"The start of result #2 could not be read"_s);
    }
}

// A note before a damaged start under a whole result whose last line looks like something else: a
// number typed at its end, whose rest a re-wrap could have put on the next line ("3.5" over a start
// broken after its first digit, "O" for its "8", is no such rest), or a short word of the letters A to F after a blank
// line, a list letter ("A)") under it. The result shows; the next is named.
TEST_F(ResultsDecipherTest, ANoteBeforeADamagedStartUnderAnyLastLineIsToldOf)
{
    const QString damagedBen = u"5832x4257"_s + Results(kBen).mid(8);
    const QString ann = Results(kAnn);
    // Its last line narrower than the others.
    qsizetype width = 70;
    while (ann.size() % width < 16)
        ++width;
    const QString annLines = Lines(ann, width).join(u'\n');
    // A result whose last line, at some width, is a word of the letters A to F, its lines with blank
    // lines between them.
    QString hexText, hexLines;
    for (qsizetype n = 0; hexLines.isEmpty() && n < 400; ++n) {
        const QString text = kBen + u' ' + QString::number(n);
        const QStringList lines = Lines(Results(text), 40 + n % 60);
        if (lines.size() > 2 && lines.last().size() <= 4 && !lines.last().contains(QRegularExpression(u"[0-9]"_s))) {
            hexText = text;
            hexLines = lines.join(u"\n\n"_s);
        }
    }
    ASSERT_FALSE(hexLines.isEmpty());
    const std::pair<QString, QString> cases[] = {
        {u"Hello,\n"_s + annLines + u" 12 34 56\n3.5\nO324257"_s + damagedBen.mid(9), kAnn},
        {u"Hello,\n"_s + annLines + u" 555-0123\n3.5\nO324257"_s + damagedBen.mid(9), kAnn},
        {hexLines + u"\nA)\n"_s + damagedBen, hexText},
        {hexLines + u"\nA) "_s + damagedBen, hexText},
    };
    for (const auto& [pasted, text] : cases) {
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n\nThanks\n"_s, kPassword), Headed({text, kStartUnreadMark}),
                    u"The start of result #2 could not be read"_s);
    }
}

// A line of a result that begins as another result's start, whole blocks before it: the result's
// own digits where it holds read on through them.
TEST_F(ResultsDecipherTest, DigitsThatBeginAsAStartAtALinesStartAreTheResultsWhereItHolds)
{
    // The text whose digits hold such a start at a line's start, lines 95 wide.
    const QString answers = Numbered(70630);
    const QString digits = Results(answers);
    const QStringList lines = Lines(digits, 95);
    ASSERT_TRUE(SafeTextReader::IsWhole(6 * 95 - 8));
    const auto* sixth = reinterpret_cast<const char16_t*>(lines[6].utf16());
    ASSERT_NE(DigitLines::BeginsWithAStart(sixth, sixth + lines[6].size()), nullptr);
    const QString pasted = u"Hi,\n"_s + lines.join(u'\n') + u"\nThanks"_s;
    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), answers, QString());
    ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + Results(kBen), kPassword), Headed({answers, kBen}), QString());
}

// A symbol before a name at a line's start ("☺ Ann: " before the next result's start, a character
// that shows nothing after the symbol or not) is no stray among digits: the name's letters A to F
// are no digits, nor is the line the damaged result's above it. Both results are told of.
TEST_F(ResultsDecipherTest, ASymbolBeforeANameAtALinesStartIsNoStrayAmongDigits)
{
    const QString above = u"> > Anna: 58324257303631373231423431A4EDB69D0BFC04E176FC20319AC12959C703FC05A942065708A44E9B4AA670E1=\n"
                          u"> > 08A44E9B4AA670E108A44E9B4AA67OE1\n"
                          u"> > C097E93AAD66FB23\n"_s;
    const QString below = u" Ann: 58344257353637314233303438A4EDB69D0BFC04E11165D0AE74F2842AD1F4B81F7A53AC61603BC5220BBA4DDADEC2EAB"
                          u"84BDE2E5E52544F6\n"
                          u"71405A5C9A484548186F8B77CA484548186F8B77CA2C1703E598003448BD57175EAD472DB9727E404AAE5C9BC7A2FABDA88"
                          u"71362818A3FFB2A045A5D5\n"
                          u"-- \n7B\n"_s;
    for (const QString& symbol : {u"☺\u200B"_s, u"»\u2060"_s, u"👋"_s, u"🇩🇪"_s}) {
        const QString pasted = above + symbol + below;
        SCOPED_TRACE(pasted.toStdString());
        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kCorruptedMark, kStartUnreadMark}),
                    u"Results #1 and #2 could not be decrypted"_s);
    }
}

// A result whose start is damaged (a stray after a digit, a letter for a digit, a digit gone) and a
// whole one on the same unwrapped line, either first, with what people put between two pasted
// results: each is told of, the damaged one under its own heading.
TEST_F(ResultsDecipherTest, ADamagedStartSharingALineWithAWholeResultIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString damagedStarts[] = {u"5832x4257"_s, u"58324257"_s.insert(5, u'.'), u"58S24257"_s, u"5834257"_s,
                                     u"5832425"_s};
    for (const QString& separator : {QString(), u" "_s, u"; "_s, u" | "_s, u"\t"_s, u", "_s, u" / "_s}) {
        for (const QString& start : damagedStarts) {
            const QString damaged = start + ben.mid(8);
            const std::pair<QString, QStringList> cases[] = {
                {damaged + separator + ann, {kStartUnreadMark, kAnn}},
                {ann + separator + damaged, {kAnn, kStartUnreadMark}},
            };
            for (const auto& [line, shown] : cases) {
                const QString pasted = u"Hi,\n\n"_s + line + u"\n\nThanks\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                const qsizetype unread = shown.indexOf(kStartUnreadMark) + 1;
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed(shown),
                            u"The start of result #%1 could not be read"_s.arg(unread));
            }
        }
    }
}

// A list number, a list letter or a note glued after a whole result's last digits, the next
// result's damaged start behind it (a stray of any kind inside the start), a stray character inside
// the last line or a letter glued on after its digits, or neither: the whole one shows, the other
// is named.
TEST_F(ResultsDecipherTest, ADamagedStartBehindANoteGluedOnTheLastLineIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(kBen);
    const QString notes[] = {u"2) "_s, u"2. "_s, u"(2) "_s, u"10. "_s, u"94% "_s, u"= 42 "_s,
                             u"E. "_s, u"B) "_s, u"(B) "_s};
    const QString strays[] = {u"😀"_s, u"\u00B7"_s, u"\u00E9"_s, u"\u2013"_s, u"x"_s};
    // What stands in the last line, and how many of its digits after it.
    const std::pair<QString, qsizetype> inLastLines[] = {
        {QString(), 0}, {u"~"_s, 3}, {u"\U0002009F"_s, 3}, {u"x"_s, 0}, {u"\U0002009F"_s, 0}};
    for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
        QStringList annLines = Lines(ann, width);
        const QString wholeLast = annLines.last();
        for (const auto& [inLastLine, digitsAfter] : inLastLines) {
          annLines.last() = QString(wholeLast).insert(wholeLast.size() - digitsAfter, inLastLine);
          for (const QString& note : notes) {
            for (const QString& stray : strays) {
                for (const qsizetype at : {1, 5}) {
                    const QString damaged = u"58324257"_s.insert(at, stray) + ben.mid(8);
                    const QString pasted = u"Hi,\n"_s + annLines.join(u'\n') + u"  "_s + note
                                           + Lines(damaged, width).join(u'\n') + u"\n\nThanks\n"_s;
                    SCOPED_TRACE(pasted.toStdString());
                    ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, kStartUnreadMark}),
                                u"The start of result #2 could not be read"_s);
                }
            }
          }
        }
    }
}

// A date with a time, a time with a word after it or a phone number typed after a blank on a whole
// result's last line, as people write them (a direction control a mail closes the line with after
// it too): no digits of the result, which shows exactly, alone or among others.
TEST_F(ResultsDecipherTest, ADateTimeOrPhoneNumberOnTheLastLineIsNoDigitOfTheResult)
{
    const QString ben = Results(kBen);
    const QString typed[] = {u" 17.12.2026 09:41"_s, u" 16.12.2026 9:41"_s,   u" 12/17/2026 9:41 PM"_s,
                             u" 17/12/2026 09:41"_s, u" 17.12.26 09:41"_s,    u" 2026-12-17 09:41:07"_s,
                             u" 09:41 Uhr"_s,        u" 09:41Uhr"_s,          u" +1 (555) 123-4567"_s,
                             u" +33 1 23 45 67 89"_s, u"\t(02) 9876 5432"_s,   u" (0)30 1234567"_s,
                             u" +33 (0)1 23 45 67 89"_s, u"\t(02) 9876 5432\u202C"_s};
    for (const QString& text : {kAnn, QString(kBen + u" And more."_s)}) {
        const QString digits = Results(text);
        for (const qsizetype width : {qsizetype(0), qsizetype(64), qsizetype(76)}) {
            for (const QString& number : typed) {
                const QString pasted = u"Hi,\n"_s + Lines(digits, width).join(u'\n') + number + u"\n"_s;
                SCOPED_TRACE(pasted.toStdString());
                ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), text, QString());
                ExpectShown(ResultsDecipher::Decrypt(pasted + u"\n"_s + ben, kPassword), Headed({text, kBen}), QString());
            }
        }
    }
}

// A list number written "7 -" on a line of its own, or a note of letters A to F and digits alone on
// a line of its own ("BEA", "3B", "A1"), between a short result and the next, whose start is whole
// or damaged: the note goes with the next, the first shows, the next shows or is named.
TEST_F(ResultsDecipherTest, AListNumberOrAHexLookingNoteOnItsOwnLineBetweenResultsGoesWithTheNext)
{
    const QString ben = Results(kBen);
    const std::pair<QString, QString> nexts[] = {{ben, kBen},
                                                 {u"5832x4257"_s + ben.mid(8), kStartUnreadMark},
                                                 {u"58S24257"_s + ben.mid(8), kStartUnreadMark}};
    for (const qsizetype length : {0, 25}) {
        const QString text = u"Name: Ed\n1. "_s + u"photosynthesis in the leaves of plants"_s.left(length);
        for (const QString& note : {u"7 -"_s, u"7 \u2013"_s, u"BEA"_s, u"3B"_s, u"A1"_s, u"A"_s, u"C"_s, u"E1"_s}) {
            for (const auto& [next, shown] : nexts) {
                for (const qsizetype width : {qsizetype(0), qsizetype(64)}) {
                    for (const QString& gap : {u"\n"_s, u"\n\n"_s}) {
                        const QString pasted = u"Hi,\nAnn: "_s + Lines(Results(text), width).join(u'\n') + gap + note
                                               + u'\n' + Lines(next, width).join(u'\n') + u"\n"_s;
                        SCOPED_TRACE(pasted.toStdString());
                        ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({text, shown}),
                                    shown == kBen ? QString() : u"The start of result #2 could not be read"_s);
                    }
                }
            }
        }
    }
}

// A number signed after a blank line under a whole result, then the next result's start broken
// right after its first digit, that digit alone on a line, a stray inside the rest of the start:
// with the number, that digit makes whole blocks, but it is the start's. The next result's blanks
// make blocks that cancel in the checksum, so its digits read into the first would spoil it. The
// result shows, the next is named.
TEST_F(ResultsDecipherTest, AStartBrokenAfterItsFirstDigitUnderASignedNumberIsToldOf)
{
    const QString ann = Results(kAnn), ben = Results(u"Name: Ed\n1.                 \n2. Mitochondria"_s);
    for (const QString& rest : {u"832l257"_s, u"832x4257"_s, u"83.24257"_s}) {
        for (const QString& signedNumber : {u"005390424039871"_s, u"0053904240398"_s}) {
            const QString pasted = u"Hi,\n"_s + Lines(ann, 76).join(u'\n') + u"\n\n"_s + signedNumber + u"\n5\n"_s
                                   + Lines(rest + ben.mid(8), 67).join(u'\n') + u"\n\n-- \n3\n"_s;
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kAnn, kStartUnreadMark}),
                        u"The start of result #2 could not be read"_s);
        }
    }
}

// A damaged result, then on a line of its own a list number glued to the next result's start,
// damaged, and further along that line digits that look like another damaged start at a cipher
// block's boundary of the result above: the start behind the list number is the first one, and
// its result is named.
TEST_F(ResultsDecipherTest, ADamagedStartBehindAListNumberIsToldOfBeforeALookAlikeFurtherAlongItsLine)
{
    const QString ann = Changed(Results(kAnn), 60), ben = Results(kBen);
    ASSERT_TRUE(SafeTextReader::IsWhole(ann.size() - 8));
    for (const QString& start : {u"58344257"_s, u"5832425l"_s}) {
        for (const QString& note : {u"3."_s, u"3) "_s}) {
            // The list number's digit counts among the result's: 1 + 8 + 23 digits make two blocks.
            const QString next = note + start + ben.mid(8, 23) + u"58324457"_s + ben.mid(31, 64);
            const QString pasted = u"Hi,\n"_s + Lines(ann, 64).join(u'\n') + u'\n' + next + u"\n\nThanks\n"_s;
            SCOPED_TRACE(pasted.toStdString());
            ExpectShown(ResultsDecipher::Decrypt(pasted, kPassword), Headed({kCorruptedMark, kStartUnreadMark}),
                        u"Results #1 and #2 could not be decrypted"_s);
        }
    }
}
