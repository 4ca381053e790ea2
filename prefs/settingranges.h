#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The values that the preferences window, the quiz settings window and the iQuiz window can give
// the settings they edit. A value outside them, read from the preferences file, a document or an
// iQuiz file, is damaged, and counts as missing: its default stands in for it.
namespace SettingRanges {

// Default text size, in points.
constexpr int kSmallestTextSize = 1;
constexpr int kLargestTextSize = 500;
constexpr int kLongestFontName = 255;
// Time limit and warning time, in minutes: up to 99 hours and 59 minutes, what the two-digit
// hours field shows.
constexpr int kShortestTime = 1;
constexpr int kLongestTime = 99 * 60 + 59;
// The iQuiz counts: what a nine-digit field holds.
constexpr int kLargestIQuizCount = 999'999'999;

// Whether the value is one that those windows can give the key; true for keys they do not edit.
// A value is read as every reader of the key reads it (the stores' getters), and it must be the
// very value that the window writes for what it read: a time limit of "\n30" reads as 0 and
// "030" reads as 30 but is written "30", so both are damaged. The check and the reading are one,
// so what a window shows is what is stored.
bool InRange(const QString& key, const QVariant& value);
// The keys that InRange checks.
const QStringList& CheckedKeys();

// The canonical text of a point value: its leading number with at most one decimal,
// rounded, "." as the point under every locale and no trailing point ("2." gives "2",
// "12.34" gives "12.3", text that is no number gives "0").
QString NormalizeScoringString(const QString& text);

} // namespace SettingRanges
