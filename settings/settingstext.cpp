#include "settings/settingstext.h"

#include "foundation/textnumber.h"
#include "prefs/settingranges.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace SettingsText {

int TimeLimitInMinutes(const QString& hours, const QString& minutes)
{
    const double total = std::trunc(TextNumber::Val(hours) * 60.0 + TextNumber::Val(minutes));
    constexpr double kMax = SettingRanges::kLongestTime;
    constexpr double kMin = SettingRanges::kShortestTime;
    return int(std::clamp(total, kMin, kMax));
}

bool LooksLikeEmailAddress(const QString& text)
{
    // Unanchored, and its dots match any character: words around an address still pass.
    static const QRegularExpression kShape(u".+@.+\\..+"_s);
    return kShape.match(text).hasMatch();
}

} // namespace SettingsText
