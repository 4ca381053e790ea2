#include "spelling/dictionarycore.h"
#include "spelling/dictionaryspellphon.h"
#include "spelling/phoneticdictsource.h"

#include "tests/spelling/qstringprinter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace DictionarySpellPhon;

namespace {

class FixtureDictionary : public PhoneticDictSource
{
public:
    QString PhoneticDict() override
    {
        ++mCalls;
        return mText;
    }

    QString mText;
    int mCalls = 0;
};

using Ranked = std::vector<std::pair<QString, double>>;

Ranked Suggestions()
{
    Ranked ranked;
    for (const SpellingSuggestion& s : std::as_const(mSuggestions))
        ranked.emplace_back(s.word, s.score);
    return ranked;
}

QStringList SuggestedWords()
{
    QStringList words;
    for (const SpellingSuggestion& s : std::as_const(mSuggestions))
        words.append(s.word);
    return words;
}

class SuggestSpellingTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPhoneticDictSource(&mDictionary); }
    void TearDown() override
    {
        SetPhoneticDictSource(nullptr);
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        mSuggestions.clear();
        sPhonDictionaryLoaded = false;
    }

    // Lines are joined with carriage returns, the dictionary's line end.
    void Use(const QStringList& lines)
    {
        mDictionary.mText = lines.join(u'\r');
        sPhonDictionaryLoaded = false;
    }

    FixtureDictionary mDictionary;
};

} // namespace

TEST_F(SuggestSpellingTest, UserWordListsAnswerBeforeTheDictionaryLoads)
{
    Use({QStringLiteral("T/")});
    DictionaryCore::mUserDictionary.append(QStringLiteral("Teh"));
    DictionaryCore::mIgnoreWordList.append(QStringLiteral("hte"));
    EXPECT_FALSE(SuggestSpelling(QStringLiteral("TEH")));
    EXPECT_FALSE(SuggestSpelling(QStringLiteral("hte")));
    EXPECT_FALSE(sPhonDictionaryLoaded);
    EXPECT_EQ(mDictionary.mCalls, 0);
}

TEST_F(SuggestSpellingTest, AcceptsListedWordsInAnyCaseAndWithPossessives)
{
    Use({QStringLiteral("KT/cat cot cut kit"), QStringLiteral("HL/hello halo")});
    mSuggestions.append(SpellingSuggestion(QStringLiteral("kept"), 1));
    for (const char* word : {"Cat", "CAT", "cat", "cat's", "CAT'S", "kit"})
        EXPECT_FALSE(SuggestSpelling(QString::fromUtf8(word))) << word;
    EXPECT_EQ(mDictionary.mCalls, 1);
    EXPECT_EQ(SuggestedWords(), QStringList{QStringLiteral("kept")}); // left as it was
}

TEST_F(SuggestSpellingTest, RestoresTheCaseOfTheWordOnEverySuggestion)
{
    // The distance compares bytes, so the capital H of Halo costs a step against helo.
    Use({QStringLiteral("HL/hello Halo")});
    const std::pair<const char*, QStringList> cases[] = {
        {"HELO", {QStringLiteral("HELLO"), QStringLiteral("HALO")}},
        {"Helo", {QStringLiteral("Hello"), QStringLiteral("Halo")}},
        {"helo", {QStringLiteral("hello"), QStringLiteral("Halo")}}, // as the file writes them
    };
    for (const auto& [word, expected] : cases) {
        EXPECT_TRUE(SuggestSpelling(QString::fromUtf8(word))) << word;
        EXPECT_EQ(SuggestedWords(), expected) << word;
    }
}

TEST_F(SuggestSpellingTest, JudgesAPossessiveByItsStem)
{
    Use({QStringLiteral("TXR/teacher")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("techer's")));
    EXPECT_EQ(Suggestions(), (Ranked{{QStringLiteral("teacher"), 1.0}}));
}

TEST_F(SuggestSpellingTest, AWordListedOnlyUnderItsSecondaryKeyIsMisspelled)
{
    // smith: primary SM0, secondary XMT. A rise from a score of 0 never ends the list.
    Use({QStringLiteral("XMT/shmit smith"), QStringLiteral("SM0/")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("smith")));
    EXPECT_EQ(Suggestions(), (Ranked{{QStringLiteral("smith"), 0.0}, {QStringLiteral("shmit"), 2.0}}));
}

