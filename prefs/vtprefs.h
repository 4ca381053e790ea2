#pragma once

#include <QString>
#include <QVariant>

class Data;

// The application's preference defaults, written once at start-up after the preferences
// file and the application-default quiz settings have been loaded.
namespace vtPrefs {

// Fills in the application preferences that are missing, stamps "Version", and gives the
// application-default quiz settings a value for every key they lack ("keyIQuizTitle" is
// emptied every time). Seven settings take an older application preference of the same
// key as their default when there is one. A value that the preferences window or the quiz
// settings window could not have given (SettingRanges) counts as missing.
void SetDefaultPreferences(Data& appQuizSettings);
// Sets the application preference (not silently) only when it is missing.
void SetDefaultPreference(const QString& key, const QVariant& value);
// "Veltrane prefs"
QString GetPrefsFolderName();

} // namespace vtPrefs
