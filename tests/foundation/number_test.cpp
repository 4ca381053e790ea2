/*
 * Checks comparing dotted versions, reading a leading number from text and writing one through a
 * pattern. TextNumber gets its QLocale as an argument, so its tests need no setup.
 * UniversalFormat::UniversalFormat gets none and follows the process-wide default through cached
 * separators, so a fixture changes both together. Its results are expected with comma grouping and
 * a decimal point under English, German and French alike.
 */
#include "foundation/textnumber.h"
#include "foundation/universalformat.h"
#include "foundation/version.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Parts compare as numbers, so 2.10 beats 2.9 although it sorts lower as text, and a missing part
// counts as zero: 2.5 equals 2.5.0.
TEST(CompareVersionStrings, ComparesPartsNumerically)
{
    struct Case { QString first; QString second; int expected; };
    const Case cases[] = {
        {u"2.5.14"_s, u"2.5.14"_s, 0}, {u"2.5"_s, u"2.5.0"_s, 0}, {u""_s, u""_s, 0},
        {u"2.10"_s, u"2.9"_s, 1}, {u"3"_s, u"2.99.99"_s, 1},
        {u"2.5.13"_s, u"2.5.14"_s, -1}, {u"2"_s, u"2.0.1"_s, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.first + u" vs "_s + c.second).toStdString());
        EXPECT_EQ(Version::CompareVersionStrings(c.first, c.second), c.expected);
    }
}

TEST(LocaleVal, ReadsTheLeadingNumberWithTheLocalesDecimalMark)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Holds the locale by reference, so the QLocale objects above must outlive the table.
    struct Case { QString text; const QLocale& locale; double expected; };
    // Reading stops where the number cannot go on: 3.5 gives 3 in German, where the point is no
    // decimal mark. Text without digits gives 0.
    const Case cases[] = {
        {u"3.5cm"_s, english, 3.5}, {u"2 in"_s, english, 2}, {u" .75 "_s, english, 0.75},
        {u"-0.5"_s, english, -0.5}, {u"1e2pt"_s, english, 100}, {u"letters"_s, english, 0},
        {u"."_s, english, 0}, {u"3,5cm"_s, german, 3.5}, {u"3.5"_s, german, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + ' ' + c.locale.name().toStdString());
        EXPECT_DOUBLE_EQ(TextNumber::LocaleVal(c.text, c.locale), c.expected);
    }
}

TEST(Format, FollowsThePatternWithTheLocalesSeparators)
{
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(TextNumber::Format(1000, u"#,###"_s, c), u"1,000"_s);
    EXPECT_EQ(TextNumber::Format(1234.5, u"#,###.#"_s, german), u"1.234,5"_s);
    EXPECT_EQ(TextNumber::Format(0, u"0.0"_s, c), u"0.0"_s);
    EXPECT_EQ(TextNumber::Format(2.5, u"###.#"_s, c), u"2.5"_s);
    EXPECT_EQ(TextNumber::Format(2, u"###.#"_s, c), u"2"_s);
    EXPECT_EQ(TextNumber::Format(2.46, u"###.#"_s, c), u"2.5"_s);
    EXPECT_EQ(TextNumber::Format(-42, u"-#"_s, c), u"-42"_s);
    EXPECT_EQ(TextNumber::Format(42, u"-#"_s, c), u"42"_s);
}

TEST(Format, HashBeforeThePointWritesNoLoneZero)
{
    const QLocale c(QLocale::C);
    struct Case { double value; const char16_t* pattern; const char16_t* expected; };
    // A 0 forces its digit and a # does not: 0.25 gives .25 under #.0# but 0.25 under 0.0#. Under
    // ###.#, 0.04 rounds away, and a single 0 is written rather than empty text.
    const Case cases[] = {
        {0.25, u"#.0#", u".25"}, {0.25, u"0.0#", u"0.25"}, {18 / 72.0, u"#.0#", u".25"},
        {-0.5, u"-#.#", u"-.5"}, {8.5, u"#.0#", u"8.5"}, {11, u"#.0#", u"11.0"},
        {0, u"###.#", u"0"}, {0.04, u"###.#", u"0"}, {0, u"-#", u"0"}, {0, u"#.0#", u".0"},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(QString::fromUtf16(c0.pattern).toStdString() + " " + std::to_string(c0.value));
        EXPECT_EQ(TextNumber::Format(c0.value, QString::fromUtf16(c0.pattern), c), QString::fromUtf16(c0.expected));
    }
    EXPECT_EQ(TextNumber::Format(0.25, u"#.0#"_s, QLocale(QLocale::German, QLocale::Germany)), u",25"_s);
}

class UniversalFormatInLocale : public ::testing::Test
{
protected:
    void UseLocale(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        // Without this, separators cached under the previous locale could still be used.
        UniversalFormat::ResetSeparatorCacheForTesting();
    }
    void TearDown() override { UseLocale(QLocale(QLocale::C)); }
};

TEST_F(UniversalFormatInLocale, EnglishSeparatorsComeBackUnchanged)
{
    UseLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UniversalFormat::UniversalFormat(1234.5, u"#,###.#"_s), u"1,234.5"_s);
    EXPECT_EQ(UniversalFormat::UniversalFormat(12, u"###.#"_s), u"12"_s);
}

TEST_F(UniversalFormatInLocale, SwappedSeparatorsAreExchanged)
{
    UseLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(UniversalFormat::GetThousandsSeparator(), u"."_s);
    EXPECT_EQ(UniversalFormat::GetDecimalSeparator(), u","_s);
    // German writes 1.234,5, so both marks must change in one pass: replacing points first would
    // give 1,234,5 and lose which comma was the decimal mark.
    EXPECT_EQ(UniversalFormat::UniversalFormat(1234.5, u"#,###.#"_s), u"1,234.5"_s);
    EXPECT_EQ(UniversalFormat::UniversalFormat(2.5, u"###.#"_s), u"2.5"_s);
}

TEST_F(UniversalFormatInLocale, SpaceGroupingBecomesComma)
{
    UseLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(UniversalFormat::UniversalFormat(1234.5, u"#,###.#"_s), u"1,234.5"_s);
}

TEST(ReplaceAtPositions, WritesOneCharacterPerPositionAndKeepsTheLength)
{
    EXPECT_EQ(UniversalFormat::ReplaceAtPositions(u"1.234"_s, {}, u","_s), u"1.234"_s);
    // Positions count from 1: 2 hits the point, while 0 and 99 lie outside the text and are
    // skipped. Of the replacement, just the first character is written.
    EXPECT_EQ(UniversalFormat::ReplaceAtPositions(u"1.234"_s, {2, 0, 99}, u",;"_s), u"1,234"_s);
    EXPECT_EQ(UniversalFormat::ReplaceAtPositions(u"12"_s, {1}, QString()), u"12"_s);
}
