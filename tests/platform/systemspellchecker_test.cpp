// The system checker on the real Enchant with the Hunspell American English dictionary
// that the project's install script adds.
#include "platform/systemspellchecker.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SystemSpellCheckerTest, JudgesAndGuessesEnglishWords)
{
    SystemSpellChecker english(u"en_US"_s);
    ASSERT_TRUE(english.HasDictionary()) << "hunspell-en-us is installed by the project's script";
    EXPECT_FALSE(english.IsWordCorrect(u"teh"_s));
    for (const QString& word : {u"the"_s, u"don't"_s, u"Teacher"_s})
        EXPECT_TRUE(english.IsWordCorrect(word)) << word.toStdString();
    EXPECT_TRUE(english.Suggestions(u"teh"_s).contains(u"the"_s));
    EXPECT_TRUE(english.Suggestions(QString()).isEmpty());
}

TEST(SystemSpellCheckerTest, ListsInstalledDictionariesOnceEachInOrder)
{
    const QStringList tags = SystemSpellChecker(u"en_US"_s).Languages();
    EXPECT_TRUE(tags.contains(u"en_US"_s));
    QStringList sorted = tags;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(tags, sorted);
}

TEST(SystemSpellCheckerTest, EmptyLanguageIsTheLocalesWhenInstalledElseAmericanEnglish)
{
    SystemSpellChecker checker(u"zz_ZZ"_s);
    checker.SetLanguage(QString());
    const QString locale = QLocale::system().name();
    EXPECT_EQ(checker.Language(), checker.Languages().contains(locale) ? locale : u"en_US"_s);
    EXPECT_TRUE(checker.HasDictionary());
    EXPECT_EQ(SystemSpellChecker(QString()).Language(), checker.Language());
}

TEST(SystemSpellCheckerTest, LanguageWithoutDictionaryAcceptsEveryWordAndTellsTheChangeOnce)
{
    SystemSpellChecker checker(u"en_US"_s);
    QSignalSpy changed(&checker, &SystemSpellChecker::LanguageChanged);
    checker.SetLanguage(u"zz_ZZ"_s);
    checker.SetLanguage(u"zz_ZZ"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(checker.Language(), u"zz_ZZ"_s);
    EXPECT_FALSE(checker.HasDictionary());
    EXPECT_TRUE(checker.IsWordCorrect(u"teh"_s));
    EXPECT_TRUE(checker.Suggestions(u"teh"_s).isEmpty());

    checker.SetLanguage(u"en_US"_s);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(checker.IsWordCorrect(u"teh"_s));
}

} // namespace
