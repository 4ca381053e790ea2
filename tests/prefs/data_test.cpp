/*
 * Checks a key and value store that tells registered listeners about changes. A telling set runs
 * two passes over the listeners, first DataChanged to each and then AllListenersNotifiedOfChange
 * to each. JournalListener writes both kinds of call into one shared list, so the tests can
 * compare the exact order across several listeners. The second argument of Set and the third of
 * SetArray suppress the telling when true. Tests that expect an error put a fake app in place
 * first and read the messages it collects.
 */
#include "prefs/data.h"
#include "prefs/datalistener.h"
#include "prefs/stringpreference.h"
#include "tests/support/fakeapp.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Gives the tests the store's XML form.
class OpenData : public Data
{
public:
    using Data::Data;
    using Data::GetXML;
    using Data::SetXML;
};

// Writes every call into a shared journal as "name:Key:old->new" and "name:All".
class JournalListener : public DataListener
{
public:
    // Keeps a reference to the journal, so the list has to outlive the listener; the tests declare
    // it first.
    JournalListener(QString name, QStringList& journal) : mName(std::move(name)), mJournal(journal) {}

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override
    {
        mSender = sender;
        // A key that had no value before shows an empty old value, as in "A:k:->1".
        mJournal << mName + u":"_s + key + u":"_s + ValueConvert::ToText(oldValue) + u"->"_s
                + ValueConvert::ToText(newValue);
        mLastNew = newValue;
        // Runs after the entry is written, so whatever the callback sets off appears in the
        // journal behind it.
        if (mOnChanged)
            mOnChanged(key);
    }
    void AllListenersNotifiedOfChange() override { mJournal << mName + u":All"_s; }

    QString mName;
    QStringList& mJournal;
    Data* mSender = nullptr;
    QVariant mLastNew;
    std::function<void(const QString&)> mOnChanged;
};

} // namespace

TEST(Data, ChangeReachesListenersInTwoPassesInRegistrationOrder)
{
    OpenData store(u"QuizSettings"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal), b(u"B"_s, journal);
    store.AddDataListener(&a);
    store.AddDataListener(&b);
    store.Set(u"AskName"_s, false, true);
    // B hears of the change before A gets its closing call, so the passes are not interleaved.
    EXPECT_EQ(journal, (QStringList{u"A:AskName:->true"_s, u"B:AskName:->true"_s, u"A:All"_s, u"B:All"_s}));
    EXPECT_EQ(a.mSender, &store);
    EXPECT_TRUE(store.GetBool(u"AskName"_s, false, false));
    EXPECT_FALSE(a.mLastNew.isNull());
}

TEST(Data, WhoIsToldOfWhichSet)
{
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal), stranger(u"X"_s, journal);
    store.AddDataListener(&a);
    // Registering twice counts twice, while the null listener and the removal of a stranger below
    // have no effect.
    store.AddDataListener(&a);
    store.AddDataListener(nullptr);
    store.RemoveDataListener(&stranger);
    store.Set(u"k"_s, true, 1);                 // suppressed
    store.Set(u"k"_s, false, QVariant());       // nil
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(store.GetInteger(u"k"_s, 0), 1);
    store.Set(u"k"_s, false, 1);                // same value: told again, twice over
    EXPECT_EQ(journal, (QStringList{u"A:k:1->1"_s, u"A:k:1->1"_s, u"A:All"_s, u"A:All"_s}));
    journal.clear();
    // Takes away one of the two registrations, which is why A is told once, not twice, of the new
    // key below.
    store.RemoveDataListener(&a);
    store.SetDefault(u"k"_s, 2);                // present: nothing
    store.SetDefault(u"new"_s, u""_s);          // absent: stored (the empty text is a value) and told
    EXPECT_EQ(journal, (QStringList{u"A:new:->"_s, u"A:All"_s}));
    EXPECT_TRUE(store.HasKey(u"new"_s));
    // The stored empty text wins over the default, since the key exists.
    EXPECT_EQ(store.GetString(u"new"_s, u"default"_s), QString());
    EXPECT_EQ(store.GetInteger(u"k"_s, 0), 1);
}

TEST(Data, MovedListenersFollowTheOtherStoreInOrder)
{
    OpenData from(u"Old"_s), to(u"New"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal), b(u"B"_s, journal), c(u"C"_s, journal);
    // C is in the target store before the move, so it is told first; A and B follow behind it in
    // their old order.
    to.AddDataListener(&c);
    from.AddDataListener(&a);
    from.AddDataListener(&b);
    from.MoveDataListenersTo(from);             // onto itself: nothing moves
    from.MoveDataListenersTo(to);
    from.Set(u"k"_s, false, 1);
    EXPECT_TRUE(journal.isEmpty());
    to.Set(u"k"_s, false, 2);
    EXPECT_EQ(journal, (QStringList{u"C:k:->2"_s, u"A:k:->2"_s, u"B:k:->2"_s, u"C:All"_s, u"A:All"_s, u"B:All"_s}));
}

