// The system checker on the real Enchant with the Hunspell American English dictionary
// that the project's install script adds.
#include "platform/systemspellchecker.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Besides plain words, the accepted ones include an apostrophe and a capital letter. An empty word
// gets no suggestions.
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

// The checker has no dictionary for a script English is not written in: such a word is none of its
// misspellings.
TEST(SystemSpellCheckerTest, AcceptsWordsOfScriptsTheDictionaryIsNotFor)
{
    SystemSpellChecker english(u"en_US"_s);
    ASSERT_TRUE(english.HasDictionary());
    for (const QString& word : {u"漢字"_s, u"テスト"_s, u"ひらがな"_s, u"Ελληνικά"_s, u"Երևան"_s, u"ภาษา"_s})
        EXPECT_TRUE(english.IsWordCorrect(word)) << word.toStdString();
    // An accented Latin letter does not exempt a word: it is still in a script of English and is
    // judged as usual.
    for (const QString& word : {u"naïvee"_s, u"tehé"_s})
        EXPECT_FALSE(english.IsWordCorrect(word)) << word.toStdString();
}

TEST(SystemSpellCheckerTest, ListsInstalledDictionariesOnceEachInOrder)
{
    const QStringList tags = SystemSpellChecker(u"en_US"_s).Languages();
    EXPECT_TRUE(tags.contains(u"en_US"_s));
    // Comparing the list with its sorted copy without duplicates checks order and uniqueness at
    // once.
    QStringList sorted = tags;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(tags, sorted);
}

TEST(SystemSpellCheckerTest, EmptyLanguageIsTheLocalesWhenInstalledElseAmericanEnglish)
{
    // Starting from another tag makes the empty language a real change. With an installed locale
    // that locale is taken; if the locale's tag is not among the languages, the result is en_US.
    SystemSpellChecker checker(u"zz_ZZ"_s);
    checker.SetLanguage(QString());
    const QString locale = QLocale::system().name();
    EXPECT_EQ(checker.Language(), checker.Languages().contains(locale) ? locale : u"en_US"_s);
    EXPECT_TRUE(checker.HasDictionary());
    // The constructor has to resolve an empty language by the same rule as SetLanguage.
    EXPECT_EQ(SystemSpellChecker(QString()).Language(), checker.Language());
}

TEST(SystemSpellCheckerTest, LanguageWithoutDictionaryAcceptsEveryWordAndTellsTheChangeOnce)
{
    SystemSpellChecker checker(u"en_US"_s);
    QSignalSpy changed(&checker, &SystemSpellChecker::LanguageChanged);
    checker.SetLanguage(u"zz_ZZ"_s);
    // Setting the language it already has is no change, so the count stays at 1.
    checker.SetLanguage(u"zz_ZZ"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(checker.Language(), u"zz_ZZ"_s);
    EXPECT_FALSE(checker.HasDictionary());
    EXPECT_TRUE(checker.IsWordCorrect(u"teh"_s));
    EXPECT_TRUE(checker.Suggestions(u"teh"_s).isEmpty());

    checker.SetLanguage(u"en_US"_s);
    EXPECT_EQ(changed.count(), 2);
    // The same word was accepted a moment ago without a dictionary; that verdict must not carry
    // over to the new language.
    EXPECT_FALSE(checker.IsWordCorrect(u"teh"_s));
}

TEST(SystemSpellCheckerTest, SharedCheckerLoadsInTheBackgroundAndAnswersOnceLoaded)
{
    SystemSpellChecker& shared = SystemSpellChecker::Shared();
    // The spy is attached before the first question is asked, so it cannot miss the signal.
    QSignalSpy loaded(&shared, &SystemSpellChecker::DictionaryLoaded);
    // A call before the dictionary is there waits for it.
    EXPECT_FALSE(shared.IsWordCorrect(u"teh"_s));
    EXPECT_TRUE(shared.IsLoaded());
    // wait() succeeds only for a signal that arrives while it runs the event loop, so the signal
    // has to come after the blocking call above and not within it.
    EXPECT_TRUE(loaded.wait(5000));
    EXPECT_EQ(loaded.count(), 1);
}

// Writes the words as Enchant's personal list file of the folder, dated later than any
// earlier write (Enchant tells a change by the file's time in whole seconds).
void WriteList(const QString& path, const QString& words, int secondsLater)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(words.toUtf8());
    // Flushed before the time is set, since a buffered write reaching the disk later would set the
    // time anew.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime));
}

TEST(SystemSpellCheckerTest, RememberedVerdictsFollowWordsLearnedAndForgottenInThePersonalLists)
{
    QTemporaryDir config;
    // The variable is set just while the checker is constructed, so the folder applies to this
    // checker and not to later ones. The folder is declared first and therefore outlives it.
    qputenv("ENCHANT_CONFIG_DIR", config.path().toLocal8Bit());
    SystemSpellChecker checker(u"en_US"_s);
    qunsetenv("ENCHANT_CONFIG_DIR");
    // These first questions let the checker remember a verdict for both words, which the list
    // files then have to overturn.
    EXPECT_FALSE(checker.IsWordCorrect(u"Veltranic"_s));
    EXPECT_TRUE(checker.IsWordCorrect(u"planet"_s));

    WriteList(config.filePath(u"en_US.dic"_s), u"Veltranic\n"_s, 2);
    // A change of the file is not promised to show at the very next call, so the question is
    // repeated while events are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checker.IsWordCorrect(u"Veltranic"_s); }));
    // The .exc list holds words to be refused, even those the dictionary knows.
    WriteList(config.filePath(u"en_US.exc"_s), u"planet\n"_s, 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !checker.IsWordCorrect(u"planet"_s); }));
    // Emptying the .dic list makes the checker forget the learned word again.
    WriteList(config.filePath(u"en_US.dic"_s), QString(), 6);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !checker.IsWordCorrect(u"Veltranic"_s); }));
}

} // namespace
