/*
 * Looks menus and their items up by name in the shared menu bar and turns a missing one into an
 * exception, so callers need not test for null. The macro-made accessors go through MenuItemNamed,
 * while WindowMenu asks the bar for a menu instead of an action.
 */
#include "app/menuaccessors.h"

#include "app/mainmenubar.h"
#include "app/runtimeexception.h"

#include <QAction>
#include <QMenu>

QAction* MenuItemNamed(const char* name)
{
    QAction* item = MainMenuBar().Item(QString::fromLatin1(name));
    if (!item)
        throw NilObjectException(QStringLiteral("No menu item named ") + QString::fromLatin1(name));
    return item;
}

QMenu* WindowMenu()
{
    QMenu* menu = MainMenuBar().Menu(QStringLiteral("WindowMenu"));
    if (!menu)
        throw NilObjectException(QStringLiteral("No menu named WindowMenu"));
    return menu;
}

// The function's own name is also the lookup key: FileImport() asks for "FileImport". A name the
// bar lacks still compiles and shows up only as an exception when called.
#define VELTRANE_MENU_ITEM(name) \
    QAction* name() { return MenuItemNamed(#name); }

VELTRANE_MENU_ITEM(WindowMinimize)
VELTRANE_MENU_ITEM(WindowZoom)
VELTRANE_MENU_ITEM(FileNewQuizBasedOn)
VELTRANE_MENU_ITEM(FileImport)
VELTRANE_MENU_ITEM(FileOpenRecent)
VELTRANE_MENU_ITEM(NavigateFirst)
VELTRANE_MENU_ITEM(NavigatePrevious)
VELTRANE_MENU_ITEM(NavigateNext)
VELTRANE_MENU_ITEM(NavigateLast)
VELTRANE_MENU_ITEM(FormatShowFonts)
VELTRANE_MENU_ITEM(FormatBold)
VELTRANE_MENU_ITEM(FormatItalic)
VELTRANE_MENU_ITEM(FormatUnderline)
VELTRANE_MENU_ITEM(FormatBigger)
VELTRANE_MENU_ITEM(FormatSmaller)
VELTRANE_MENU_ITEM(ConvertToMultipleChoice)
VELTRANE_MENU_ITEM(ConvertToFillInBlank)
VELTRANE_MENU_ITEM(ConvertToShortAnswer)
VELTRANE_MENU_ITEM(ConvertToTrueFalse)
VELTRANE_MENU_ITEM(ConvertToCloze)
VELTRANE_MENU_ITEM(ConvertToEssay)
VELTRANE_MENU_ITEM(ConvertToTitleText)
VELTRANE_MENU_ITEM(EditToggleCorrectAnswer)
VELTRANE_MENU_ITEM(FileQuit)
