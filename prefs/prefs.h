#pragma once

#include <QString>
#include <QVariant>

class Preferences;
class PrefListener;

// The application's own preferences for the run: a current and a prior store, read from
// the file "preferences" in the folder "Veltrane prefs" of the user's configuration folder
// once at start-up and written back once at quit. Listeners hear every change that is not
// silent, while the prior store still holds the old value.
namespace Prefs {

// Stores the value (nil changes nothing) and, unless silent, tells the listeners.
// A value that the stores refuse is neither stored nor announced.
void Set(const QString& key, bool silent, const QVariant& value);
// Keeps the value in the given store by its kind and, unless silent and if it was kept,
// tells the listeners.
void Set(Preferences& store, const QString& key, bool silent, const QVariant& value);
// The store's value of the key, or the default when the store is null or lacks the key.
QVariant Get(const Preferences* store, const QString& key, const QVariant& defaultValue);

bool GetBool(const QString& key, bool defaultValue, bool fromPrior = false);
int GetInteger(const QString& key, int defaultValue, bool fromPrior = false);
QString GetString(const QString& key, const QString& defaultValue, bool fromPrior = false);
// Whether the current store holds the key; false before the stores exist.
bool HasKey(const QString& key);

// Listeners are not owned; a null listener is ignored, a listener added twice is told twice.
void AddPrefListener(PrefListener* listener);
void RemovePrefListener(PrefListener* listener);

// A missing, unreadable or damaged file loads nothing and tells nobody.
void LoadPreferences();
// Writes the file atomically and readable by its owner only; a failure is told to the
// user once, through the dialog service.
void SavePreferences();

// The folder path (created first when create is true and it is missing), or the empty
// text when it does not exist at the end.
QString GetPrefsFolder(bool create);
// The file path inside GetPrefsFolder(create), or empty when there is no folder.
QString GetPrefsFile(bool create);

// The current store's file form; empty before the stores exist.
QString GetXML();
// Reads the text into both stores, creating them first.
void SetXML(const QString& xml);
void PrefsChanged();
void CreateDataIfNeeded();

// Forgets the stores and the listeners and takes userConfigFolder as the folder that
// holds "Veltrane prefs" (empty: the platform's configuration folder). Start of a run.
void ResetModule(const QString& userConfigFolder = QString());

} // namespace Prefs
