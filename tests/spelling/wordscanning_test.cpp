#include "spelling/dictionarycore.h"
#include "spelling/wordwalk.h"

#include "tests/spelling/qstringprinter.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>

using namespace DictionaryCore;
using namespace Qt::StringLiterals;

namespace {

QStringList AllWords(const QString& text)
{
    QStringList words;
    int pos = 1;
    for (;;) {
        const int before = pos;
        const QString word = GetNextWord(text, pos);
        if (word.isEmpty() || pos == before)
            break;
        words.append(word);
        EXPECT_EQ(text.mid(pos - word.size() - 1, word.size()), word) << "end position";
    }
    return words;
}

// A text and the words a walk over it finds.
struct WalkCase
{
    const char* name;
    QString text;
    QStringList words;
};

void ExpectWalks(std::initializer_list<WalkCase> cases)
{
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllWords(c.text), c.words);
    }
}

} // namespace

TEST(GetNextWord, WalksATextAndLeavesPosAfterEachWord)
{
    const QString text = QStringLiteral("The cat");
    int pos = 1;
    EXPECT_EQ(GetNextWord(text, pos), QStringLiteral("The"));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(GetNextWord(text, pos), QStringLiteral("cat"));
    EXPECT_EQ(pos, 8);
    EXPECT_EQ(GetNextWord(text, pos), QString());
    EXPECT_EQ(pos, 8);

    pos = 3;
    EXPECT_EQ(GetNextWord(QStringLiteral("hello world"), pos), QStringLiteral("hello"));
    EXPECT_EQ(pos, 6);

    pos = 40;
    EXPECT_EQ(GetNextWord(text, pos), QString());
    EXPECT_EQ(pos, 40);
    pos = -5;
    EXPECT_EQ(GetNextWord(text, pos), QStringLiteral("The"));
}

TEST(GetNextWord, CutsAtDigitsHyphensAndPunctuation)
{
    ExpectWalks({
        {"punctuation", u"It's well-known, 3rd time"_s, {u"It's"_s, u"well"_s, u"known"_s, u"rd"_s, u"time"_s}},
        {"straight quotes", u"say 'quoted' now"_s, {u"say"_s, u"'quoted'"_s, u"now"_s}},
        {"doubled and lone apostrophes", u"a''b ' c_d"_s, {u"a''b"_s, u"'"_s, u"c"_s, u"d"_s}},
        {"delimiters only", u" 12 -- _"_s, {}},
        {"empty", QString(), {}},
    });
}

// Outside ASCII, the Unicode word boundaries cut words: marks between letters stay inside a word,
// punctuation, symbols and ideographs stand apart.
TEST(GetNextWord, FindsWordsOutsideAsciiByTheUnicodeWordBoundaries)
{
    ExpectWalks({
        {"Catalan middle dot", u"col·lecció, paral·lela; intel·ligent il·lusió."_s,
         {u"col·lecció"_s, u"paral·lela"_s, u"intel·ligent"_s, u"il·lusió"_s}},
        {"middle dot not between letters", u"col· ·lecció"_s, {u"col"_s, u"lecció"_s}},
        {"Catalan and French apostrophes", u"l’home d'un «été»"_s, {u"l’home"_s, u"d'un"_s, u"été"_s}},
        {"Hebrew gershayim and geresh", u"צה״ל וגם ג׳ירפה"_s, {u"צה״ל"_s, u"וגם"_s, u"ג׳ירפה"_s}},
        {"Armenian apostrophe and emphasis mark", u"Երևան՚ի աշխարհ՛ ու"_s, {u"Երևան՚ի"_s, u"աշխարհ՛"_s, u"ու"_s}},
        {"Arabic question mark, comma, semicolon and full stop", u"مصر؟ نعم، لا؛ هنا۔"_s,
         {u"مصر"_s, u"نعم"_s, u"لا"_s, u"هنا"_s}},
        {"ideographs one by one, kana words whole", u"漢字テスト。日本"_s,
         {u"漢"_s, u"字"_s, u"テスト"_s, u"日"_s, u"本"_s}},
        {"Spanish and ellipsis", u"¿Qué? wait… done。"_s, {u"Qué"_s, u"wait"_s, u"done"_s}},
        {"curly apostrophe and accents", u"don’t naïve"_s, {u"don’t"_s, u"naïve"_s}},
        {"dashes and symbols stand apart", u"one—two a😀b"_s, {u"one"_s, u"two"_s, u"a"_s, u"b"_s}},
        {"apostrophes around a word outside ASCII", u"'été' naïve'"_s, {u"été"_s, u"naïve"_s}},
        {"outside the BMP", u"𝒜𝒷 c"_s, {u"𝒜𝒷"_s, u"c"_s}},
    });
}

