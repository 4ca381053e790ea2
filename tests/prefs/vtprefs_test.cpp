#include "prefs/data.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"
#include "prefs/datalistener.h"
#include "prefs/vtprefs.h"
#include "tests/support/fakeapp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Defaults : public ::testing::Test
{
protected:
    void SetUp() override { Prefs::ResetModule(mRoot.path()); }
    void TearDown() override { Prefs::ResetModule(); }

    QTemporaryDir mRoot;
    Data mSettings{u"QuizSettings"_s};
};

} // namespace

TEST_F(Defaults, FreshStartGetsEveryDefaultWithItsKind)
{
    vtPrefs::SetDefaultPreferences(mSettings);
    EXPECT_TRUE(Prefs::GetBool(u"ThwartBrowserCaching"_s, false));
    EXPECT_FALSE(Prefs::GetBool(u"HideWebExportHelpDialog"_s, true));
    EXPECT_TRUE(Prefs::GetBool(u"AppQuizSettingsAutomatic"_s, false));
    EXPECT_EQ(Prefs::GetString(u"Version"_s, QString()), u"2.5.14"_s);

    struct Row { const char* key; QVariant value; };
    const Row rows[] = {
        {"AskName", true}, {"ReportingStyle", 0}, {"DefaultTextFont", u"Verdana"_s},
        {"DefaultTextSize", u"13"_s}, {"MM_MaxWidth", -1}, {"MM_MaxHeight", 350},
        {"IgnorePunctuation", false}, {"ScoringMultipleChoice", 1}, {"TimeLimitInMinutes", 30},
        {"keyIQuizTitle", u""_s}, {"keyiQuizGroupName", u""_s}, {"keyIQuizWinMessage", u"You won!"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const QVariant stored = mSettings.GetVariant(QString::fromLatin1(row.key), QVariant());
        EXPECT_EQ(stored, row.value);
        EXPECT_EQ(stored.metaType(), row.value.metaType());
    }
}

TEST_F(Defaults, StoredValuesStayExceptVersionAndIQuizTitle)
{
    Prefs::Set(u"ThwartBrowserCaching"_s, true, false);
    Prefs::Set(u"Version"_s, true, u"2.0"_s);
    mSettings.Set(u"ScoringMultipleChoice"_s, true, u"3"_s);
    mSettings.Set(u"keyIQuizTitle"_s, true, u"My title"_s);
    mSettings.Set(u"keyIQuizLanguage"_s, true, u"French"_s);
    vtPrefs::SetDefaultPreferences(mSettings);
    EXPECT_FALSE(Prefs::GetBool(u"ThwartBrowserCaching"_s, true));
    EXPECT_EQ(Prefs::GetString(u"Version"_s, QString()), u"2.5.14"_s);
    EXPECT_EQ(mSettings.GetVariant(u"ScoringMultipleChoice"_s, QVariant()), QVariant(u"3"_s));
    EXPECT_EQ(mSettings.GetString(u"keyIQuizTitle"_s, u"absent"_s), QString());
    EXPECT_EQ(mSettings.GetString(u"keyIQuizLanguage"_s, QString()), u"French"_s);
}

TEST_F(Defaults, OlderApplicationPreferencesSeedMissingSettings)
{
    Prefs::Set(u"DefaultTextFont"_s, true, u"Georgia"_s);
    Prefs::Set(u"MM_MaxHeight"_s, true, 200);
    mSettings.Set(u"MM_MaxHeight"_s, true, 500);
    vtPrefs::SetDefaultPreferences(mSettings);
    EXPECT_EQ(mSettings.GetString(u"DefaultTextFont"_s, QString()), u"Georgia"_s);
    EXPECT_EQ(mSettings.GetInteger(u"MM_MaxHeight"_s, 0), 500);
    EXPECT_EQ(Prefs::GetInteger(u"MM_MaxHeight"_s, 0), 200);
    EXPECT_TRUE(Prefs::HasKey(u"DefaultTextFont"_s));
}

TEST_F(Defaults, QuizSettingsDefaultsAreToldInTableOrderWithTheirKinds)
{
    struct Recorder : DataListener
    {
        void DataChanged(Data*, const QString& key, const QVariant& oldValue, const QVariant& newValue) override
        {
            EXPECT_FALSE(oldValue.isValid()) << key.toStdString();
            mKeys << key;
            mValues << newValue;
        }
        void AllListenersNotifiedOfChange() override {}
        QStringList mKeys;
        QVariantList mValues;
    } recorder;
    mSettings.AddDataListener(&recorder);
    vtPrefs::SetDefaultPreferences(mSettings);
    mSettings.RemoveDataListener(&recorder);

    struct Row { const char* key; QVariant value; };
    const Row table[] = {
        {"ShowExplanationsInEditor", false}, {"ActiveTabIndex", 0}, {"IsSelfTest", false}, {"AskName", true},
        {"ReportingStyle", 0}, {"ShowResultsOnScreen", false}, {"DefaultTextFont", u"Verdana"_s},
        {"DefaultTextSize", u"13"_s}, {"MM_MaxWidth", -1}, {"MM_MaxHeight", 350}, {"IgnoreCapitalization", true},
        {"IgnoreSpacing", true}, {"IgnorePunctuation", false}, {"HypeCreateYourOwnLink", false},
        {"HypeProductCompanyLink", false}, {"HypePoweredByVTMenu", false}, {"ScoringMultipleChoice", 1},
        {"ScoringTrueFalse", 1}, {"ScoringShortAnswer", 1}, {"ScoringFillInBlanks", 1},
        {"ScoringFillInBlanksPerBlank", true}, {"ScoringCloze", 1}, {"ScoringClozePerBlank", true},
        {"ReportElapsedTime", true}, {"DisplayTimer", false}, {"TimeLimitOn", false}, {"TimeLimitInMinutes", 30},
        {"WarningMinutesLeftOn", true}, {"WarningMinutesLeft", 5}, {"keyIQuizTitle", u""_s},
        {"keyiQuizGroupName", u""_s}, {"keyIQuizLanguage", u"English"_s}, {"keyIQuizAskCount", 10},
        {"keyIQuizLoseCount", 3}, {"keyIQuizWinMessage", u"You won!"_s}, {"keyIQuizLoseMessage", u"You lost!"_s},
    };
    ASSERT_EQ(recorder.mKeys.size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].key);
        EXPECT_EQ(recorder.mKeys[i], QString::fromLatin1(table[i].key));
        EXPECT_EQ(recorder.mValues[i], table[i].value);
        EXPECT_EQ(recorder.mValues[i].metaType(), table[i].value.metaType());
    }
}

