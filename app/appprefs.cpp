// The application preferences and the application-default quiz settings.
#include "app/app.h"

#include "app/recentitemmenu.h"
#include "foundation/windowextensions.h"
#include "model/appquizsettings.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"
#include "prefs/vtprefs.h"

#include <QWidget>

void App::LoadPreferences()
{
    // This load comes first because the recent items and the quiz settings below are both read out
    // of Prefs.
    Prefs::LoadPreferences();
    RecentItemMenu::ItemsFromString(Prefs::GetString(QStringLiteral("RecentItems"), QString()));
    mQuizSettings = std::make_unique<QuizSettings>(Prefs::GetString(QStringLiteral("QuizSettings"), QString()));
    // Only a bare pointer is passed here; mQuizSettings still owns the object.
    AppQuizSettings::Register(mQuizSettings.get());
    vtPrefs::SetDefaultPreferences(*mQuizSettings);
}

void App::SavePreferences()
{
    // Both values go into Prefs before its own save runs, so that the save includes them.
    Prefs::Set(QStringLiteral("RecentItems"), true, RecentItemMenu::ItemsToString());
    // The results password goes in enciphered, as in a document: the file is the user's own.
    if (mQuizSettings)
        Prefs::Set(QStringLiteral("QuizSettings"), true, mQuizSettings->ToString(false));
    Prefs::SavePreferences();
}

void App::SetQuizSetting(const QString& key, const QVariant& value)
{
    // A preference that was never stored counts as on. The change stays in mQuizSettings until
    // SavePreferences turns it into text.
    if (Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), true) && mQuizSettings)
        mQuizSettings->Set(key, false, value);
}

void App::ShowAppQuizSettings()
{
    // The window is reused while it is open; ChildWindowClosing clears the pointer, so the next
    // call makes a new one.
    if (!mQuizSettingsWindow) {
        mQuizSettingsWindow = mParts.makeQuizSettingsWindow(*mQuizSettings, this);
        mQuizSettingsWindow->setWindowTitle(QStringLiteral("Newly created quizzes start with these settings"));
    }
    WindowExtensions::ShowToWorkIn(mQuizSettingsWindow);
}

void App::PrefsChanged()
{
    if (Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), true) && mQuizSettingsWindow)
        mQuizSettingsWindow->close();
}
