#include "prefs/settingranges.h"

#include "markup/fontsize.h"
#include "prefs/valueconvert.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace SettingRanges {

static_assert(kLargestTextSize == FontSize::kLargest);

namespace {

// The value as a number when it is one whole: a number kind, or a text that is a number
// and nothing else.
std::optional<double> Number(const QVariant& value)
{
    switch (ValueConvert::KindOf(value)) {
    case ValueConvert::Kind::Integer:
    case ValueConvert::Kind::Double: {
        const double number = ValueConvert::ToDouble(value);
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    case ValueConvert::Kind::Text: {
        bool ok = false;
        const double number = ValueConvert::ToText(value).trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// A number whose whole part lies from low to high.
bool WholeWithin(const QVariant& value, double low, double high)
{
    const std::optional<double> number = Number(value);
    return number && std::trunc(*number) >= low && std::trunc(*number) <= high;
}

bool IsBoolean(const QVariant& value)
{
    if (ValueConvert::KindOf(value) == ValueConvert::Kind::Boolean)
        return true;
    const QString text = ValueConvert::ToText(value);
    return ValueConvert::KindOf(value) == ValueConvert::Kind::Text
           && (text.compare(u"true"_s, Qt::CaseInsensitive) == 0 || text.compare(u"false"_s, Qt::CaseInsensitive) == 0);
}

const QStringList& BooleanKeys()
{
    static const QStringList keys{
        u"ShowExplanationsInEditor"_s, u"IsSelfTest"_s, u"AskName"_s, u"ShowResultsOnScreen"_s,
        u"IgnoreCapitalization"_s, u"IgnoreSpacing"_s, u"IgnorePunctuation"_s, u"HypeCreateYourOwnLink"_s,
        u"HypeProductCompanyLink"_s, u"HypePoweredByVTMenu"_s, u"ScoringFillInBlanksPerBlank"_s,
        u"ScoringClozePerBlank"_s, u"ReportElapsedTime"_s, u"DisplayTimer"_s, u"TimeLimitOn"_s,
        u"WarningMinutesLeftOn"_s, u"ThwartBrowserCaching"_s, u"HideWebExportHelpDialog"_s,
        u"AppQuizSettingsAutomatic"_s,
    };
    return keys;
}

const QStringList& PointKeys()
{
    static const QStringList keys{u"ScoringMultipleChoice"_s, u"ScoringTrueFalse"_s, u"ScoringShortAnswer"_s,
                                  u"ScoringFillInBlanks"_s, u"ScoringCloze"_s};
    return keys;
}

} // namespace

bool InRange(const QString& key, const QVariant& value)
{
    constexpr double kLargestInteger = std::numeric_limits<int>::max();
    if (BooleanKeys().contains(key))
        return IsBoolean(value);
    if (PointKeys().contains(key))
        return Number(value).has_value();
    if (key == u"ActiveTabIndex")
        return WholeWithin(value, 0, 5);
    if (key == u"ReportingStyle")
        return WholeWithin(value, 0, 2);
    if (key == u"DefaultTextFont") {
        const QString name = ValueConvert::ToText(value);
        return ValueConvert::KindOf(value) == ValueConvert::Kind::Text && !name.trimmed().isEmpty()
               && name.size() <= kLongestFontName;
    }
    if (key == u"DefaultTextSize")
        return WholeWithin(value, kSmallestTextSize, kLargestTextSize);
    // No limit is -1; the window writes no other value below 1.
    if (key == u"MM_MaxWidth" || key == u"MM_MaxHeight")
        return WholeWithin(value, -1, -1) || WholeWithin(value, 1, kLargestInteger);
    if (key == u"TimeLimitInMinutes" || key == u"WarningMinutesLeft")
        return WholeWithin(value, kShortestTime, kLongestTime);
    if (key == u"QuizDataFileExtension")
        return QStringList{u".txt"_s, u".xbw"_s, u".xml"_s}.contains(ValueConvert::ToText(value));
    return true;
}

} // namespace SettingRanges
