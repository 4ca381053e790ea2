// The application preferences, the default quiz settings and the preferences window.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/prefswindow.h"
#include "app/splash.h"
#include "app/recentitemmenu.h"
#include "model/appquizsettings.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class PrefsTest : public ApplicationFixture
{
protected:
    // Finds the path through Prefs and reads the raw bytes, so a test can look at what is really
    // on disk rather than at the values held in memory. A file that can't be opened gives an empty
    // array, the same as an empty file.
    QByteArray PreferencesFile()
    {
        QFile file(Prefs::GetPrefsFile(false));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(PrefsTest, AFirstStartStoresTheDefaults)
{
    OpenApp();
    // The fallback passed in each of the three boolean reads is the opposite of the expected
    // value, so a key that was never stored fails the check instead of passing by default.
    EXPECT_TRUE(Prefs::GetBool(QStringLiteral("AppQuizSettingsAutomatic"), false));
    EXPECT_TRUE(Prefs::GetBool(QStringLiteral("ThwartBrowserCaching"), false));
    EXPECT_FALSE(Prefs::GetBool(QStringLiteral("HideWebExportHelpDialog"), true));
    EXPECT_FALSE(Prefs::HasKey(QStringLiteral("QuizDataFileExtension")));
    EXPECT_EQ(Prefs::GetString(QStringLiteral("Version"), QString()), QStringLiteral("2.5.14"));
    // Compares addresses: the global accessor has to hand out the very object the application
    // owns, not an equal copy.
    EXPECT_EQ(&AppQuizSettings::Get(), App().mQuizSettings.get());
}

TEST_F(PrefsTest, QuitWritesRecentItemsAndDefaultSettingsWithThePasswordEnciphered)
{
    OpenApp();
    const QString a = WriteFile(QStringLiteral("a.vtd"), "x");
    const QString b = WriteFile(QStringLiteral("b.vtd"), "x");
    RecentItemMenu::AddItem(a);
    RecentItemMenu::AddItem(b);
    // The time limit reaches the defaults through the application, which passes it on while the
    // automatic preference is on, as it is after a first start. The password is set on the
    // defaults directly.
    App().SetQuizSetting(QStringLiteral("TimeLimit"), 25);
    App().mQuizSettings->Set(QStringLiteral("EmailPassword"), true, QStringLiteral("s3cret"));
    App().QuitApplication();
    // Enciphering applies to the stored form only; the settings in memory still hold the plain
    // password after quitting.
    EXPECT_EQ(App().mQuizSettings->GetString(QStringLiteral("EmailPassword"), QString()), QStringLiteral("s3cret"));

    // A new run reads what the last one wrote.
    AppTestAccess::EndRun();
    // Dropping the module's state forces the following reads to come from the file in the config
    // folder, not from values left over from the first run.
    Prefs::ResetModule(TempPath(QStringLiteral("config")));
    Prefs::LoadPreferences();
    // The list is one string with the newest item first and a null character between paths: a was
    // added before b, so b leads.
    EXPECT_EQ(Prefs::GetString(QStringLiteral("RecentItems"), QString()), b + QChar(0) + a);
    const QString stored = Prefs::GetString(QStringLiteral("QuizSettings"), QString());
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(stored.contains(QStringLiteral("<Key>EncryptedEmailPassword</Key>")));
    QuizSettings reread(stored);
    EXPECT_EQ(reread.GetInteger(QStringLiteral("TimeLimit"), 0), 25);
    // Searches the whole file, not just the settings value, so the plain password can't have
    // slipped in under another key.
    EXPECT_FALSE(PreferencesFile().contains("s3cret"));
    // Reset once more so that starting the application has to load the file by itself, including
    // turning the enciphered password back into plain text.
    Prefs::ResetModule(TempPath(QStringLiteral("config")));
    OpenApp();
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), b);
    EXPECT_EQ(App().mQuizSettings->GetInteger(QStringLiteral("TimeLimit"), 0), 25);
    // The default results password survives the restart.
    EXPECT_EQ(App().mQuizSettings->GetString(QStringLiteral("EmailPassword"), QString()), QStringLiteral("s3cret"));
}

