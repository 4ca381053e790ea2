#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;

// The four levels at which menu handlers are bound, in the order a command is offered.
enum class MenuLevel { Control, Container, Window, Application };

// True ends the search for a taker of the command; false passes it on.
using MenuHandler = std::function<bool()>;

// Routes menu commands by item name: to the focused control of an active floating window, to
// that window (which takes Close), to the focused control of the front window, then the
// containers of that window, then the window, then the application, and last to the item's own
// action. Qt's own text fields take Cut, Copy, Paste and Select All where they bind nothing
// else. Before a menu shows (and before a shortcut fires) it enables every item with a handler
// in reach and runs the menu-update handlers. While a window's menu bar has the keys (a menu
// opened by its key and walked by the keyboard), the focused control is still the one the
// teacher was in. Bindings live as long as the object that made them.
class MenuRouter : public QObject
{
    Q_OBJECT

public:
    static MenuRouter& Instance();

    void AddMenuHandler(QObject* owner, MenuLevel level, const QString& itemName, MenuHandler handler);
    // The owner's menu update (its EnableMenuItems event); windows and containers only.
    void SetEnableMenuItems(QObject* owner, MenuLevel level, std::function<void()> update);

    // Offers the command; true when a handler or the item's own action took it.
    bool Dispatch(const QString& itemName);
    // The enabling pass over every command item, then the update handlers.
    void UpdateMenus();

private:
    MenuRouter();

    struct Entry
    {
        MenuLevel level = MenuLevel::Control;
        QHash<QString, MenuHandler> handlers;
        std::function<void()> update;
    };

    Entry& EntryFor(QObject* owner, MenuLevel level);
    // The window's focused widget, or the one that had the keys before its menu bar took them.
    QWidget* FocusIn(const QWidget* window) const;
    // The focused widget's nearest control with handlers, up to its window; null for none.
    QObject* ControlAround(QWidget* focus) const;
    // The active floating window, when one is active over the front window.
    static QWidget* FloatingWindowInFront();
    // Gives the floating window the Close command, which closes it.
    void AdoptFloatingWindow(QWidget* floating);
    // Gives a focused Qt text field the Edit menu's commands that it does not take itself.
    void AdoptTextField(QWidget* focus);
    // The objects whose bindings a command can reach now, in routing order.
    QList<QObject*> OwnersInReach() const;
    bool RunOwnAction(const QString& itemName);

    QHash<QObject*, Entry> mEntries;
    QList<QObject*> mContainers;
    QPointer<QWidget> mFocusBeforeMenus;
};
