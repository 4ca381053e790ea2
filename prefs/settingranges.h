#pragma once

#include <QString>
#include <QVariant>

// The values that the preferences window and the quiz settings window can give the settings
// they edit. A value outside them read from the preferences file is damaged, and its default
// stands in for it.
namespace SettingRanges {

// Default text size, in points.
constexpr int kSmallestTextSize = 1;
constexpr int kLargestTextSize = 500;
constexpr int kLongestFontName = 255;
// Time limit and warning time, in minutes: up to 99 hours and 59 minutes, what the two-digit
// hours field shows.
constexpr int kShortestTime = 1;
constexpr int kLongestTime = 99 * 60 + 59;

// Whether the value is one that those windows can give the key; true for keys they do not edit.
bool InRange(const QString& key, const QVariant& value);

} // namespace SettingRanges