TEST_F(PrefsTest, DocumentSettingsReachTheDefaultsOnlyWhileAutomatic)
{
    OpenApp();
    App().SetQuizSetting(QStringLiteral("TimeLimit"), 12);
    EXPECT_EQ(App().mQuizSettings->GetInteger(QStringLiteral("TimeLimit"), 0), 12);
    // The last argument is the value stored. With it false, the 40 set next stays out of the
    // defaults, which keep the 12 from before.
    Prefs::Set(QStringLiteral("AppQuizSettingsAutomatic"), false, false);
    App().SetQuizSetting(QStringLiteral("TimeLimit"), 40);
    EXPECT_EQ(App().mQuizSettings->GetInteger(QStringLiteral("TimeLimit"), 0), 12);
}

TEST_F(PrefsTest, TheWindowShowsAndWritesThePreferences)
{
    OpenApp();
    // The class keyword is required because a function of the same name hides the type.
    class PrefsWindow* window = PrefsWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(window->AppQSAutoPop()->currentText(), QStringLiteral("Automatic"));
    EXPECT_FALSE(window->EditNQSButton()->isEnabled());
    EXPECT_TRUE(window->ShowMakeQuizHelp()->isChecked());
    EXPECT_TRUE(window->ThwartBrowserCachingBox()->isChecked());
    EXPECT_EQ(window->DataFileExtensionPop()->currentText(), QStringLiteral(".txt"));
    // Showing .txt in the popup must not store it; the key appears only once the user picks an
    // entry.
    EXPECT_FALSE(Prefs::HasKey(QStringLiteral("QuizDataFileExtension")));

    window->ShowMakeQuizHelp()->click();
    EXPECT_TRUE(Prefs::GetBool(QStringLiteral("HideWebExportHelpDialog"), false));
    window->ThwartBrowserCachingBox()->click();
    EXPECT_FALSE(Prefs::GetBool(QStringLiteral("ThwartBrowserCaching"), true));
    window->DataFileExtensionPop()->setCurrentIndex(2);
    EXPECT_EQ(Prefs::GetString(QStringLiteral("QuizDataFileExtension"), QString()), QStringLiteral(".xml"));

    // Set Manually opens the defaults' settings window; Automatic closes it again.
    window->AppQSAutoPop()->setCurrentIndex(1);
    EXPECT_TRUE(window->EditNQSButton()->isEnabled());
    window->EditNQSButton()->click();
    // The second click arrives while the settings window is already open, and the checks below
    // must hold all the same.
    window->EditNQSButton()->click();
    QPointer<QWidget> settings = App().mQuizSettingsWindow;
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("Newly created quizzes start with these settings"));
    window->AppQSAutoPop()->setCurrentIndex(0);
    // Deferred deletions normally wait for the event loop, so they are delivered by hand here;
    // only then does the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings.isNull());
    EXPECT_FALSE(App().mQuizSettingsWindow);
    EXPECT_FALSE(window->EditNQSButton()->isEnabled());

    // Closing only hides it; the command shows the same window on the same tab.
    window->TabPanel1()->setCurrentIndex(1);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Choose("EditPreferences"));
    EXPECT_EQ(PrefsWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 1);
}

