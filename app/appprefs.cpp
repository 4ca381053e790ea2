// The application preferences and the application-default quiz settings.
#include "app/app.h"

#include "app/apphooks.h"
#include "app/recentitemmenu.h"
#include "model/appquizsettings.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"
#include "prefs/vtprefs.h"

#include <QWidget>

void App::LoadPreferences()
{
    Prefs::LoadPreferences();
    RecentItemMenu::ItemsFromString(Prefs::GetString(QStringLiteral("RecentItems"), QString()));
    mQuizSettings = std::make_unique<QuizSettings>(Prefs::GetString(QStringLiteral("QuizSettings"), QString()));
    AppQuizSettings::Register(mQuizSettings.get());
    vtPrefs::SetDefaultPreferences(*mQuizSettings);
}

void App::SavePreferences()
{
    Prefs::Set(QStringLiteral("RecentItems"), true, RecentItemMenu::ItemsToString());
    if (mQuizSettings) {
        // The results password is kept for the run only: the preferences file is no place
        // for it, enciphered under a key every copy of the program knows.
        QuizSettings stored(*mQuizSettings);
        stored.Set(QStringLiteral("EmailPassword"), true, QString());
        Prefs::Set(QStringLiteral("QuizSettings"), true, stored.ToString(false));
    }
    Prefs::SavePreferences();
}

void App::SetQuizSetting(const QString& key, const QVariant& value)
{
    if (Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), true) && mQuizSettings)
        mQuizSettings->Set(key, false, value);
}

void App::ShowAppQuizSettings()
{
    if (!mQuizSettingsWindow) {
        mQuizSettingsWindow = Hooks().makeQuizSettingsWindow(*mQuizSettings, this);
        mQuizSettingsWindow->setWindowTitle(QStringLiteral("Newly created quizzes start with these settings"));
    }
    mQuizSettingsWindow->show();
    mQuizSettingsWindow->raise();
}

void App::PrefsChanged()
{
    if (Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), true) && mQuizSettingsWindow)
        mQuizSettingsWindow->close();
}