TEST_F(Defaults, ValuesTheWindowsCouldNotHaveGivenFallBackToTheirDefaults)
{
    struct Row { const char* key; QVariant stored; QVariant expected; };
    const Row rows[] = {
        {"DefaultTextSize", u"-99999"_s, u"13"_s},        {"DefaultTextSize", u"501"_s, u"13"_s},
        {"DefaultTextSize", u"1x"_s, u"13"_s},            {"DefaultTextSize", u"500"_s, u"500"_s},
        {"DefaultTextSize", 9, 9},                        {"TimeLimitInMinutes", 2147483647, 30},
        {"TimeLimitInMinutes", 0, 30},                    {"TimeLimitInMinutes", u"5999"_s, u"5999"_s},
        {"WarningMinutesLeft", u"-5"_s, 5},               {"WarningMinutesLeft", u"1"_s, u"1"_s},
        {"MM_MaxHeight", u"abc"_s, 350},                  {"MM_MaxHeight", 0, 350},
        {"MM_MaxHeight", -1, -1},                         {"MM_MaxWidth", 640, 640},
        {"DefaultTextFont", QString(20000, u'W'), u"Verdana"_s},
        {"DefaultTextFont", u"  "_s, u"Verdana"_s},       {"DefaultTextFont", QString(255, u'W'), QString(255, u'W')},
        {"ReportingStyle", 3, 0},                         {"ReportingStyle", 2, 2},
        {"ActiveTabIndex", -1, 0},                        {"ScoringCloze", u"lots"_s, 1},
        {"ScoringCloze", u"2.5"_s, u"2.5"_s},             {"AskName", u"maybe"_s, true},
        {"AskName", false, false},
        // Read as the windows read them, these show otherwise than they are stored.
        {"ScoringShortAnswer", u"2.75"_s, 1},             {"ScoringShortAnswer", 1e308, 1},
        {"ScoringShortAnswer", u"1e308"_s, 1},            {"ScoringShortAnswer", 2.5, 2.5},
        {"WarningMinutesLeft", u"\n7"_s, 5},              {"TimeLimitInMinutes", u" 45"_s, 30},
        {"DefaultTextSize", u"\u00A014"_s, u"13"_s},      {"DefaultTextSize", u"014"_s, u"13"_s},
        {"MM_MaxWidth", u"99999999999999999999"_s, -1},   {"MM_MaxWidth", u"640"_s, u"640"_s},
        {"keyIQuizAskCount", -1, 10},                     {"keyIQuizAskCount", 0, 0},
        {"keyIQuizLoseCount", 1000000000, 3},             {"keyIQuizLoseCount", 999999999, 999999999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString(QString::fromLatin1(row.key) + u" "_s + row.stored.toString().left(20)).toStdString());
        const QString key = QString::fromLatin1(row.key);
        Data settings{u"QuizSettings"_s};
        settings.Set(key, true, row.stored);
        vtPrefs::SetDefaultPreferences(settings);
        EXPECT_EQ(settings.GetVariant(key, QVariant()), row.expected);
    }
}