TEST_F(PrefsTest, CloseKeysCloseTheWindowNotTheDocumentBehind)
{
    OpenApp();
    Splash()->close();
    App().HandleNew();
    // Counted with a new document open, so a key that closed the document instead of the
    // preferences would lower the number.
    const qsizetype documents = App().DocumentWindowsFrontToBack().size();
    class PrefsWindow* window = PrefsWindow();
    const struct { const char* name; Qt::Key key; Qt::KeyboardModifiers keys; } kCases[] = {
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The previous case left the window hidden, so each round has to bring it up again and
        // wait until it is active before sending keys.
        App().BringToFront(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The key goes to the focused child when there is one, as real typing would, so a control
        // that swallowed Escape or Ctrl+W would be noticed.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, c.key, c.keys);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), documents);
    }
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(PrefsTest, TheEditSettingsButtonShowsItsWholeCaption)
{
    OpenApp();
    const QPushButton* button = PrefsWindow()->EditNQSButton();
    EXPECT_EQ(button->width(), 131);
    // The size hint covers the caption plus the button's frame, so a hint no wider than the button
    // means nothing is cut off.
    EXPECT_LE(button->sizeHint().width(), button->width());
}

TEST_F(PrefsTest, DamagedValuesOfThePreferencesFileReachNoNewQuiz)
{
    // Braces are needed: with parentheses this would declare a function instead of an object.
    QuizSettings damaged{QString()};
    damaged.Set(u"DefaultTextSize"_s, true, u"-99999"_s);
    damaged.Set(u"TimeLimitInMinutes"_s, true, 2147483647);
    damaged.Set(u"MM_MaxHeight"_s, true, u"abc"_s);
    damaged.Set(u"DefaultTextFont"_s, true, QString(20000, u'W'));
    // The one sound value among the damaged ones. It has to survive as 12, which shows that bad
    // entries are replaced singly and the set isn't thrown away as a whole.
    damaged.Set(u"WarningMinutesLeft"_s, true, u"12"_s);
    Prefs::Set(u"QuizSettings"_s, true, damaged.ToString(false));
    Prefs::Set(u"QuizDataFileExtension"_s, true, u"/../../quiz"_s);
    Prefs::SavePreferences();
    // The damaged values are saved first and the module is then reset, so the application meets
    // them the way it would at a real start, by reading the file.
    Prefs::ResetModule(TempPath(u"config"_s));
    OpenApp();

    DocumentWindow* window = App().HandleNew();
    ASSERT_TRUE(window);
    const QuizSettings& settings = *window->GetQuiz()->mQuizSettings;
    EXPECT_EQ(settings.GetString(u"DefaultTextSize"_s, {}), u"13"_s);
    EXPECT_EQ(settings.GetInteger(u"TimeLimitInMinutes"_s, 0), 30);
    EXPECT_EQ(settings.GetInteger(u"MM_MaxHeight"_s, 0), 350);
    EXPECT_EQ(settings.GetString(u"DefaultTextFont"_s, {}), u"Verdana"_s);
    EXPECT_EQ(settings.GetString(u"WarningMinutesLeft"_s, {}), u"12"_s);
    // The fallback is empty, so the .txt comes from the preferences themselves and not from this
    // call.
    EXPECT_EQ(Prefs::GetString(u"QuizDataFileExtension"_s, {}), u".txt"_s);
}

TEST_F(PrefsTest, TheWindowReadsStoredValues)
{
    OpenApp();
    // Both values are stored before the window is first requested, so its controls have to pick
    // them up from the preferences.
    Prefs::Set(QStringLiteral("AppQuizSettingsAutomatic"), true, false);
    Prefs::Set(QStringLiteral("QuizDataFileExtension"), true, QStringLiteral(".json"));
    class PrefsWindow* window = PrefsWindow();
    EXPECT_EQ(window->AppQSAutoPop()->currentText(), QStringLiteral("Set Manually"));
    EXPECT_TRUE(window->EditNQSButton()->isEnabled());
    // The popup has no .json entry, so nothing is selected, and the stored extension must stay as
    // it was rather than be overwritten by a listed one.
    EXPECT_EQ(window->DataFileExtensionPop()->currentIndex(), -1);
    EXPECT_EQ(Prefs::GetString(QStringLiteral("QuizDataFileExtension"), QString()), QStringLiteral(".json"));
}

} // namespace
