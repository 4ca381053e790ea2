#include "prefs/vtprefs.h"

#include "foundation/appinfo.h"
#include "prefs/data.h"
#include "prefs/prefs.h"
#include "prefs/settingranges.h"
#include "prefs/valuedispatch.h"

using namespace Qt::StringLiterals;

namespace vtPrefs {

namespace {

enum class Older { No, AsText, AsInteger, AsBoolean };

struct QuizDefault
{
    QString key;
    QVariant value;
    Older older = Older::No;
};

// In the order in which they are set.
QList<QuizDefault> QuizSettingsDefaults()
{
    return {
        {u"ShowExplanationsInEditor"_s, false},
        {u"ActiveTabIndex"_s, 0},
        {u"IsSelfTest"_s, false},
        {u"AskName"_s, true},
        {u"ReportingStyle"_s, 0},
        {u"ShowResultsOnScreen"_s, false},
        {u"DefaultTextFont"_s, u"Verdana"_s, Older::AsText},
        {u"DefaultTextSize"_s, u"13"_s, Older::AsText},
        {u"MM_MaxWidth"_s, -1, Older::AsInteger},
        {u"MM_MaxHeight"_s, 350, Older::AsInteger},
        {u"IgnoreCapitalization"_s, true, Older::AsBoolean},
        {u"IgnoreSpacing"_s, true, Older::AsBoolean},
        {u"IgnorePunctuation"_s, false, Older::AsBoolean},
        {u"HypeCreateYourOwnLink"_s, false},
        {u"HypeProductCompanyLink"_s, false},
        {u"HypePoweredByVTMenu"_s, false},
        {u"ScoringMultipleChoice"_s, 1},
        {u"ScoringTrueFalse"_s, 1},
        {u"ScoringShortAnswer"_s, 1},
        {u"ScoringFillInBlanks"_s, 1},
        {u"ScoringFillInBlanksPerBlank"_s, true},
        {u"ScoringCloze"_s, 1},
        {u"ScoringClozePerBlank"_s, true},
        {u"ReportElapsedTime"_s, true},
        {u"DisplayTimer"_s, false},
        {u"TimeLimitOn"_s, false},
        {u"TimeLimitInMinutes"_s, 30},
        {u"WarningMinutesLeftOn"_s, true},
        {u"WarningMinutesLeft"_s, 5},
        {u"keyIQuizTitle"_s, QString(u""_s)},
        {u"keyiQuizGroupName"_s, QString(u""_s)},
        {u"keyIQuizLanguage"_s, u"English"_s},
        {u"keyIQuizAskCount"_s, 10},
        {u"keyIQuizLoseCount"_s, 3},
        {u"keyIQuizWinMessage"_s, u"You won!"_s},
        {u"keyIQuizLoseMessage"_s, u"You lost!"_s},
    };
}

// The older preference of the row's key when it holds a value the windows could have given.
QVariant OlderPreferenceOr(const QuizDefault& row)
{
    QVariant older = row.value;
    switch (row.older) {
    case Older::AsText: older = Prefs::GetString(row.key, row.value.toString(), false); break;
    case Older::AsInteger: older = Prefs::GetInteger(row.key, row.value.toInt(), false); break;
    case Older::AsBoolean: older = Prefs::GetBool(row.key, row.value.toBool(), false); break;
    case Older::No: break;
    }
    return SettingRanges::InRange(row.key, older) ? older : row.value;
}

// A damaged value of a preference that the preferences window edits gives way to its default.
void ReplaceDamagedPreference(const QString& key, const QVariant& value)
{
    if (Prefs::HasKey(key) && !SettingRanges::InRange(key, Prefs::GetString(key, QString())))
        Prefs::Set(key, false, value);
}

} // namespace

void SetDefaultPreferences(Data& appQuizSettings)
{
    // The preferences window's preferences: a damaged one gives way to its default, and a missing
    // one takes it, but the data file's extension, which its readers default.
    const QList<std::pair<QString, QVariant>> windowDefaults = {
        {u"ThwartBrowserCaching"_s, true},
        {u"HideWebExportHelpDialog"_s, false},
        {u"AppQuizSettingsAutomatic"_s, true},
    };
    for (const auto& [key, value] : windowDefaults) {
        ReplaceDamagedPreference(key, value);
        SetDefaultPreference(key, value);
    }
    ReplaceDamagedPreference(u"QuizDataFileExtension"_s, u".txt"_s);
    Prefs::Set(u"Version"_s, false, AppInfo::Version());

    for (const QuizDefault& row : QuizSettingsDefaults()) {
        if (row.key == u"keyIQuizTitle") {
            appQuizSettings.Set(row.key, false, row.value);  // emptied at every start
            continue;
        }
        if (appQuizSettings.HasKey(row.key)
            && !SettingRanges::InRange(row.key, appQuizSettings.GetVariant(row.key, QVariant())))
            appQuizSettings.RemoveKey(row.key);
        appQuizSettings.SetDefault(row.key, OlderPreferenceOr(row));
    }
}

void SetDefaultPreference(const QString& key, const QVariant& value)
{
    // An empty key is one broken contract: told once, not again by the Set that follows.
    if (!RequireNonEmptyKey(key))
        return;
    if (!Prefs::HasKey(key))
        Prefs::Set(key, false, value);
}

QString GetPrefsFolderName()
{
    return u"Veltrane prefs"_s;
}

} // namespace vtPrefs