TEST_F(Defaults, DamagedApplicationPreferencesGiveWayToTheirDefaults)
{
    // Older preferences that would seed the quiz settings, and the preferences window's own.
    Prefs::Set(u"DefaultTextSize"_s, true, u"-99999"_s);
    Prefs::Set(u"MM_MaxHeight"_s, true, u"abc"_s);
    Prefs::Set(u"DefaultTextFont"_s, true, QString(20000, u'W'));
    Prefs::Set(u"MM_MaxWidth"_s, true, 640);
    Prefs::Set(u"QuizDataFileExtension"_s, true, u"/../../quiz"_s);
    Prefs::Set(u"ThwartBrowserCaching"_s, true, u"sometimes"_s);
    Prefs::Set(u"HideWebExportHelpDialog"_s, true, true);
    vtPrefs::SetDefaultPreferences(mSettings);
    EXPECT_EQ(mSettings.GetVariant(u"DefaultTextSize"_s, QVariant()), QVariant(u"13"_s));
    EXPECT_EQ(mSettings.GetVariant(u"MM_MaxHeight"_s, QVariant()), QVariant(350));
    EXPECT_EQ(mSettings.GetVariant(u"DefaultTextFont"_s, QVariant()), QVariant(u"Verdana"_s));
    EXPECT_EQ(mSettings.GetVariant(u"MM_MaxWidth"_s, QVariant()), QVariant(640));
    EXPECT_EQ(Prefs::GetString(u"QuizDataFileExtension"_s, QString()), u".txt"_s);
    EXPECT_TRUE(Prefs::GetBool(u"ThwartBrowserCaching"_s, false));
    EXPECT_TRUE(Prefs::GetBool(u"HideWebExportHelpDialog"_s, false));
    // The older preferences themselves stay as they were.
    EXPECT_EQ(Prefs::GetString(u"DefaultTextSize"_s, QString()), u"-99999"_s);

    Prefs::Set(u"QuizDataFileExtension"_s, true, u".xml"_s);
    vtPrefs::SetDefaultPreferences(mSettings);
    EXPECT_EQ(Prefs::GetString(u"QuizDataFileExtension"_s, QString()), u".xml"_s);
}

// A preferences file damaged by hand: each value that the windows could not have given shows and
// saves as its default.
TEST_F(Defaults, DamagedBlocksOfAPreferencesFileGiveWayToTheirDefaults)
{
    ScopedFakeApp app;
    const auto block = [](const char* type, const char* key, const char* value) {
        return u"<Pref type=\"%1\">\n<Key>%2</Key>\n<Value>%3</Value>\n</Pref>\n"_s.arg(
            QLatin1String(type), QLatin1String(key), QString::fromUtf8(value));
    };
    Prefs::SetXML(u"<Preferences>\n"_s + block("Boolean", "ThwartBrowserCaching", "nope") + u"</Preferences>"_s);
    QuizSettings settings(u"<QuizSettings>\n"_s + block("Boolean", "AskName", "nope")
                          + block("Integer", "MM_MaxWidth", "99999999999999999999")
                          + block("Integer", "keyIQuizAskCount", "-1") + block("Double", "ScoringShortAnswer", "2.75")
                          + block("String", "TimeLimitInMinutes", "\n30") + block("String", "DefaultTextSize", "\u00A014")
                          + block("Integer", "ReportingStyle", "2") + u"</QuizSettings>"_s);
    vtPrefs::SetDefaultPreferences(settings);
    QuizSettings saved(settings.ToString(false));
    for (const QuizSettings* store : {&settings, &saved}) {
        EXPECT_EQ(store->GetVariant(u"AskName"_s, QVariant()), QVariant(true));
        EXPECT_EQ(store->GetVariant(u"MM_MaxWidth"_s, QVariant()), QVariant(-1));
        EXPECT_EQ(store->GetVariant(u"keyIQuizAskCount"_s, QVariant()), QVariant(10));
        EXPECT_EQ(store->GetVariant(u"ScoringShortAnswer"_s, QVariant()), QVariant(1));
        EXPECT_EQ(store->GetVariant(u"TimeLimitInMinutes"_s, QVariant()), QVariant(30));
        EXPECT_EQ(store->GetVariant(u"DefaultTextSize"_s, QVariant()), QVariant(u"13"_s));
        EXPECT_EQ(store->GetVariant(u"ReportingStyle"_s, QVariant()), QVariant(2));
    }
    EXPECT_TRUE(Prefs::GetXML().contains(block("Boolean", "ThwartBrowserCaching", "true")));
}

TEST_F(Defaults, EmptyKeyIsRefusedOnce)
{
    ScopedFakeApp app;
    vtPrefs::SetDefaultPreference(QString(), true);  // before the stores exist
    Prefs::Set(u"k"_s, true, 1);
    vtPrefs::SetDefaultPreference(QString(), true);  // and after
    ASSERT_EQ(app->mErrorMessages.size(), 2);
    for (const QString& message : app->mErrorMessages)
        EXPECT_TRUE(message.endsWith(u"A precondition was violated; Key must be nonnull."_s));
    EXPECT_EQ(Prefs::GetXML().count(u"<Pref "_s), 1);
}
