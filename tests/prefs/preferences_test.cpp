/*
 * Drives the Preferences store through its own text form. A store is filled with SetValue, written
 * with XML() and read into a second store with SetXML(), and the two are compared by dictionary
 * and by text. Other tests give the reader broken or unusual text and the setter values it
 * refuses, then check what the store holds afterwards.
 */
#include "prefs/preferences.h"
#include "tests/support/fakeapp.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every kind under its own key.
void FillWithEveryKind(Preferences& store)
{
    store.SetValue(u"Text"_s, u"a<b&c>d\nline two"_s);
    store.SetValue(u"Empty"_s, QString(u""_s));
    store.SetValue(u"Int"_s, -42);
    store.SetValue(u"Double"_s, 2.5e-7);
    store.SetValue(u"Bool"_s, true);
    store.SetValue(u"Date"_s, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), QTimeZone(7200)));
    store.SetValue(u"Color"_s, QColor(10, 20, 30));
    store.SetValue(u"Folder"_s, FolderItem(u"/tmp/some folder/é"_s));
    // The "<" lies two dictionaries deep, so a round trip has to escape and decode it at more than
    // one level.
    Dictionary inner{{u"deep"_s, u"x<y"_s}};
    store.SetValue(u"Dict"_s, Dictionary{{u"s"_s, u"a<b"_s}, {u"n"_s, 5}, {u"inner"_s, inner}});
}

} // namespace

TEST(Preferences, EmptyStoreWritesDeclarationAndRootOrNothing)
{
    Preferences store;
    // Asking for the declaration also brings the default root. Without it an empty store writes an
    // empty string, and the third form writes a root of the caller's choosing with no declaration.
    EXPECT_EQ(store.XML(true), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences>\n</Preferences>"_s);
    EXPECT_EQ(store.XML(false), QString());
    EXPECT_EQ(store.XML(false, true, u"QuizSettings"_s), u"<QuizSettings>\n</QuizSettings>"_s);
}

TEST(Preferences, WriterJoinsBlocksInKeyOrder)
{
    Preferences store;
    store.SetValue(u"b"_s, 1);
    store.SetValue(u"a"_s, u"x"_s);
    EXPECT_EQ(store.XML(false, true, u"Root"_s),
              u"<Root>\n"
              "<Pref type=\"String\">\n<Key>a</Key>\n<Value>x</Value>\n</Pref>\n"
              "<Pref type=\"Integer\">\n<Key>b</Key>\n<Value>1</Value>\n</Pref>\n"
              "</Root>"_s);
}

TEST(Preferences, EveryKindRoundTripsThroughEachWriterForm)
{
    Preferences store;
    FillWithEveryKind(store);
    // The middle form has no root and the last one has another root name, so the reader must not
    // depend on either.
    for (const QString& text : {store.XML(true), store.XML(false), store.XML(false, true, u"QuizSettings"_s)}) {
        Preferences back;
        back.SetXML(text);
        EXPECT_EQ(back.CloneDictionary(), store.CloneDictionary());
        EXPECT_EQ(back.XML(true), store.XML(true));  // same kinds, byte for byte
    }
}

TEST(Preferences, DictionaryValuesNestEscapedOnceMorePerLevel)
{
    Preferences store;
    store.SetValue(u"d"_s, Dictionary{{u"s"_s, u"a<b"_s}});
    // The inner dictionary is written as text inside the outer value, so "a<b" is escaped once per
    // level: first to a&lt;b, then to a&amp;lt;b.
    EXPECT_TRUE(store.XML(false).contains(u"&lt;Value&gt;a&amp;lt;b&lt;/Value&gt;"_s));

    store.SetValue(u"empty"_s, Dictionary());
    Preferences back;
    back.SetXML(store.XML(false));
    EXPECT_EQ(back.Value(u"d"_s).toMap().value(u"s"_s), QVariant(u"a<b"_s));
    EXPECT_TRUE(back.HasKey(u"empty"_s));
    EXPECT_FALSE(back.Value(u"empty"_s).isValid());  // an empty dictionary reads back as nil
}

TEST(Preferences, EmptyDictionariesInsideDictionariesSurviveWriteReadWrite)
{
    const Dictionary empty;
    const Dictionary inner{{u"none"_s, empty}, {u"n"_s, 1}};
    // Empty dictionaries at these inner levels come back as empty ones, unlike one stored directly
    // under a key of the store, which reads as nil.
    const Dictionary value{{u"empty"_s, empty}, {u"inner"_s, inner}, {u"deeper"_s, Dictionary{{u"d"_s, inner}}}};
    Preferences store;
    store.SetValue(u"d"_s, value);
    const QString written = store.XML(true);

    Preferences back;
    back.SetXML(written);
    EXPECT_EQ(back.Value(u"d"_s).toMap(), value);
    EXPECT_EQ(back.XML(true), written);

    Preferences again;
    again.SetXML(back.XML(true));
    EXPECT_EQ(again.CloneDictionary(), store.CloneDictionary());
}

TEST(Preferences, DeeplyNestedDictionariesAreReadOnlyToABoundedDepth)
{
    Dictionary value{{u"leaf"_s, 1}};
    // One leaf map plus 40 wrappers makes 41 nested maps, and the walk below counts one for each
    // map it enters. A reader without a limit would give 41 and fail the upper check.
    for (int level = 0; level < 40; ++level)
        value = Dictionary{{u"d"_s, value}};
    Preferences store;
    store.SetValue(u"d"_s, value);
    Preferences back;
    back.SetXML(store.XML(false));
    int depth = 0;
    QVariant walk = back.Value(u"d"_s);
    while (walk.metaType().id() == QMetaType::QVariantMap) {
        walk = walk.toMap().value(u"d"_s);
        ++depth;
    }
    EXPECT_GT(depth, 20);
    EXPECT_LT(depth, 40);
}

TEST(Preferences, ReaderSkipsWhatItCannotReadAndGoesOn)
{
    const QString text =
        u"junk <Pref type=\"Long\">\n<Key>long</Key>\n<Value>1</Value>\n</Pref>"
        "<Pref type=\"\">\n<Key>emptytype</Key>\n<Value>1</Value>\n</Pref>"
        "<Pref type=\"String\">\n<Value>nokey</Value>\n</Pref>"
        "<Pref type=\"String\">\n<Key></Key>\n<Value>emptykey</Value>\n</Pref>"
        "<Pref type=\"Integer\">\n<Key>n</Key>\n<Value>1</Value>\n</Pref>"
        "<Pref type=\"String\">\n<Key>n</Key>\n<Value>later wins</Value>\n</Pref>"
        "<pref TYPE=\"boolean\"><key>lower</key><value>true</value></PREF>"_s;
    Preferences store;
    store.SetValue(u"kept"_s, true);
    store.SetXML(text);
    // The three entries are n, kept and lower. An unknown type, an empty type, an absent key and
    // an empty key each cost just their own block, and kept shows that reading adds to the store
    // without emptying it.
    EXPECT_EQ(store.Count(), 3);
    EXPECT_EQ(store.Value(u"n"_s), QVariant(u"later wins"_s));
    EXPECT_EQ(store.Value(u"kept"_s), QVariant(true));
    EXPECT_EQ(store.Value(u"lower"_s), QVariant(true));
}

TEST(Preferences, BlockWithoutEndRunsIntoTheNextBlock)
{
    Preferences store;
    store.SetXML(u"<Pref type=\"String\">\n<Key>first</Key>\n<Value>one</Value>\n"
                 "<Pref type=\"String\">\n<Key>second</Key>\n<Value>two</Value>\n</Pref>"_s);
    // The unclosed block reaches to the only end tag, and the first key and value inside it are
    // taken, so the second pair is lost.
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Value(u"first"_s), QVariant(u"one"_s));
}

