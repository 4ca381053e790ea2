#include "prefs/prefs.h"

#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "prefs/preferences.h"
#include "prefs/preflistener.h"
#include "prefs/valueconvert.h"
#include "prefs/valuedispatch.h"
#include "prefs/vtprefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ModuleState
{
    std::unique_ptr<Preferences> mPreferences;
    std::unique_ptr<Preferences> mPriorPreferences;
    QList<PrefListener*> mPrefListeners;
    QString mUserConfigFolder;
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

QString UserConfigFolder()
{
    const QString& injected = State().mUserConfigFolder;
    return injected.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              : injected;
}

QVariant GetFrom(const QString& key, const QVariant& defaultValue, bool fromPrior)
{
    const ModuleState& state = State();
    return Prefs::Get(fromPrior ? state.mPriorPreferences.get() : state.mPreferences.get(), key, defaultValue);
}

void TellSaveFailed(const QString& path, const QString& reason)
{
    DialogService::Message message;
    message.title = AppInfo::ProductName();
    message.message = u"Veltrane couldn't save its preferences."_s;
    message.explanation = u"The file \""_s + path + u"\" could not be written ("_s + reason
        + u"). Settings changed in this session will be lost."_s;
    message.icon = DialogService::Icon::Caution;
    Dialogs().ShowMessage(message);
}

} // namespace

namespace Prefs {

void Set(const QString& key, bool silent, const QVariant& value)
{
    if (ValueConvert::IsNil(value))
        return;
    if (!RequireNonEmptyKey(key))
        return;
    CreateDataIfNeeded();
    ModuleState& state = State();
    const QVariant oldValue = Get(state.mPreferences.get(), key, QVariant());
    Set(*state.mPriorPreferences, key, true, oldValue);
    // Listeners run between these two steps: the current store holds the new value,
    // the prior store the old one (or lacks the key). A refused value stores nothing
    // and is announced to nobody, so the prior store has nothing to catch up.
    if (!StoreValueByKind(*state.mPreferences, key, value))
        return;
    if (!silent)
        PrefsChanged();
    Set(*state.mPriorPreferences, key, true, value);
}

void Set(Preferences& store, const QString& key, bool silent, const QVariant& value)
{
    if (ValueConvert::IsNil(value))
        return;
    if (StoreValueByKind(store, key, value) && !silent)
        PrefsChanged();
}

QVariant Get(const Preferences* store, const QString& key, const QVariant& defaultValue)
{
    if (store && store->HasKey(key))
        return store->Value(key);
    return defaultValue;
}

bool GetBool(const QString& key, bool defaultValue, bool fromPrior)
{
    return ValueConvert::ToBoolean(GetFrom(key, defaultValue, fromPrior));
}

int GetInteger(const QString& key, int defaultValue, bool fromPrior)
{
    return ValueConvert::ToInteger(GetFrom(key, defaultValue, fromPrior));
}

QString GetString(const QString& key, const QString& defaultValue, bool fromPrior)
{
    return ValueConvert::ToText(GetFrom(key, defaultValue, fromPrior));
}

bool HasKey(const QString& key)
{
    const Preferences* store = State().mPreferences.get();
    return store && store->HasKey(key);
}

void AddPrefListener(PrefListener* listener)
{
    if (listener)
        State().mPrefListeners.append(listener);
}

void RemovePrefListener(PrefListener* listener)
{
    if (listener)
        State().mPrefListeners.removeOne(listener);
}

void LoadPreferences()
{
    const QString path = GetPrefsFile(false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    SetXML(QString::fromUtf8(file.readAll()));
}

void SavePreferences()
{
    const QString path = GetPrefsFile(true);
    if (path.isEmpty()) {
        TellSaveFailed(QDir(UserConfigFolder()).filePath(vtPrefs::GetPrefsFolderName()),
                       u"the folder could not be created"_s);
        return;
    }
    // Written beside the old file and swapped in by rename, so a failed save never
    // leaves a half-written file; the preferences may hold a teacher's enciphered password.
    QSaveFile file(path);
    if (const int error = FileFlush::Open(file); error != 0) {
        // Qt's own words do not know why the hidden folder of the copy could not be made.
        TellSaveFailed(path, FileFailure::Cause(error));
        return;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        TellSaveFailed(path, file.errorString());
        return;
    }
    file.write(GetXML().toUtf8());
    int unflushed = 0;
    if (const int error = FileFlush::Commit(file, &unflushed); error != 0)
        TellSaveFailed(path, FileFailure::Cause(error));
    else
        FileFlush::TellIfNotConfirmed(path, unflushed);
}

QString GetPrefsFolder(bool create)
{
    const QString parent = UserConfigFolder();
    if (parent.isEmpty())
        return {};
    const QString path = QDir(parent).filePath(vtPrefs::GetPrefsFolderName());
    if (create && !QFileInfo(path).exists()
        && FolderItemExtensions::FileOperations::MakeFolderPath(parent, 0777) == 0)
        FolderItemExtensions::FileOperations::MakeFolder(path, 0700);
    return QFileInfo(path).isDir() ? path : QString();
}

QString GetPrefsFile(bool create)
{
    const QString folder = GetPrefsFolder(create);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(u"preferences"_s);
}

QString GetXML()
{
    const Preferences* store = State().mPreferences.get();
    return store ? store->XML(true) : QString();
}

void SetXML(const QString& xml)
{
    CreateDataIfNeeded();
    State().mPreferences->SetXML(xml);
    State().mPriorPreferences->SetXML(xml);
}

void PrefsChanged()
{
    // By index, with the length read again: a listener added during the pass is told too.
    const QList<PrefListener*>& listeners = State().mPrefListeners;
    for (qsizetype i = 0; i < listeners.size(); ++i)
        listeners[i]->PrefsChanged();
}

void CreateDataIfNeeded()
{
    ModuleState& state = State();
    if (!state.mPreferences)
        state.mPreferences = std::make_unique<Preferences>();
    if (!state.mPriorPreferences)
        state.mPriorPreferences = std::make_unique<Preferences>();
}

void ResetModule(const QString& userConfigFolder)
{
    ModuleState& state = State();
    state.mPreferences.reset();
    state.mPriorPreferences.reset();
    state.mPrefListeners.clear();
    state.mUserConfigFolder = userConfigFolder;
}

} // namespace Prefs
