/*
 * Keeps handlers and an update function for each owner object, and works out from the active
 * window and the focus which owners a command reaches. Dispatch and UpdateMenus both walk the list
 * from OwnersInReach, so enabling and running follow the same reach. UpdateMenus first binds the
 * focused text fields and the floating window, which is why Dispatch calls it before looking for
 * handlers. Entries are keyed by the owner's address and removed when it is destroyed.
 */
#include "app/menurouter.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/recentitemmenu.h"
#include "app/textfieldcommands.h"
#include "app/windowmenuitem.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

MenuRouter& MenuRouter::Instance()
{
    static MenuRouter router;
    return router;
}

MenuRouter::MenuRouter()
{
    // A menu bar takes the focus as its menu opens by key, at times by way of the menu; Qt
    // keeps to itself where from.
    const auto isMenu = [](const QWidget* widget) {
        return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
    };
    // This runs on the first Instance() call. The application object must exist by then, or focus
    // changes go unrecorded from there on.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Only a step from an ordinary widget into a menu is recorded. A move from menu bar to
        // menu would otherwise overwrite the field with the bar.
        connect(application, &QApplication::focusChanged, this, [this, isMenu](QWidget* old, QWidget* now) {
            if (old && isMenu(now) && !isMenu(old))
                mFocusBeforeMenus = old;
        });
    }
}

QWidget* MenuRouter::FocusIn(const QWidget* window) const
{
    QWidget* focus = window->focusWidget();
    // The remembered widget must belong to this window: another window's field may have been the
    // last one left for a menu.
    if (qobject_cast<QMenuBar*>(focus) && mFocusBeforeMenus && mFocusBeforeMenus->window() == window)
        return mFocusBeforeMenus;
    return focus;
}

// The level is fixed by the owner's first binding; later calls return the same entry and ignore
// theirs. The reference holds only until the next insertion into mEntries.
MenuRouter::Entry& MenuRouter::EntryFor(QObject* owner, MenuLevel level)
{
    auto it = mEntries.find(owner);
    if (it == mEntries.end()) {
        it = mEntries.insert(owner, Entry{});
        it->level = level;
        if (level == MenuLevel::Container)
            mContainers.append(owner);
        // The handlers may capture the owner's raw pointer, so they must go with it. Here the
        // address serves as a key and is not dereferenced.
        connect(owner, &QObject::destroyed, this, [this, owner] {
            mEntries.remove(owner);
            mContainers.removeOne(owner);
        });
    }
    return *it;
}

// A second handler for the same owner and item replaces the first.
void MenuRouter::AddMenuHandler(QObject* owner, MenuLevel level, const QString& itemName, MenuHandler handler)
{
    if (owner)
        EntryFor(owner, level).handlers.insert(itemName, std::move(handler));
}

void MenuRouter::SetEnableMenuItems(QObject* owner, MenuLevel level, std::function<void()> update)
{
    if (owner)
        EntryFor(owner, level).update = std::move(update);
}

// Climbs the parents from the focus and stops before the window itself. With a line edit inside a
// list bound as a control, the list is returned.
QObject* MenuRouter::ControlAround(QWidget* focus) const
{
    // The inner parts of a compound control take the focus for it.
    for (QObject* object = focus; object && !(object->isWidgetType() && static_cast<QWidget*>(object)->isWindow());
         object = object->parent()) {
        auto it = mEntries.constFind(object);
        if (it != mEntries.cend() && it->level == MenuLevel::Control)
            return object;
    }
    return nullptr;
}

// The front window is excluded even if it is a tool window, so OwnersInReach does not list it
// twice.
QWidget* MenuRouter::FloatingWindowInFront()
{
    QWidget* active = QApplication::activeWindow();
    return active && active->windowType() == Qt::Tool && active != App().GetFrontWindow() ? active : nullptr;
}

void MenuRouter::AdoptFloatingWindow(QWidget* floating)
{
    // Close is for the window the teacher is in, not for the document window behind it.
    Entry& entry = EntryFor(floating, MenuLevel::Window);
    const QString close = QStringLiteral("FileClose");
    if (!entry.handlers.contains(close))
        entry.handlers.insert(close, [floating] {
            // The result of close() is ignored: even if the window refuses, true ends the search
            // and the document window behind stays open.
            floating->close();
            return true;
        });
}