TEST(Preferences, TextHoldingAWholeStoreStaysOneValue)
{
    Preferences inner;
    FillWithEveryKind(inner);
    Preferences store;
    // The text's own tags are escaped when it is written as a value, so the outer reader sees a
    // single block.
    store.SetValue(u"nested"_s, inner.XML(true));
    Preferences back;
    back.SetXML(store.XML(true));
    EXPECT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Value(u"nested"_s), QVariant(inner.XML(true)));
}

TEST(Preferences, DamagedTextsGiveNothingWithoutHanging)
{
    QString manyStarts;
    // 20000 starts of 23 characters make 460,000 characters without an end tag. Searching to the
    // end of the text again from each start would take about 4.6 billion steps.
    for (int i = 0; i < 20000; ++i)
        manyStarts += u"<Pref type=\"String\">\">x"_s;
    const QString texts[] = {manyStarts, manyStarts + u"</Pref>"_s, u"<Pref type=\""_s, QString(u"\0\xFFFF"_s)};
    for (const QString& text : texts) {
        Preferences store;
        store.SetXML(text);
        EXPECT_EQ(store.Count(), 0);
    }
}

TEST(Preferences, SettingAnotherKindReplacesTheEntry)
{
    Preferences store;
    store.SetValue(u"k"_s, true);
    store.SetValue(u"k"_s, u"now text"_s);
    EXPECT_EQ(store.Value(u"k"_s), QVariant(u"now text"_s));
    EXPECT_TRUE(store.XML(false).startsWith(u"<Pref type=\"String\">"_s));
}

TEST(Preferences, KeysAreCaseSensitive)
{
    Preferences store;
    store.SetValue(u"Key"_s, 1);
    store.SetValue(u"key"_s, 2);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.Value(u"Key"_s), QVariant(1));
}

TEST(Preferences, BrokenContractsShowTheirMessageAndChangeNothing)
{
    // The fake collects the messages, so it has to be in place before the first refused call.
    ScopedFakeApp app;
    Preferences store;
    EXPECT_FALSE(store.SetValue(QString(), 1));
    EXPECT_FALSE(store.SetValue(u"d"_s, QDateTime()));
    EXPECT_EQ(store.Count(), 0);
    ASSERT_EQ(app->mErrorMessages.size(), 2);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"A precondition was violated; Key must be nonnull."_s));
    EXPECT_TRUE(app->mErrorMessages[1].endsWith(u"A precondition was violated; Date value must be non-nil."_s));
}