TEST(Data, NestedChangeIsToldToAllBothPassesBeforeTheOuterPassGoesOn)
{
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal), b(u"B"_s, journal);
    // Reacts to the outer key alone; without that test the inner set would call the listener again
    // without end.
    a.mOnChanged = [&](const QString& key) {
        if (key == u"outer")
            store.Set(u"inner"_s, false, 2);
    };
    store.AddDataListener(&a);
    store.AddDataListener(&b);
    store.Set(u"outer"_s, false, 1);
    // A is told of outer and sets inner at once. That change runs both its passes for A and B
    // before B hears of outer, so B learns of the newer change first.
    EXPECT_EQ(journal, (QStringList{u"A:outer:->1"_s, u"A:inner:->2"_s, u"B:inner:->2"_s, u"A:All"_s, u"B:All"_s,
                                    u"B:outer:->1"_s, u"A:All"_s, u"B:All"_s}));
}

TEST(Data, ListenersAddedOrRemovedDuringAPassShiftTheWalk)
{
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal), b(u"B"_s, journal), c(u"C"_s, journal);
    a.mOnChanged = [&](const QString&) {
        store.AddDataListener(&c);       // called in this very pass
        store.RemoveDataListener(&a);    // B moves into A's place and is passed over
    };
    store.AddDataListener(&a);
    store.AddDataListener(&b);
    store.Set(u"k"_s, false, 1);
    // The walk goes by position. During A's call the list turns from A, B into B, C, and the walk
    // goes on at the second place, which is now C. B misses the first pass but gets the closing
    // call, and A, already removed, does not.
    EXPECT_EQ(journal, (QStringList{u"A:k:->1"_s, u"C:k:->1"_s, u"B:All"_s, u"C:All"_s}));
}

TEST(Data, GettersConvertAndFallBack)
{
    OpenData store(u"S"_s);
    EXPECT_EQ(store.GetString(u"absent"_s, u"d"_s), u"d"_s);
    const QDateTime before = QDateTime::currentDateTime();
    // An absent date falls back to the current time, so it cannot lie before the moment taken just
    // above.
    EXPECT_GE(store.GetDate(u"absent"_s), before);
    EXPECT_TRUE(store.GetDictionary(u"absent"_s).isEmpty());

    store.Set(u"size"_s, false, u"13"_s);
    store.Set(u"n"_s, false, 7);
    store.Set(u"b"_s, false, true);
    // The value was stored as text and is converted when read; the number 7 is read as text the
    // same way.
    EXPECT_EQ(store.GetInteger(u"size"_s, 0), 13);
    EXPECT_EQ(store.GetString(u"n"_s, QString()), u"7"_s);
    EXPECT_EQ(store.GetString(u"b"_s, QString(), true), store.GetString(u"b"_s, QString(), false));
    EXPECT_EQ(store.GetVariant(u"n"_s, QVariant()), QVariant(7));

    // Removing a key that is not there does nothing; after the removal of n its getter returns the
    // default again.
    store.RemoveKey(u"absent"_s);
    store.RemoveKey(u"n"_s);
    EXPECT_EQ(store.GetInteger(u"n"_s, -1), -1);
}

TEST(Data, ArraysAreColonJoinedTexts)
{
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    store.SetArray(u"list"_s, 0, false, u"a"_s);
    store.SetArray(u"list"_s, 7, false, u"b"_s);
    store.SetArray(u"list"_s, 1, true, true);
    // Index 7 lies beyond the end and simply appends b, without empty entries in between. Index 1,
    // which b holds by then, also adds an entry and leaves b in place.
    EXPECT_EQ(store.GetString(u"list"_s, QString()), u"a:b:true"_s);
    // Three sets were made, but the last one was suppressed, so two closing calls remain.
    EXPECT_EQ(journal.filter(u"All"_s).size(), 2);
    EXPECT_EQ(store.GetArrayString(u"list"_s, 1), u"b"_s);
    // An index past the end or below zero gives an empty text.
    EXPECT_EQ(store.GetArrayString(u"list"_s, 3), QString());
    EXPECT_EQ(store.GetArrayString(u"list"_s, -1), QString());
    EXPECT_TRUE(store.GetArrayBoolean(u"list"_s, 2));

    store.SetArray(u"fresh"_s, 3, true, u"x"_s);
    // A new key set at index 3 gets one empty entry in front of the value, not three.
    EXPECT_EQ(store.GetString(u"fresh"_s, QString()), u":x"_s);

    store.Set(u"nums"_s, true, u"12abc::2.5"_s);
    // Reading stops at the first character that is no part of the number, so "12abc" gives 12, and
    // the empty entry between the colons gives 0.
    EXPECT_EQ(store.GetArrayInteger(u"nums"_s, 0), 12);
    EXPECT_EQ(store.GetArrayInteger(u"nums"_s, 1), 0);
    EXPECT_DOUBLE_EQ(store.GetArrayDouble(u"nums"_s, 2), 2.5);
}