TEST_F(SuggestSpellingTest, RanksByScoreAndEndsAtTheFirstRiseAboveOne)
{
    // Vowels after the first letter code nothing, so all of these share the key TTTTT.
    Use({QStringLiteral("TTTTT/tititutat tetitatat tetetitat titutatat tetetatat tutitatat tatatatit")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("tatatatat")));
    EXPECT_EQ(Suggestions(), (Ranked{{QStringLiteral("tatatatit"), 1.0},
                                     {QStringLiteral("tetetatat"), 1.8},
                                     {QStringLiteral("tetitatat"), 1.9},
                                     {QStringLiteral("titutatat"), 2.0},
                                     {QStringLiteral("tutitatat"), 2.0},
                                     {QStringLiteral("tetetitat"), 2.8},
                                     {QStringLiteral("tititutat"), 3.0}}));

    Use({QStringLiteral("TTTTT/tetetetat tatatatit")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("tatatatat")));
    EXPECT_EQ(Suggestions(), (Ranked{{QStringLiteral("tatatatit"), 1.0}}));
}

TEST_F(SuggestSpellingTest, KeepsAtMostTenInTheOrderTheyCame)
{
    const QStringList candidates = {
        QStringLiteral("titatatat"), QStringLiteral("tatitatat"), QStringLiteral("tatatitat"),
        QStringLiteral("tatatatit"), QStringLiteral("tutatatat"), QStringLiteral("tatutatat"),
        QStringLiteral("tatatutat"), QStringLiteral("tatatatut"), QStringLiteral("tatatatata"),
        QStringLiteral("tatatatate"), QStringLiteral("tatatatati"), QStringLiteral("tatatatato")};
    Use({QStringLiteral("TTTTT/") + candidates.join(u' ')});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("tatatatat")));
    EXPECT_EQ(SuggestedWords(), candidates.first(10));
}

TEST_F(SuggestSpellingTest, ComparesAtMost28BytesOfWordAndCandidate)
{
    const QString stem = QStringLiteral("babababababababababababababa"); // 28 letters
    QString key;
    QString secondary;
    DictionaryCore::Metaphone(stem, key, secondary); // the vowels after it add nothing
    Use({key + u'/' + stem + QStringLiteral("ou")});
    EXPECT_TRUE(SuggestSpelling(stem + QStringLiteral("ae")));
    EXPECT_EQ(Suggestions(), (Ranked{{stem + QStringLiteral("ou"), 0.0}}));
}

TEST_F(SuggestSpellingTest, ALaterLineWithTheSameKeyReplacesTheEarlierOne)
{
    Use({QStringLiteral("KT/cot"), QStringLiteral("KT/cat/ignored after a second slash")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("cot")));
    EXPECT_EQ(SuggestedWords(), QStringList{QStringLiteral("cat")});
}

TEST_F(SuggestSpellingTest, StraySpacesNeverSuggestAnEmptyWord)
{
    Use({QStringLiteral("KT/ cat  cot ")});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("kat")));
    EXPECT_EQ(SuggestedWords(), (QStringList{QStringLiteral("cat"), QStringLiteral("cot")}));
}

TEST_F(SuggestSpellingTest, AMissingDictionaryJudgesEveryWordMisspelledWithoutSuggestions)
{
    Use({});
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("cat")));
    EXPECT_TRUE(mSuggestions.isEmpty());
    EXPECT_TRUE(sPhonDictionaryLoaded);
    EXPECT_TRUE(SuggestSpelling(QStringLiteral("dog")));
    EXPECT_EQ(mDictionary.mCalls, 1); // never reloaded
}

TEST_F(SuggestSpellingTest, AddSuggestionKeepsScoreOrderAndSkipsAnEqualWordBeforeItsPlace)
{
    AddSuggestion(QStringLiteral("cot"), 2.0);
    AddSuggestion(QStringLiteral("cat"), 2.0); // after equal scores
    AddSuggestion(QStringLiteral("CAT"), 3.0); // equal word met first: not added
    AddSuggestion(QStringLiteral("Cat"), 1.0); // stops at cot, before its equal: added
    EXPECT_EQ(Suggestions(), (Ranked{{QStringLiteral("Cat"), 1.0},
                                     {QStringLiteral("cot"), 2.0},
                                     {QStringLiteral("cat"), 2.0}}));
}
