#include "spelling/dictionarycore.h"
#include "spelling/dictionaryspellphon.h"
#include "spelling/phoneticdictfile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace DictionarySpellPhon;

namespace {

class GeneratedDictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPhoneticDictSource(&mFile);
        LoadPhonDictionary();
    }
    void TearDown() override
    {
        SetPhoneticDictSource(nullptr);
        sPhonDictionaryLoaded = false;
    }

    PhoneticDictFile mFile{QStringLiteral(VELTRANE_PHONETIC_DICT_PATH)};
};

} // namespace

TEST_F(GeneratedDictionaryTest, AcceptsEveryWordOfItsWordList)
{
    QFile list(QStringLiteral(VELTRANE_WORD_LIST_PATH));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList words = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(words.size(), 50000);
    QStringList rejected;
    for (const QString& word : words) {
        if (SuggestSpelling(word))
            rejected.append(word);
    }
    EXPECT_TRUE(rejected.isEmpty()) << rejected.size() << " rejected, first: "
                                    << rejected.first(std::min<qsizetype>(rejected.size(), 10))
                                           .join(u' ')
                                           .toStdString();
}

TEST_F(GeneratedDictionaryTest, SuggestsTheIntendedWordForCommonMisspellings)
{
    const std::pair<const char*, const char*> cases[] = {
        {"recieve", "receive"}, {"Speling", "Spelling"}, {"BELEIVE", "BELIEVE"},
        {"definately", "definitely"}};
    for (const auto& [misspelled, intended] : cases) {
        SCOPED_TRACE(misspelled);
        ASSERT_TRUE(SuggestSpelling(QString::fromUtf8(misspelled)));
        bool found = false;
        for (const SpellingSuggestion& s : std::as_const(mSuggestions))
            found = found || s.word == QString::fromUtf8(intended);
        EXPECT_TRUE(found);
    }
}

TEST(PhoneticDictFile, AFileThatCannotBeReadGivesNoText)
{
    PhoneticDictFile missing(QStringLiteral("/nonexistent/PhoneticDict.txt"));
    EXPECT_EQ(missing.PhoneticDict(), QString());
    EXPECT_EQ(missing.PhoneticDict(), QString());
}
