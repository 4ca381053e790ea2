#include "prefs/settingranges.h"

#include "foundation/textnumber.h"
#include "foundation/universalformat.h"
#include "markup/fontsize.h"
#include "prefs/valueconvert.h"

#include <QHash>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace SettingRanges {

static_assert(kLargestTextSize == FontSize::kLargest);

namespace {

enum class Form { Boolean, Whole, MediaLimit, Points, FontName, DataFileExtension };

struct Rule
{
    Form form;
    int low = 0;
    int high = 0;
};

const QHash<QString, Rule>& Rules()
{
    static const QHash<QString, Rule> rules = [] {
        QHash<QString, Rule> table;
        for (const QString& key : {
                 u"ShowExplanationsInEditor"_s, u"IsSelfTest"_s, u"AskName"_s, u"ShowResultsOnScreen"_s,
                 u"IgnoreCapitalization"_s, u"IgnoreSpacing"_s, u"IgnorePunctuation"_s, u"HypeCreateYourOwnLink"_s,
                 u"HypeProductCompanyLink"_s, u"HypePoweredByVTMenu"_s, u"ScoringFillInBlanksPerBlank"_s,
                 u"ScoringClozePerBlank"_s, u"ReportElapsedTime"_s, u"DisplayTimer"_s, u"TimeLimitOn"_s,
                 u"WarningMinutesLeftOn"_s, u"ThwartBrowserCaching"_s, u"HideWebExportHelpDialog"_s,
                 u"AppQuizSettingsAutomatic"_s})
            table.insert(key, {Form::Boolean});
        for (const QString& key : {u"ScoringMultipleChoice"_s, u"ScoringTrueFalse"_s, u"ScoringShortAnswer"_s,
                                   u"ScoringFillInBlanks"_s, u"ScoringCloze"_s})
            table.insert(key, {Form::Points});
        table.insert(u"ActiveTabIndex"_s, {Form::Whole, 0, 5});
        table.insert(u"ReportingStyle"_s, {Form::Whole, 0, 2});
        table.insert(u"DefaultTextFont"_s, {Form::FontName});
        table.insert(u"DefaultTextSize"_s, {Form::Whole, kSmallestTextSize, kLargestTextSize});
        table.insert(u"MM_MaxWidth"_s, {Form::MediaLimit, 1, std::numeric_limits<int>::max()});
        table.insert(u"MM_MaxHeight"_s, {Form::MediaLimit, 1, std::numeric_limits<int>::max()});
        table.insert(u"TimeLimitInMinutes"_s, {Form::Whole, kShortestTime, kLongestTime});
        table.insert(u"WarningMinutesLeft"_s, {Form::Whole, kShortestTime, kLongestTime});
        table.insert(u"keyIQuizAskCount"_s, {Form::Whole, 0, kLargestIQuizCount});
        table.insert(u"keyIQuizLoseCount"_s, {Form::Whole, 0, kLargestIQuizCount});
        table.insert(u"QuizDataFileExtension"_s, {Form::DataFileExtension});
        return table;
    }();
    return rules;
}

bool IsNumberOrText(const QVariant& value)
{
    const ValueConvert::Kind kind = ValueConvert::KindOf(value);
    return kind == ValueConvert::Kind::Integer || kind == ValueConvert::Kind::Double
        || kind == ValueConvert::Kind::Text;
}

// The whole number that GetInteger reads, when the value is what a window writes for it.
std::optional<int> Whole(const QVariant& value)
{
    if (!IsNumberOrText(value))
        return std::nullopt;
    const int number = ValueConvert::ToInteger(value);
    if (ValueConvert::ToText(value) != ValueConvert::IntegerToText(number))
        return std::nullopt;
    return number;
}

bool WholeWithin(const QVariant& value, int low, int high)
{
    const std::optional<int> number = Whole(value);
    return number && *number >= low && *number <= high;
}

// GetBool reads "true" in any letter case as true and "false" as false.
bool IsBoolean(const QVariant& value)
{
    if (ValueConvert::KindOf(value) == ValueConvert::Kind::Boolean)
        return true;
    const QString text = ValueConvert::ToText(value);
    return ValueConvert::KindOf(value) == ValueConvert::Kind::Text
           && (text.compare(u"true"_s, Qt::CaseInsensitive) == 0 || text.compare(u"false"_s, Qt::CaseInsensitive) == 0);
}

// The scoring tab shows a point value's text normalised: only a normalised text shows as stored.
bool IsPoints(const QVariant& value)
{
    const QString text = ValueConvert::ToText(value);
    return IsNumberOrText(value) && NormalizeScoringString(text) == text;
}

bool IsFontName(const QVariant& value)
{
    const QString name = ValueConvert::ToText(value);
    return ValueConvert::KindOf(value) == ValueConvert::Kind::Text && !name.trimmed().isEmpty()
           && name.size() <= kLongestFontName;
}

} // namespace

bool InRange(const QString& key, const QVariant& value)
{
    const auto rule = Rules().constFind(key);
    if (rule == Rules().constEnd())
        return true;
    switch (rule->form) {
    case Form::Boolean: return IsBoolean(value);
    case Form::Whole: return WholeWithin(value, rule->low, rule->high);
    // No limit is -1; the window writes no other value below 1.
    case Form::MediaLimit: return WholeWithin(value, -1, -1) || WholeWithin(value, rule->low, rule->high);
    case Form::Points: return IsPoints(value);
    case Form::FontName: return IsFontName(value);
    case Form::DataFileExtension:
        return ValueConvert::KindOf(value) == ValueConvert::Kind::Text
            && QStringList{u".txt"_s, u".xbw"_s, u".xml"_s}.contains(ValueConvert::ToText(value));
    }
    return true;
}

const QStringList& CheckedKeys()
{
    static const QStringList keys = Rules().keys();
    return keys;
}

QString NormalizeScoringString(const QString& text)
{
    QString normalized = UniversalFormat::UniversalFormat(TextNumber::Val(text), u"###.#"_s);
    if (normalized.endsWith(u'.'))
        normalized.chop(1);
    return normalized;
}

} // namespace SettingRanges
