#pragma once

#include <QAction>
#include <QList>
#include <QString>

// One entry of File > Open Recent, bound to a package or data file. The shared list holds
// the newest first, at most ten after an addition, and the submenu always shows it.
class RecentItemMenu : public QAction
{
    Q_OBJECT

public:
    // An entry for the file (valid when it exists). The path form is the file's
    // absolute path.
    explicit RecentItemMenu(const QString& path);

    bool IsValid() const { return mIsValid; }
    bool Equals(const RecentItemMenu& other) const;
    QString ToString() const;
    QString FolderItem() const { return mFolderItem; }

    void Event_EnableMenu();
    void Event_Action();

    // Puts the file at the top of the list (a missing file changes nothing).
    static void AddItem(const QString& item);
    // The list in its stored form: the paths joined by NUL characters.
    static QString ItemsToString();
    // Replaces the list with the stored paths whose files exist.
    static void ItemsFromString(const QString& text);
    static void ClearItems();
    // The file of the entry at the index (0 the newest), "" past the ends.
    static QString GetFolderItem(int index);
    // Enables every entry that has a file (the submenu's own update).
    static void EnableAll();

    // The name with "&" doubled, cut before its last ".".
    static QString GetBaseName(const QString& name);
    // 1-based position of the last ".", 0 for none.
    static qsizetype FindLastDotPosition(const QString& text);

private:
    void RemoveSelf();
    static void UpdateMenus();

    QString mFolderItem;
    bool mIsValid = false;
};