// A space of any kind ends a word, the no-break spaces of French typography too; a soft hyphen or
// a joiner inside a word keeps it whole.
TEST(GetNextWord, SpacesOfEveryKindEndWordsAndJoinersKeepThemWhole)
{
    ExpectWalks({
        {"narrow no-break space before punctuation", u"Hello\u202F! Good day\u202F? Fine\u202F; vrai\u202F:"_s,
         {u"Hello"_s, u"Good"_s, u"day"_s, u"Fine"_s, u"vrai"_s}},
        {"narrow no-break spaces inside guillemets", u"«\u202Fmot\u202F» «\u00A0été\u00A0»"_s, {u"mot"_s, u"été"_s}},
        {"figure, ideographic, ogham and other spaces", u"ab\u2007cd\u3000漢\u1680ef\u2009gé\u205Fh\u00A0i"_s,
         {u"ab"_s, u"cd"_s, u"漢"_s, u"ef"_s, u"gé"_s, u"h"_s, u"i"_s}},
        {"soft hyphen and joiners inside a word", u"Silben\u00ADtrennung a\u2060b x\u200Dy für\u200Cwahr"_s,
         {u"Silben\u00ADtrennung"_s, u"a\u2060b"_s, u"x\u200Dy"_s, u"für\u200Cwahr"_s}},
    });
    EXPECT_TRUE(IsCharDelimiter(u"\u202F"));
    EXPECT_TRUE(IsCharDelimiter(u"\u2007"));
    EXPECT_FALSE(IsCharDelimiter(u"\u00AD"));
}

// Random texts of ASCII pieces and pieces of other scripts, marks, joiners and every space of
// category Zs, between spaces: the ASCII pieces are cut as runs of letters and apostrophes, the
// others at their spaces and then where the boundary finder cuts them into pieces holding a letter
// or a number. No word holds a space; a walk goes on from word to word and finds each word once,
// as a new walk from each word's end would; a pos anywhere yields the word holding it or the next.
TEST(GetNextWord, AgreesWithTheAsciiRulesAndTheBoundaryFinderOnRandomTexts)
{
    const QString ascii = u"abcXYZ'''-.,;:!?09_"_s;
    QStringList other = {
        u"é"_s,  u"ï"_s,  u"ж"_s,  u"λ"_s,  u"א"_s,  u"ל"_s,  u"ب"_s,  u"م"_s,  u"ա"_s,  u"ր"_s,
        u"漢"_s, u"テ"_s, u"ひ"_s, u"ก"_s,  u"١"_s,  u"²"_s,  u"·"_s,  u"״"_s,  u"׳"_s,  u"՚"_s,
        u"’"_s,  u"—"_s,  u"…"_s,  u"¿"_s,  u"。"_s, u"؟"_s,  u"،"_s,  u"؛"_s,  u"\u00A0"_s,
        u"\u0301"_s, u"\u200D"_s, u"😀"_s, u"𝒜"_s, u"\u00AD"_s, u"\u2060"_s, u"\u200C"_s,
    };
    QStringList spaces;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::category(c) == QChar::Separator_Space)
            spaces.append(QString(QChar(c)));
    }
    ASSERT_TRUE(spaces.contains(u"\u202F"_s) && spaces.contains(u"\u2007"_s) && spaces.contains(u"\u3000"_s));
    other += spaces;
    static const QRegularExpression asciiWord(u"[A-Za-z']+"_s);
    static const QRegularExpression spaceRun(u"\\p{Zs}+"_s);
    for (quint32 seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator random(seed);
        QString text;
        QList<std::pair<qsizetype, qsizetype>> expected; // 0-based start and end of each word
        for (int piece = random.bounded(1, 8); piece > 0; --piece) {
            const qsizetype start = text.size();
            const bool isAscii = random.bounded(2) == 0;
            QString chunk;
            for (int length = random.bounded(1, 10); length > 0; --length)
                chunk += isAscii ? QString(ascii.at(random.bounded(int(ascii.size())))) : other.at(random.bounded(int(other.size())));
            if (isAscii) {
                for (auto it = asciiWord.globalMatch(chunk); it.hasNext();) {
                    const QRegularExpressionMatch match = it.next();
                    expected.append({start + match.capturedStart(), start + match.capturedEnd()});
                }
            } else {
                qsizetype partStart = 0;
                for (const QString& part : chunk.split(spaceRun)) {
                    partStart = chunk.indexOf(part, partStart);
                    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, part);
                    qsizetype from = 0;
                    for (qsizetype to = finder.toNextBoundary(); to > 0; from = to, to = finder.toNextBoundary()) {
                        const QList<uint> codePoints = part.mid(from, to - from).toUcs4();
                        if (std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint c) { return QChar::isLetterOrNumber(c); }))
                            expected.append({start + partStart + from, start + partStart + to});
                    }
                    partStart += part.size();
                }
            }
            text += chunk + u' ';
        }

        QStringList words;
        for (const auto& [start, end] : expected)
            words.append(text.mid(start, end - start));
        ASSERT_EQ(AllWords(text), words) << text.toStdString();
        QStringList walked;
        WordScanner scanner;
        for (int pos = 1;;) {
            const QString word = scanner.GetNextWord(text, pos);
            if (word.isEmpty())
                break;
            EXPECT_FALSE(word.contains(spaceRun)) << word.toStdString();
            walked.append(word);
        }
        EXPECT_EQ(walked, words);
        for (int pos = 1; pos <= text.size(); ++pos) {
            const auto holding = std::find_if(expected.cbegin(), expected.cend(),
                                              [pos](const auto& word) { return word.second >= pos; });
            int moved = pos;
            const QString found = GetNextWord(text, moved);
            if (holding == expected.cend()) {
                EXPECT_TRUE(found.isEmpty()) << "pos " << pos;
            } else {
                EXPECT_EQ(found, text.mid(holding->first, holding->second - holding->first)) << "pos " << pos;
                EXPECT_EQ(moved, holding->second + 1) << "pos " << pos;
            }
        }
    }
}

