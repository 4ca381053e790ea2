#pragma once

#include <QString>

// The text rules of the quiz settings window that need none of its controls.
namespace SettingsText {

// Whole minutes of the hours and minutes texts, fractions of an hour counting
// ("1.5" and "10" give 100); each text's leading number, 0 for none. Held to the time limits
// the setting allows (1 minute to 99 hours 59 minutes).
int TimeLimitInMinutes(const QString& hours, const QString& minutes);

// True when the text holds something shaped like an address anywhere in it: a character,
// "@", a character, any character, a character.
bool LooksLikeEmailAddress(const QString& text);

} // namespace SettingsText