TEST(Data, XmlFormMergesWithoutTellingAnyone)
{
    OpenData store(u"QuizSettings"_s);
    EXPECT_EQ(store.GetXML(), u"<QuizSettings>\n</QuizSettings>"_s);
    store.Set(u"AskName"_s, true, false);
    store.Set(u"IsSelfTest"_s, true, true);
    OpenData other(u"QuizSettings"_s);
    other.Set(u"AskName"_s, true, true);

    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    // Merging takes over the keys the XML holds and leaves the rest: AskName turns from false to
    // true, while IsSelfTest, which the other store lacks, keeps its value.
    store.SetXML(other.GetXML());
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(store.GetBool(u"AskName"_s, false));
    EXPECT_TRUE(store.GetBool(u"IsSelfTest"_s, false));
}

TEST(Data, SynchronizeReplaysEveryKeyToEachListenerInTurn)
{
    OpenData store(u"S"_s);
    store.Set(u"a"_s, true, 1);
    store.Set(u"b"_s, true, u"x"_s);
    QStringList journal;
    JournalListener l1(u"1"_s, journal), l2(u"2"_s, journal);
    store.AddDataListener(&l1);
    store.AddDataListener(&l2);
    store.SynchronizeListeners();
    // The first listener gets both keys before the second gets any. The old values are empty and
    // no closing call follows, unlike after a set.
    EXPECT_EQ(journal, (QStringList{u"1:a:->1"_s, u"1:b:->x"_s, u"2:a:->1"_s, u"2:b:->x"_s}));
}

TEST(Data, RefusedObjectIsNotStoredNorAnnounced)
{
    ScopedFakeApp app;
    OpenData store(u"S"_s);
    store.Set(u"k"_s, true, 1);
    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    QObject object;
    // A pointer to a real object cannot be stored: an error is reported, and the earlier value
    // stays.
    store.Set(u"k"_s, false, QVariant::fromValue(&object));
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(store.GetInteger(u"k"_s, 0), 1);
    ASSERT_EQ(app->mErrorMessages.size(), 1);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"Prefs doesn't recognize this type of object"_s));
}

TEST(Data, PreferenceIsStoredAsItsValueAndAnnouncedAsItself)
{
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    const PreferencePtr pref = std::make_shared<StringPreference>(u"ignored"_s, u"value"_s);
    // The preference is stored under the key given here; its own key plays no part.
    store.Set(u"k"_s, false, QVariant::fromValue(pref));
    EXPECT_EQ(store.GetVariant(u"k"_s, QVariant()), QVariant(u"value"_s));
    // One change and one closing call. The store keeps the plain text, while the listener receives
    // the very same preference object.
    EXPECT_EQ(journal.size(), 2);
    EXPECT_EQ(a.mLastNew.value<PreferencePtr>(), pref);
}

TEST(Data, EmptyKeyIsRefusedOnceAndChangesNothing)
{
    ScopedFakeApp app;
    OpenData store(u"S"_s);
    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    struct Case { const char* name; std::function<void()> call; };
    const Case cases[] = {
        {"Set", [&] { store.Set(QString(), false, 1); }},
        {"SetDefault", [&] { store.SetDefault(QString(), 1); }},
        {"SetArray", [&] { store.SetArray(QString(), 0, false, 1); }},
        {"RemoveKey", [&] { store.RemoveKey(QString()); }},
        {"GetString", [&] { store.GetString(QString(), QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->mErrorMessages.clear();
        c.call();
        // Exactly one message for each call, so a method that works through another one must not
        // report the same empty key twice.
        ASSERT_EQ(app->mErrorMessages.size(), 1);
        EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"A precondition was violated; Key must be nonnull."_s));
    }
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(store.GetXML(), u"<S>\n</S>"_s);
}

TEST(Data, NullValuesOfEveryFormChangeNothingAndTellNobody)
{
    ScopedFakeApp app;
    OpenData store(u"S"_s);
    store.Set(u"k"_s, true, 1);
    QStringList journal;
    JournalListener a(u"A"_s, journal);
    store.AddDataListener(&a);
    QObject* noObject = nullptr;
    // Four ways to say null: a variant without a value, a bare nullptr, a typed null pointer and
    // an empty preference pointer. None of them is an error, unlike a real object.
    for (const QVariant& nil : {QVariant(), QVariant::fromValue(nullptr), QVariant::fromValue(noObject),
                                QVariant::fromValue(PreferencePtr())}) {
        store.Set(u"k"_s, false, nil);
        store.SetDefault(u"absent"_s, nil);
    }
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(app->mErrorMessages.isEmpty());
    // A null neither overwrites nor removes the value that is there, and as a default it does not
    // create a key.
    EXPECT_EQ(store.GetVariant(u"k"_s, QVariant()), QVariant(1));
    EXPECT_FALSE(store.HasKey(u"absent"_s));
}