TEST(BacktrackToWordStart, MovesToTheDelimiterBeforeTheWord)
{
    const QString text = QStringLiteral("ab cd");
    int pos = 5;
    BacktrackToWordStart(text, pos);
    EXPECT_EQ(pos, 3);
    pos = 2;
    BacktrackToWordStart(text, pos);
    EXPECT_EQ(pos, 0);
    pos = 3;
    BacktrackToWordStart(text, pos);
    EXPECT_EQ(pos, 3);
    pos = 9;
    BacktrackToWordStart(text, pos);
    EXPECT_EQ(pos, 9);
    EXPECT_TRUE(IsCharDelimiter(QStringView()));
    EXPECT_FALSE(IsCharDelimiter(u"Q"));
    EXPECT_TRUE(IsCharDelimiter(u"_"));
}

TEST(StripPossesives, RemovesTheLastTwoCharactersWhenItHoldsApostropheS)
{
    const QString cases[][2] = {
        {QStringLiteral("teacher's"), QStringLiteral("teacher")},
        {QStringLiteral("JAMES'S"), QStringLiteral("JAMES")},
        {QStringLiteral("it's"), QStringLiteral("it")},
        {QStringLiteral("students'"), QStringLiteral("students'")},
        {QStringLiteral("can'st"), QStringLiteral("can'")},
        {QStringLiteral("'s"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripPossesives(c[0]), c[1]) << c[0].toStdString();
}

TEST(AnalyzeCase, LooksAtTheFirstTwoCharacters)
{
    const std::pair<QString, int> cases[] = {
        {QString(), kCaseAsWritten},
        {QStringLiteral("a"), kCaseAsWritten},
        {QStringLiteral("A"), kCaseCapitalised},
        {QStringLiteral("Hello"), kCaseCapitalised},
        {QStringLiteral("HELLO"), kCaseAllCapitals},
        {QStringLiteral("HeLLO"), kCaseCapitalised},
        {QStringLiteral("hELLO"), kCaseAsWritten},
        {QStringLiteral("'Tis"), kCaseAllCapitals},
        {QStringLiteral("'tis"), kCaseCapitalised},
        {QString::fromUtf8("\u00c9T\u00c9"), kCaseAllCapitals},
    };
    for (const auto& [word, kind] : cases)
        EXPECT_EQ(AnalyzeCase(word), kind) << word.toStdString();
}

TEST(ChangeCase, RestoresEachCaseKind)
{
    EXPECT_EQ(ChangeCase(QStringLiteral("hello"), kCaseAllCapitals), QStringLiteral("HELLO"));
    EXPECT_EQ(ChangeCase(QStringLiteral("hello"), kCaseCapitalised), QStringLiteral("Hello"));
    EXPECT_EQ(ChangeCase(QString::fromUtf8("\u00e9t\u00e9"), kCaseCapitalised),
              QString::fromUtf8("\u00c9t\u00e9"));
    EXPECT_EQ(ChangeCase(QStringLiteral("hello"), kCaseAsWritten), QStringLiteral("hello"));
    EXPECT_EQ(ChangeCase(QStringLiteral("heLLo"), 7), QStringLiteral("heLLo"));
    EXPECT_EQ(ChangeCase(QString(), kCaseCapitalised), QString());
}

class UserWordListsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        mUserDictionary.clear();
        mIgnoreWordList.clear();
    }
};

