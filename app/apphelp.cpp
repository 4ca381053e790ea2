// The Help commands, About, Preferences, Decrypt Email and the two file imports.
#include "app/app.h"

#include "app/documentframe.h"
#include "app/mailto.h"
#include "app/prefswindow.h"
#include "app/splash.h"
#include "app/windowmenuitem.h"
#include "foundation/appinfo.h"
#include "foundation/systemcalls.h"
#include "foundation/windowextensions.h"

#include <QUrl>

namespace {
const char* const kHelpPage = "https://veltrane.example/help";
const char* const kForumPage = "https://veltrane.example/forum";
} // namespace

bool App::_HelpVeltraneHelp_Action()
{
    Globals::OpenURL(QUrl(QString::fromLatin1(kHelpPage)));
    return false;
}

bool App::_HelpForum_Action()
{
    Globals::OpenURL(QUrl(QString::fromLatin1(kForumPage)));
    return true;
}

bool App::_HelpSupport_Action()
{
    // The subject carries platform and version, so the request tells which build it is about; no
    // body is passed.
    Globals::OpenURL(MailtoUrl(AppInfo::SupportEmail(),
                               QStringLiteral("I need help with Veltrane") + GetPlatformAndVersionString()));
    return false;
}

bool App::_HelpAbout_Action()
{
    Splash()->ShowAbout();
    // Paints the window at once instead of waiting for the event loop to get to it.
    Splash()->repaint();
    return false;
}

bool App::_EditPreferences_Action()
{
    WindowExtensions::ShowToWorkIn(PrefsWindow());
    return false;
}

bool App::_FileDecipherEmail_Action()
{
    // The part may not have been handed over yet; the command then does nothing.
    if (!mParts.makeEmailDecrypt)
        return false;
    QWidget* window = mParts.makeEmailDecrypt();
    // QuitApplication passes over windows without a document frame, so the mark is needed for this
    // one to be closed on quitting. It is set, and the window listed in the Window menu, before
    // BringToFront shows it.
    SetDocumentFrame(window);
    InsertNewMenuItem(new WindowMenuItem(window));
    BringToFront(window);
    return true;
}

bool App::_ImportBlackboard_Action()
{
    // Called without a test, unlike makeEmailDecrypt, so SetParts must have supplied it before the
    // command can run.
    mParts.importBlackboard();
    return false;
}

bool App::_ImportiQuiz_Action()
{
    mParts.importiQuiz();
    return false;
}