void MenuRouter::AdoptTextField(QWidget* focus)
{
    if (!TextFieldCommands::IsTextField(focus))
        return;
    // A field inside a control with handlers of its own (a list's cell editor) is that control's.
    QObject* control = ControlAround(focus);
    // On later passes a field adopted earlier finds itself here and goes on; the checks below then
    // leave its existing bindings alone.
    if (control && control != focus)
        return;
    Entry& entry = EntryFor(focus, MenuLevel::Control);
    for (const QString& name : TextFieldCommands::ItemNames()) {
        if (!entry.handlers.contains(name))
            entry.handlers.insert(name, [focus, name] { return TextFieldCommands::Run(focus, name); });
    }
    if (!entry.update)
        entry.update = [focus] { TextFieldCommands::EnableMenuItems(focus); };
}

QList<QObject*> MenuRouter::OwnersInReach() const
{
    QList<QObject*> owners;
    // A floating window's focused field comes first: the commands are for the window the
    // teacher is typing in, and the rest for the document window in front.
    if (QWidget* floating = FloatingWindowInFront()) {
        if (QObject* control = ControlAround(FocusIn(floating)))
            owners.append(control);
        if (mEntries.contains(floating))
            owners.append(floating);
    }
    if (QWidget* front = App().GetFrontWindow()) {
        if (QObject* control = ControlAround(FocusIn(front)))
            owners.append(control);
        // Containers need not hold the focus, only sit in the front window. They are offered in
        // the order they were first bound.
        for (QObject* container : mContainers) {
            auto* widget = qobject_cast<QWidget*>(container);
            if (widget && widget->window() == front)
                owners.append(container);
        }
        auto it = mEntries.constFind(front);
        if (it != mEntries.cend() && it->level == MenuLevel::Window)
            owners.append(front);
    }
    if (mEntries.contains(&App()))
        owners.append(&App());
    return owners;
}

bool MenuRouter::Dispatch(const QString& itemName)
{
    UpdateMenus();
    // A name the bar lacks skips this test and can still reach a handler.
    if (QAction* item = MainMenuBar().Item(itemName); item && !item->isEnabled())
        return false;
    // The handlers are taken first: one may close the window that bound it.
    QList<MenuHandler> chain;
    for (QObject* owner : OwnersInReach()) {
        const Entry& entry = mEntries[owner];
        auto handler = entry.handlers.constFind(itemName);
        if (handler != entry.handlers.cend())
            chain.append(*handler);
    }
    // A handler returning false hands the command on: if the focused control declines, the
    // window's handler may still take it.
    for (const MenuHandler& handler : chain) {
        if (handler())
            return true;
    }
    return RunOwnAction(itemName);
}

bool MenuRouter::RunOwnAction(const QString& itemName)
{
    if (itemName == QLatin1String("FileQuit"))
        return App().QuitApplication();
    return false;
}

// Adoption comes before the owners are gathered, so a field focused for the first time already
// counts in this pass.
void MenuRouter::UpdateMenus()
{
    QWidget* floating = FloatingWindowInFront();
    if (floating) {
        AdoptFloatingWindow(floating);
        AdoptTextField(FocusIn(floating));
    }
    if (QWidget* front = App().GetFrontWindow())
        AdoptTextField(FocusIn(front));
    const QObject* floatingControl = floating ? ControlAround(FocusIn(floating)) : nullptr;
    // These point into mEntries, so nothing may be inserted until the enabling loop has read them.
    // The updates are copies, so an update that adds bindings cannot disturb the function being
    // run.
    QList<const QHash<QString, MenuHandler>*> tables;
    QList<std::function<void()>> updates;
    // Updates run in routing order and a later one can override an earlier one. The floating field
    // comes first in that order, so its update is held back to the end.
    std::function<void()> lastWord;
    for (QObject* owner : OwnersInReach()) {
        const Entry& entry = mEntries[owner];
        tables.append(&entry.handlers);
        // A floating window's field has the last word on the items it enables.
        if (owner == floatingControl)
            lastWord = entry.update;
        else if (entry.update)
            updates.append(entry.update);
    }
    if (lastWord)
        updates.append(lastWord);
    // Resets every command item by whether a handler is in reach. The updates must follow, as this
    // loop would undo their changes.
    for (QAction* item : MainMenuBar().CommandItems()) {
        const QString name = item->objectName();
        // Quit is always there to choose.
        bool enabled = name == QLatin1String("FileQuit");
        for (qsizetype i = 0; !enabled && i < tables.size(); ++i)
            enabled = tables[i]->contains(name);
        item->setEnabled(enabled);
    }
    for (const std::function<void()>& update : updates)
        update();
    for (QAction* action : MainMenuBar().Menu(QStringLiteral("WindowMenu"))->actions()) {
        if (auto* entry = qobject_cast<WindowMenuItem*>(action))
            entry->Event_EnableMenu();
    }
    RecentItemMenu::EnableAll();
}
