/*
 * Checks single preference objects: the exact text they write, what they read back, and how
 * damaged or out-of-range input comes out. Text leaves an object through XML() and enters through
 * SetXML(), so a round trip hands one object's output to a freshly built one and compares key,
 * value and kind. ValueConvert is then applied to values that were read, which ties the reading
 * rules to the numbers and booleans a caller finally gets.
 */
#include "prefs/booleanpreference.h"
#include "prefs/colorpreference.h"
#include "prefs/datepreference.h"
#include "prefs/doublepreference.h"
#include "prefs/folderitempreference.h"
#include "prefs/integerpreference.h"
#include "prefs/stringpreference.h"
#include "prefs/valueconvert.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Joins type, key and value as they are, without escaping. A caller has to pass key and value in
// their written form, with markup characters already turned into entities.
QString Block(const QString& type, const QString& key, const QString& value)
{
    return u"<Pref type=\""_s + type + u"\">\n<Key>"_s + key + u"</Key>\n<Value>"_s + value
        + u"</Value>\n</Pref>"_s;
}

} // namespace

TEST(Preference, EachKindWritesItsBlockByteForByte)
{
    // The zone is 3600 seconds east of UTC, which the block must show as +01:00, and the 5 ms must
    // come out padded as .005.
    const QDateTime date(QDate(2026, 12, 14), QTime(9, 39, 30, 5), QTimeZone(3600));
    struct Case { const char* name; std::shared_ptr<Preference> pref; QString expected; };
    // The number rows pin both notations: 100000.0 stays in plain digits while 1e20 takes an
    // exponent. The colour's last part, 0x0F, needs its leading zero and capitals to give #12AB0F.
    const Case cases[] = {
        {"text is escaped", std::make_shared<StringPreference>(u"Name"_s, u"a<b&c>d"_s),
         Block(u"String"_s, u"Name"_s, u"a&lt;b&amp;c&gt;d"_s)},
        {"negative integer", std::make_shared<IntegerPreference>(u"MM_MaxWidth"_s, -1),
         Block(u"Integer"_s, u"MM_MaxWidth"_s, u"-1"_s)},
        {"double shortest", std::make_shared<DoublePreference>(u"d"_s, 0.1), Block(u"Double"_s, u"d"_s, u"0.1"_s)},
        {"whole double in plain digits", std::make_shared<DoublePreference>(u"d"_s, 100000.0),
         Block(u"Double"_s, u"d"_s, u"100000"_s)},
        {"huge double", std::make_shared<DoublePreference>(u"d"_s, 1e20), Block(u"Double"_s, u"d"_s, u"1e+20"_s)},
        {"boolean", std::make_shared<BooleanPreference>(u"AskName"_s, true), Block(u"Boolean"_s, u"AskName"_s, u"true"_s)},
        {"colour", std::make_shared<ColorPreference>(u"c"_s, QColor(0x12, 0xAB, 0x0F)), Block(u"Color"_s, u"c"_s, u"#12AB0F"_s)},
        {"date keeps its offset", std::make_shared<DatePreference>(u"when"_s, date),
         Block(u"Date"_s, u"when"_s, u"2026-12-14T09:39:30.005+01:00"_s)},
        {"folder item in Base64", std::make_shared<FolderItemPreference>(u"f"_s, QVariant::fromValue(FolderItem(u"/tmp/x"_s))),
         Block(u"FolderItem"_s, u"f"_s, QString::fromLatin1(QByteArray("/tmp/x").toBase64()))},
        {"key escaped in a raw kind", std::make_shared<BooleanPreference>(u"a<&>b"_s, false),
         Block(u"Boolean"_s, u"a&lt;&amp;&gt;b"_s, u"false"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pref->XML(), c.expected);
    }
}

TEST(Preference, BlockReadsBackKeyAndValueOfEveryKind)
{
    const QDateTime date(QDate(2001, 2, 3), QTime(4, 5, 6, 7), QTimeZone(-5 * 3600));
    struct Case { const char* name; std::shared_ptr<Preference> written; std::shared_ptr<Preference> fresh; };
    // The first row ends in text that already looks escaped, so its ampersand must be escaped
    // again on writing and undone just once on reading. One third compares equal only if enough
    // digits are written.
    const Case cases[] = {
        {"text with line ends and NUL", std::make_shared<StringPreference>(u"k<&>"_s, QString(u"one\ntwo\r\n"_s + QChar(0) + u"&amp;lt;"_s)),
         std::make_shared<StringPreference>()},
        {"empty text", std::make_shared<StringPreference>(u"k"_s, QString(u""_s)), std::make_shared<StringPreference>()},
        {"integer extremes", std::make_shared<IntegerPreference>(u"k"_s, std::numeric_limits<int>::min()), std::make_shared<IntegerPreference>()},
        {"double third", std::make_shared<DoublePreference>(u"k"_s, 1.0 / 3.0), std::make_shared<DoublePreference>()},
        {"double huge", std::make_shared<DoublePreference>(u"k"_s, -1.5e300), std::make_shared<DoublePreference>()},
        {"boolean false", std::make_shared<BooleanPreference>(u"k"_s, false), std::make_shared<BooleanPreference>()},
        {"date", std::make_shared<DatePreference>(u"k"_s, date), std::make_shared<DatePreference>()},
        {"colour", std::make_shared<ColorPreference>(u"k"_s, QColor(1, 2, 3)), std::make_shared<ColorPreference>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fresh->SetXML(c.written->XML());
        EXPECT_EQ(c.fresh->Key(), c.written->Key());
        EXPECT_EQ(c.fresh->Value(), c.written->Value());
        // Equality alone would let a changed kind through, because QVariant compares numbers
        // across types: an int 1 equals a double 1.0.
        EXPECT_EQ(c.fresh->Value().metaType(), c.written->Value().metaType());
        EXPECT_EQ(c.fresh->XML(), c.written->XML());
    }
}

TEST(Preference, DecodingReplacesAmpersandLast)
{
    StringPreference pref;
    // Were the ampersand decoded first, &amp;lt; would become &lt; and then a bare "<", and text
    // that spells out an entity would be lost.
    pref.SetXML(u"<Key>k</Key><Value>&amp;lt;</Value>"_s);
    EXPECT_EQ(pref.Value().toString(), u"&lt;"_s);
}

TEST(Preference, MissingElementsLeaveFieldsAsTheyWere)
{
    StringPreference pref(u"old"_s, u"kept"_s);
    // The value element is well formed, yet it is not taken because the key is missing, so both
    // old fields stay.
    pref.SetXML(u"<Pref type=\"String\">\n<Value>new</Value>\n</Pref>"_s);
    EXPECT_EQ(pref.Key(), u"old"_s);
    EXPECT_EQ(pref.Value().toString(), u"kept"_s);

    StringPreference fresh;
    fresh.SetXML(u"<Key>k</Key>"_s);
    EXPECT_EQ(fresh.Key(), u"k"_s);
    EXPECT_FALSE(fresh.Value().isValid());

    StringPreference raw;  // a raw "<" keeps the element from matching
    raw.SetXML(u"<Key>k</Key><Value>a<b</Value>"_s);
    EXPECT_FALSE(raw.Value().isValid());
}

TEST(Preference, KeyAfterValueReadsTheSame)
{
    IntegerPreference pref;
    // The value stands before the key here. A reader that searched for the value only from the key
    // onwards would miss 42.
    pref.SetXML(u"<Pref type=\"Integer\"><Value>42</Value>\n<Key>n</Key></Pref>"_s);
    EXPECT_EQ(pref.Key(), u"n"_s);
    EXPECT_EQ(pref.Value(), QVariant(42));
}

TEST(Preference, FolderItemWritesBase64LinesAndEmptyReferenceReadsAsNil)
{
    // The path has 5 + 100 = 105 bytes, which Base64 turns into 35 groups of 4, or 140 characters.
    // Wrapped at 76, that gives lines of 76 and 64.
    const QString path = u"/tmp/"_s + QString(100, u'x');
    FolderItemPreference pref(u"f"_s, QVariant::fromValue(FolderItem(path)));
    const QString xml = pref.XML();
    const QString value = xml.section(u"<Value>"_s, 1).section(u"</Value>"_s, 0, 0);
    const QStringList lines = value.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 76);

    FolderItemPreference back;
    back.SetXML(xml);
    EXPECT_EQ(ValueConvert::ToFolderItem(back.Value()).absoluteFilePath(), path);

    FolderItemPreference empty;
    // An empty element still counts as found: the key is taken, but no folder item is made from
    // the empty text.
    empty.SetXML(u"<Key>f</Key><Value></Value>"_s);
    EXPECT_EQ(empty.Key(), u"f"_s);
    EXPECT_FALSE(empty.Value().isValid());
}

TEST(Preference, ElementsAreFoundAsTheFirstWellFormedOneAtOrAfterAPosition)
{
    struct Case { const char* name; QString text; qsizetype from; QString found; };
    // A start tag counts only if plain text and its own end tag follow; otherwise the search moves
    // on, which is why the nested row gives b. In the last row, position 1 lies just behind the
    // first "<", so the first element is out of reach.
    const Case cases[] = {
        {"plain", u"<Key>k</Key>"_s, 0, u"k"_s},
        {"any letter case", u"<kEY>k</KeY>"_s, 0, u"k"_s},
        {"empty text", u"<Key></Key>"_s, 0, QString()},
        {"line ends inside", u"<Key>a\nb</Key>"_s, 0, u"a\nb"_s},
        {"markup inside skips to the next one", u"<Key>a<b></Key><Key>c</Key>"_s, 0, u"c"_s},
        {"stray > skips to the next one", u"<Key>a>b</Key><Key>c</Key>"_s, 0, u"c"_s},
        {"nested start is the one read", u"<Key>a<Key>b</Key>"_s, 0, u"b"_s},
        {"starts before the position do not count", u"<Key>a</Key> <Key>b</Key>"_s, 1, u"b"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Preference::ElementText element = Preference::FindElementText(c.text, u"Key", c.from);
        ASSERT_TRUE(element.Found());
        // start and end bound the text without its tags, with end exclusive, while at is the
        // position of the start tag. An empty slice compares equal to a null QString.
        EXPECT_EQ(c.text.mid(element.start, element.end - element.start), c.found);
        EXPECT_TRUE(QStringView(c.text).sliced(element.at).startsWith(u"<Key>", Qt::CaseInsensitive));
    }
    for (const QString& text : {u"<Key>a"_s, u"<Key>a</Value>"_s, u"<Key>a<</Key"_s, QString(), u"Key>a</Key>"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(Preference::FindElementText(text, u"Key").Found());
    }
}

TEST(Preference, NumbersFromAFileNeverOverflowAConversion)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case { const char* type; const char* value; int asInteger; bool asBoolean; };
    // 1e19 exceeds the largest signed 64-bit integer, about 9.22e18, so even a detour through a
    // 64-bit type would overflow. Double and String values are clamped to the int limits. NaN
    // gives 0, yet it is true as a Double and false as text.
    const Case cases[] = {
        // An Integer block holds no such number: it reads as nil, never cut to fit.
        {"Integer", "1e19", 0, false},
        {"Integer", "-1e19", 0, false},
        {"Integer", "99999999999999999999", 0, false},
        {"Integer", "nan", 0, false},
        {"Integer", "inf", 0, false},
        {"Double", "1e19", kMax, true},
        {"Double", "-1e19", kMin, true},
        {"Double", "1e400", 0, false},
        {"Double", "nan", 0, true},
        {"Double", "inf", kMax, true},
        {"Double", "-inf", kMin, true},
        {"String", "99999999999999999999", kMax, true},
        {"String", "-1e19", kMin, true},
        {"String", "nan", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        std::unique_ptr<Preference> pref;
        if (QLatin1String(c.type) == u"Integer")
            pref = std::make_unique<IntegerPreference>();
        else if (QLatin1String(c.type) == u"Double")
            pref = std::make_unique<DoublePreference>();
        else
            pref = std::make_unique<StringPreference>();
        pref->SetXML(Block(QLatin1String(c.type), u"n"_s, QLatin1String(c.value)));
        EXPECT_EQ(ValueConvert::ToInteger(pref->Value()), c.asInteger);
        EXPECT_EQ(ValueConvert::ToBoolean(pref->Value()), c.asBoolean);
        // Written again, the value reads back as the same number.
        std::unique_ptr<Preference> again = std::make_unique<DoublePreference>();
        // A Double preference reads the text whatever kind wrote it: SetXML on a single preference
        // goes by the key and value elements and does not insist on the type named in the block.
        again->SetXML(pref->XML());
        const double before = ValueConvert::ToDouble(pref->Value());
        const double after = ValueConvert::ToDouble(again->Value());
        EXPECT_TRUE(before == after || (std::isnan(before) && std::isnan(after))) << before << " " << after;
    }
}

// A value the program could not have written counts as missing: it reads as nil, so that the
// key's default stands in for it, and is never taken for another value.
TEST(Preference, ATextThatIsNoValueOfTheKindReadsAsNil)
{
    struct Case { const char* type; const char* text; QVariant value; };
    // Empty braces stand for an invalid QVariant, the nil result. 2147483648 is one past the
    // largest int and is refused, while -2147483648 is the smallest and is kept. Fractions are
    // refused rather than rounded, and booleans ignore letter case and surrounding white space.
    const Case cases[] = {
        {"Boolean", "nope", {}},         {"Boolean", "1", {}},           {"Boolean", "", {}},
        {"Boolean", "TRUE", true},       {"Boolean", " false\n", false},
        {"Integer", "2147483648", {}},   {"Integer", "12abc", {}},       {"Integer", "2.5", {}},
        {"Integer", "-2147483648", std::numeric_limits<int>::min()},     {"Integer", "-1", -1},
        {"Double", "lots", {}},          {"Double", "2.75", 2.75},       {"Double", "1e308", 1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        std::unique_ptr<Preference> pref;
        if (QLatin1String(c.type) == u"Boolean")
            pref = std::make_unique<BooleanPreference>();
        else if (QLatin1String(c.type) == u"Integer")
            pref = std::make_unique<IntegerPreference>();
        else
            pref = std::make_unique<DoublePreference>();
        pref->SetXML(Block(QLatin1String(c.type), u"k"_s, QString::fromUtf8(c.text)));
        EXPECT_EQ(pref->Key(), u"k"_s);
        EXPECT_EQ(pref->Value(), c.value);
        EXPECT_EQ(pref->Value().metaType(), c.value.metaType());
    }
}

TEST(ValueConvert, UnreadableTextsGiveNeutralValues)
{
    // These conversions are more lenient than the preference kinds: 12abc gives its leading 12
    // here, while an Integer preference reads the same text as nil. Numbers too large for an int
    // are clamped.
    EXPECT_EQ(ValueConvert::TextToInteger(u"12abc"_s), 12);
    EXPECT_EQ(ValueConvert::TextToInteger(u"abc"_s), 0);
    EXPECT_EQ(ValueConvert::TextToInteger(u"99999999999"_s), std::numeric_limits<int>::max());
    EXPECT_DOUBLE_EQ(ValueConvert::TextToDouble(u" -2.5e2x"_s), -250.0);
    EXPECT_TRUE(ValueConvert::TextToBoolean(u"TRUE"_s));
    EXPECT_FALSE(ValueConvert::TextToBoolean(u"yes"_s));
    EXPECT_FALSE(ValueConvert::TextToDate(u"yesterday"_s).isValid());
    EXPECT_FALSE(ValueConvert::TextToColor(u"&h00FF0000"_s).isValid());
}
