// The settings window's text rules: point values, the time limit and the address shape.
#include "prefs/settingranges.h"
#include "settings/settingstext.h"

#include "foundation/universalformat.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The text is read as the number it begins with, so "3abc" gives 3 and "abc" or nothing gives 0.
// One decimal is kept, rounded: 1234.56 becomes 1234.6. A zero before the point is dropped ("0.5"
// is stored as ".5"), but a plain "0" stays.
TEST(NormalizeScoringString, KeepsOneRoundedDecimalAndNoTrailingPoint)
{
    struct Case { QString typed; QString stored; };
    const Case cases[] = {
        {u"2"_s, u"2"_s},     {u"2.0"_s, u"2"_s},   {u"2."_s, u"2"_s},   {u"2.50"_s, u"2.5"_s},
        {u"12.34"_s, u"12.3"_s}, {u"3abc"_s, u"3"_s}, {u"abc"_s, u"0"_s}, {u"0"_s, u"0"_s},
        {u""_s, u"0"_s},      {u"1234.56"_s, u"1234.6"_s}, {u"0.5"_s, u".5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(SettingRanges::NormalizeScoringString(c.typed), c.stored);
    }
}

TEST(NormalizeScoringString, WritesThePointAndNoGroupingUnderEveryLocale)
{
    // German writes this number as "1.234,6", so a result that followed the locale would show. The
    // default locale is process-wide, hence the change to C at the end, and the cached separators
    // are reset after each change.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    UniversalFormat::ResetSeparatorCacheForTesting();
    EXPECT_EQ(SettingRanges::NormalizeScoringString(u"1234.56"_s), u"1234.6"_s);
    EXPECT_EQ(SettingRanges::NormalizeScoringString(u"2.5"_s), u"2.5"_s);
    QLocale::setDefault(QLocale(QLocale::C));
    UniversalFormat::ResetSeparatorCacheForTesting();
}

// The total is held between 1 and 5999 minutes, the latter being 99 * 60 + 59. Hours keep their
// fraction, so 1.5 h and 10 min give 90 + 10 = 100, while 12.9 minutes count as 12. Negative or
// unreadable input ends at 1, and a huge hour count at 5999 without overflowing.
TEST(TimeLimitInMinutes, CountsFractionsOfHoursWithinTheLimitsOfTheSetting)
{
    struct Case { QString hours; QString minutes; int total; };
    const Case cases[] = {
        {u"1"_s, u"90"_s, 150}, {u"1.5"_s, u"0"_s, 90}, {u"1.5"_s, u"10"_s, 100},
        {u"-1"_s, u"-30"_s, 1}, {u"abc"_s, u""_s, 1}, {u"0"_s, u"12.9"_s, 12},
        {u"99"_s, u"59"_s, 5999}, {u"99999999999"_s, u"0"_s, 5999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.hours + u" h "_s + c.minutes + u" min"_s).toStdString());
        EXPECT_EQ(SettingsText::TimeLimitInMinutes(c.hours, c.minutes), c.total);
    }
}

// The address may stand inside other text. "a@.c" fails for want of a character between the at
// sign and the dot, "a@b." for want of one after the dot.
TEST(LooksLikeEmailAddress, NeedsSomethingAroundTheAtSignAndADotAfterIt)
{
    struct Case { QString text; bool wellFormed; };
    const Case cases[] = {
        {u"a@b.c"_s, true}, {u"teacher@school.org"_s, true}, {u"write to a@b.c please"_s, true},
        {u"ab@c"_s, false}, {u"@b.c"_s, false}, {u"a@b."_s, false}, {u"a@.c"_s, false}, {u""_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SettingsText::LooksLikeEmailAddress(c.text), c.wellFormed);
    }
}