TEST_F(UserWordListsTest, AcceptLearnedAndIgnoredWordsInAnyCase)
{
    EXPECT_FALSE(IsWordInUserWordList(QStringLiteral("teh")));
    mUserDictionary.append(QStringLiteral("teh"));
    mIgnoreWordList.append(QStringLiteral("hte"));
    EXPECT_TRUE(IsWordInUserWordList(QStringLiteral("TEH")));
    EXPECT_FALSE(IsWordIgnored(QStringLiteral("teh")));
    EXPECT_TRUE(IsWordIgnored(QStringLiteral("Hte")));
    EXPECT_TRUE(IsWordInUserWordList(QStringLiteral("hte")));
    EXPECT_FALSE(FindWord(QStringList(), QStringLiteral("teh")));
}

// The letters a checker judges: words without the apostrophes around them, none joined to a
// number, from the given start on, less the words learned or ignored in this run.
TEST_F(UserWordListsTest, MisspellingsAreTheJudgedLettersOfTheScannersWords)
{
    const WordJudge known = [](QStringView word) {
        static const QStringList words{u"the"_s, u"best"_s, u"don't"_s, u"col·lecció"_s, u"ab"_s, u"cat"_s};
        return words.contains(word.toString(), Qt::CaseInsensitive);
    };
    struct Case
    {
        const char* name;
        QString text;
        qsizetype start;
        std::optional<qsizetype> found; // the start of "teh", which every text but the first ends in
    };
    const Case cases[] = {
        {"ordinals", u"1st 3rd 4th 19th 21st 2nd"_s, 0, std::nullopt},
        {"after ordinals", u"the 2nd, 4th-best teh"_s, 0, 18},
        {"digits on either side", u"teh4 4teh x2teh teh"_s, 0, 16},
        {"digits inside quotes", u"'4th' “2nd” teh"_s, 0, 12},
        {"start inside a word", u"2nd teh"_s, 1, 4},
        {"apostrophe", u"don't 4th's teh"_s, 0, 12},
        {"apostrophes around", u"''teh'"_s, 0, 2},
        {"numbers outside ASCII", u"ب٣ ab² ٣x teh"_s, 0, 10},
        {"a word with a middle dot judged whole", u"col·lecció teh"_s, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WordRange> found = FindNextMisspelling(c.text, c.start, known);
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            EXPECT_EQ(found->start, *c.found);
            EXPECT_EQ(found->length, 3);
        }
    }

    const QString text = u"Teh cat, 'wrng' and col·lecció a''b"_s;
    const auto all = [&] {
        QStringList words;
        ForEachMisspelling(text, 0, known, [&](WordRange word) {
            words.append(text.mid(word.start, word.length));
            return true;
        });
        return words;
    };
    EXPECT_EQ(all(), (QStringList{u"Teh"_s, u"wrng"_s, u"and"_s, u"a"_s, u"b"_s}));
    mUserDictionary.append(u"teh"_s);
    mIgnoreWordList.append(u"AND"_s);
    EXPECT_EQ(all(), (QStringList{u"wrng"_s, u"a"_s, u"b"_s}));
}
