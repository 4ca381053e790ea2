#include "spelling/dictionarycore.h"

#include "tests/spelling/qstringprinter.h"

#include <gtest/gtest.h>

using namespace DictionaryCore;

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
    struct Case
    {
        const char* name;
        QString text;
        QStringList words;
    };
    const Case cases[] = {
        {"punctuation", QStringLiteral("It's well-known, 3rd time"),
         {QStringLiteral("It's"), QStringLiteral("well"), QStringLiteral("known"),
          QStringLiteral("rd"), QStringLiteral("time")}},
        {"straight quotes", QStringLiteral("say 'quoted' now"),
         {QStringLiteral("say"), QStringLiteral("'quoted'"), QStringLiteral("now")}},
        {"non-ASCII", QString::fromUtf8("don\u2019t na\u00efve one\u2014two"),
         {QString::fromUtf8("don\u2019t"), QString::fromUtf8("na\u00efve"),
          QString::fromUtf8("one\u2014two")}},
        {"Arabic question mark, comma, semicolon and full stop", QString::fromUtf8("مصر؟ نعم، لا؛ هنا۔"),
         {QString::fromUtf8("مصر"), QString::fromUtf8("نعم"), QString::fromUtf8("لا"), QString::fromUtf8("هنا")}},
        {"other punctuation outside ASCII", QString::fromUtf8("¿Qué? wait… done。"),
         {QString::fromUtf8("Qué"), QStringLiteral("wait"), QStringLiteral("done")}},
        {"outside the BMP", QString::fromUtf8("a\U0001F600b c"),
         {QString::fromUtf8("a\U0001F600b"), QStringLiteral("c")}},
        {"delimiters only", QStringLiteral(" 12 -- _"), {}},
        {"empty", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllWords(c.text), c.words);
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
