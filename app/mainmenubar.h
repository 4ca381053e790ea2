#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;

// The application's one menu bar: six menus whose items are shared by every document and
// results window (each shows them in a QMenuBar of its own). Items are reached by name. Each
// menu opens with Alt and a letter of its own; no other Alt+letter types into a text. In a text
// field, a key that an item owns is the item's (textfieldkeys.h).
class MainMenuBar : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Menu, Holder, Item, Separator, Quit, Prefs, About };

    // One row of the menu tree: the parent's name ("" for a menu of the bar), the item's
    // name, its text and its shortcut in the written form ("Cmd+Shift+N").
    struct ItemSpec
    {
        const char* parent;
        const char* name;
        const char* text;
        const char* shortcut;
        Kind kind;
    };

    MainMenuBar();
    ~MainMenuBar() override;

    // The item of that name: a command, a separator or a submenu holder (its menu action);
    // null when the bar has none. Separators that share a name give the first.
    QAction* Item(const QString& name) const;
    // Whether the key event is the shortcut of any command item, enabled or not.
    bool IsAnyItemShortcut(const QKeyEvent* event) const;
    // The menu or submenu of that name, or null.
    QMenu* Menu(const QString& name) const;
    // The named command items (no menus, holders or separators), in the order of the tree.
    const QList<QAction*>& CommandItems() const { return mCommandItems; }
    const QList<QMenu*> Menus() const;
    // Gives the window a menu bar of its own showing the shared menus.
    void InstallIn(QMainWindow* window) const;

    // The whole tree, in building order.
    static const QList<ItemSpec>& Tree();
    // The written shortcut on Linux keys: Cmd is Ctrl, Option is Alt ("Cmd+Cmd+Q" is Ctrl+Q).
    static QKeySequence ShortcutFromText(const QString& text);

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(const char* menuName);
    void BuildItem(const ItemSpec& spec);

    QHash<QString, QAction*> mItems;
    QHash<QString, QPointer<QMenu>> mMenus;
    QList<QPointer<QMenu>> mTopMenus;
    QList<QAction*> mCommandItems;
    QSet<int> mShortcuts; // the command items' keys, as combined key codes
};

// The menu bar, built in full on the first call.
class MainMenuBar& MainMenuBar();
// Drops the menu bar (before the application object goes).
void DeleteMainMenuBar();
