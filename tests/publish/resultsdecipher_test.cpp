// What the results window makes of pasted results mails: the text it shows, its error line and
// whether it asks the corrupted-data question first.
#include "publish/resultsdecipher.h"

#include "markup/tea.h"
#include "markup/teakey.h"

#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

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

const QString kCorruptedMark = u"(The data of this result has been corrupted. Paste it alone to decrypt it anyway.)"_s;
const QString kOtherPasswordMark = u"(This result was sent with another password.)"_s;

class ResultsDecipherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogs(&mDialogs);
        TEA::SetMaxDecipherKeyLengthAllowed(2);
    }
    void TearDown() override
    {
        EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
        SetDialogs(nullptr);
    }

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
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
    enum Expect { Shows, Asks };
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
        for (const QString& ending : endings)
            add(std::string(layout.name) + " + " + ending.toStdString(), Mail(ann, layout, ending), Shows);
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
    const qsizetype width = WidthWithLastLineOfWholeBlocks(ann);
    ASSERT_GT(width, 0);
    for (const QString& ending : QStringList{QString(), u"\n"_s + zeros, u" Thanks"_s}) {
        add("last line of whole blocks", Mail(ann, {"", width, QString(), u"\n"_s}, ending), Shows);
    }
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
        if (c.expect == Asks) {
            EXPECT_TRUE(outcome.askCorrupted) << outcome.text.toStdString();
            continue;
        }
        EXPECT_FALSE(outcome.askCorrupted);
        EXPECT_EQ(outcome.text, c.shown);
        if (c.shown == kAnn) {
            EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Hidden);
        } else if (c.error.isEmpty()) {
            EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Unchanged);
        } else {
            EXPECT_EQ(outcome.errorLine, DecryptOutcome::ErrorLine::Shown);
            EXPECT_EQ(outcome.error, c.error);
        }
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
            anyDamaged = anyDamaged || damage != None;
            texts.append(text);
            damaged.append(damage != None);
            pasted += Mail(lines, layout, pick(endings)) + u"\n\n"_s;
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
