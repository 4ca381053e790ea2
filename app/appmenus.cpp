// The application's menu bindings and its menu update.
#include "app/app.h"

#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

void App::ApplicationAddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    const auto bind = [this, &router](const char* name, bool (App::*handler)()) {
        router.AddMenuHandler(this, MenuLevel::Application, QString::fromLatin1(name), [this, handler] {
            return (this->*handler)();
        });
    };
    bind("FileNew", &App::_FileNew_Action);
    bind("FileOpen", &App::_FileOpen_Action);
    bind("HelpSupport", &App::_HelpSupport_Action);
    bind("HelpAbout", &App::_HelpAbout_Action);
    bind("EditPreferences", &App::_EditPreferences_Action);
    bind("HelpVeltraneHelp", &App::_HelpVeltraneHelp_Action);
    bind("FileDecipherEmail", &App::_FileDecipherEmail_Action);
    bind("ImportiQuiz", &App::_ImportiQuiz_Action);
    bind("ImportBlackboard", &App::_ImportBlackboard_Action);
    bind("WindowMinimize", &App::_WindowMinimize_Action);
    bind("WindowZoom", &App::_WindowZoom_Action);
    bind("HelpForum", &App::_HelpForum_Action);
    bind("ImportPairs", &App::_ImportPairs_Action);
    bind("FileNewQuizBasedOn", &App::_FileNewQuizBasedOn_Action);
    router.SetEnableMenuItems(this, MenuLevel::Application, [this] { Event_EnableMenuItems(); });
    connect(MainMenuBar().Menu(QStringLiteral("FileMenu")), &QMenu::aboutToShow, this, &App::Event_FileMenuOpening,
            Qt::UniqueConnection);
}

void App::Event_EnableMenuItems()
{
    const bool documentShown = GetTopDocumentWindow() != nullptr;
    WindowMinimize()->setEnabled(documentShown);
    WindowZoom()->setEnabled(documentShown);
    // Only a document window has a quiz to draw questions from.
    FileNewQuizBasedOn()->setEnabled(IsDocumentWindowShown());
}

void App::Event_FileMenuOpening()
{
    // The text is read as the File menu opens and kept until it opens again: the import follows
    // what the item showed, not the keys at the click or as a submenu opens.
    Qt::KeyboardModifiers keys = KeyboardModifiersNow();
    // Without a mouse button down the menu was opened by keyboard, whose Alt is the menu key.
    if (mouseButtons() == Qt::NoButton)
        keys &= ~Qt::AltModifier;
    FileImport()->setText((keys & (Qt::AltModifier | Qt::ShiftModifier)) ? QStringLiteral("Import New")
                                                                           : QStringLiteral("Import"));
}

bool App::IsDocumentWindowShown() const
{
    for (DocumentWindow* window : mMainWindows) {
        if (window->GetWindow()->isVisible())
            return true;
    }
    return false;
}

Qt::KeyboardModifiers App::KeyboardModifiersNow() const
{
    return mReadKeyboardModifiers ? mReadKeyboardModifiers() : queryKeyboardModifiers();
}
