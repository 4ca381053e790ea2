#include "app/menurouter.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/recentitemmenu.h"
#include "app/windowmenuitem.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

MenuRouter& MenuRouter::Instance()
{
    static MenuRouter router;
    return router;
}

MenuRouter::Entry& MenuRouter::EntryFor(QObject* owner, MenuLevel level)
{
    auto it = mEntries.find(owner);
    if (it == mEntries.end()) {
        it = mEntries.insert(owner, Entry{});
        it->level = level;
        if (level == MenuLevel::Container)
            mContainers.append(owner);
        connect(owner, &QObject::destroyed, this, [this, owner] {
            mEntries.remove(owner);
            mContainers.removeOne(owner);
        });
    }
    return *it;
}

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

QList<QObject*> MenuRouter::OwnersInReach() const
{
    QList<QObject*> owners;
    if (QWidget* front = App().GetFrontWindow()) {
        // The focused control, or the nearest control around it that bound handlers
        // (the inner parts of a compound control take the focus for it).
        for (QObject* object = front->focusWidget(); object && object != front; object = object->parent()) {
            auto it = mEntries.constFind(object);
            if (it != mEntries.cend() && it->level == MenuLevel::Control) {
                owners.append(object);
                break;
            }
        }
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

void MenuRouter::UpdateMenus()
{
    QList<const QHash<QString, MenuHandler>*> tables;
    QList<std::function<void()>> updates;
    for (QObject* owner : OwnersInReach()) {
        const Entry& entry = mEntries[owner];
        tables.append(&entry.handlers);
        if (entry.update)
            updates.append(entry.update);
    }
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
