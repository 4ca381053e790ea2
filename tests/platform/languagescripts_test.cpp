#include "platform/languagescripts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LanguageScriptsTest, ALanguagesScriptsHoldTheLettersOfItsWords)
{
    struct Case
    {
        QString tag;
        QString ownWord;   // a word of the language
        QString otherWord; // a word in a script the language is not written in
    };
    const Case cases[] = {
        {u"en_US"_s, u"naïve"_s, u"Ελληνικά"_s},
        {u"fr_FR"_s, u"«été»"_s, u"漢字"_s},
        {u"ru_RU"_s, u"слово"_s, u"word"_s},
        {u"he_IL"_s, u"צה״ל"_s, u"Երևան"_s},
        {u"zh_CN"_s, u"汉字"_s, u"テスト"_s},
        {u"xx_YY"_s, u"word"_s, u"слово"_s}, // a tag Qt does not know: Latin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const QList<QChar::Script> scripts = LanguageScripts::Of(c.tag);
        EXPECT_TRUE(LanguageScripts::HoldsLetterOf(c.ownWord, scripts));
        EXPECT_FALSE(LanguageScripts::HoldsLetterOf(c.otherWord, scripts));
    }
    // Only letters count: digits and punctuation belong to no language's words.
    EXPECT_FALSE(LanguageScripts::HoldsLetterOf(u"42 ’—"_s, LanguageScripts::Of(u"en_US"_s)));
}

} // namespace
