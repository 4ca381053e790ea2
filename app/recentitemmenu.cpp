/*
 * Keeps the Open Recent submenu as a list of menu actions, each bound to one existing path. The
 * static methods change the shared list and then call UpdateMenus, which rebuilds the submenu from
 * it. Choosing an entry opens its path, or removes the entry and offers a search when the path has
 * gone. ItemsToString and ItemsFromString turn the list into one string and back.
 */
#include "app/recentitemmenu.h"

#include "app/app.h"
#include "app/menuaccessors.h"
#include "foundation/dialogservice.h"
#include "foundation/folderitemextensions.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const int kMostItems = 10;
// A file path cannot contain NUL, so splitting at it gives back exactly the paths that were
// joined.
const QChar kSeparator = QChar(0);

// The entries, newest first. Owned here; a removed entry is deleted later, since it may be
// the one whose action is running.
QList<RecentItemMenu*>& List()
{
    static QList<RecentItemMenu*> list;
    return list;
}

// The caller takes the entry out of List() first; one left there would be put back into the menu
// by UpdateMenus and then deleted.
void Drop(RecentItemMenu* entry)
{
    if (QMenu* menu = FileOpenRecent()->menu())
        menu->removeAction(entry);
    entry->deleteLater();
}

} // namespace

RecentItemMenu::RecentItemMenu(const QString& path)
{
    // Either early return leaves the entry invalid, with an empty path and no connected action;
    // the callers delete such an entry.
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path))
        return;
    // Without a trailing "/" (as shell completion writes a package), whose name would be empty.
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    mFolderItem = info.filePath();
    mIsValid = true;
    QString name = info.fileName();
    // A single "&" in an action's text marks a shortcut letter, so "Q&A.txt" becomes "Q&&A" and
    // shows as "Q&A".
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    setText(GetBaseName(name));
    connect(this, &QAction::triggered, this, &RecentItemMenu::Event_Action);
}

qsizetype RecentItemMenu::FindLastDotPosition(const QString& text)
{
    return text.lastIndexOf(QLatin1Char('.')) + 1;
}

QString RecentItemMenu::GetBaseName(const QString& name)
{
    const qsizetype position = FindLastDotPosition(name);
    // For "quiz.txt" the position is 5 and the first 4 characters remain; without a dot it is 0
    // and the whole name is kept.
    return position < 1 ? name : name.left(position - 1);
}

bool RecentItemMenu::Equals(const RecentItemMenu& other) const
{
    return !mFolderItem.isEmpty() && FolderItemExtensions::Equals(mFolderItem, other.mFolderItem);
}

QString RecentItemMenu::ToString() const
{
    return mFolderItem;
}

void RecentItemMenu::Event_EnableMenu()
{
    if (!mFolderItem.isEmpty())
        setEnabled(true);
}

void RecentItemMenu::Event_Action()
{
    if (!mFolderItem.isEmpty() && QFileInfo::exists(mFolderItem)) {
        App().HandleOpen(mFolderItem);
        return;
    }
    mIsValid = false;
    // Taken before RemoveSelf, which schedules this entry for deletion; nothing after that call
    // uses its members.
    const QString name = QFileInfo(mFolderItem).fileName();
    RemoveSelf();
    DialogService::Message question;
    question.message = QStringLiteral("Veltrane couldn't find \"%1\".  Would you like to search for it?").arg(name);
    question.actionCaption = QStringLiteral("Search");
    question.cancelCaption = QStringLiteral("Don't Search");
    if (Dialogs().ShowMessage(question) == DialogService::Button::Action)
        App().HandleOpen(QString());
}

void RecentItemMenu::RemoveSelf()
{
    if (List().removeOne(this)) {
        Drop(this);
        UpdateMenus();
    }
}

void RecentItemMenu::AddItem(const QString& item)
{
    auto* entry = new RecentItemMenu(item);
    if (!entry->IsValid()) {
        delete entry;
        return;
    }
    QList<RecentItemMenu*>& list = List();
    list.prepend(entry);
    // Goes from the end so that takeAt does not shift entries still to be checked, and stops at 1
    // to spare the new one at 0. Adding B to A, B, C gives B, A, B, C and then B, A, C.
    for (qsizetype i = list.size() - 1; i >= 1; --i) {
        if (list[i]->Equals(*entry))
            Drop(list.takeAt(i));
    }
    while (list.size() > kMostItems)
        Drop(list.takeLast());
    UpdateMenus();
}

QString RecentItemMenu::ItemsToString()
{
    QStringList paths;
    for (const RecentItemMenu* entry : List())
        paths.append(entry->ToString());
    return paths.join(kSeparator);
}

void RecentItemMenu::ItemsFromString(const QString& text)
{
    QList<RecentItemMenu*>& list = List();
    while (!list.isEmpty())
        Drop(list.takeLast());
    // An empty text splits into one empty piece, which makes an invalid entry, so the list ends up
    // empty.
    for (const QString& piece : text.split(kSeparator)) {
        auto* entry = new RecentItemMenu(piece);
        if (entry->IsValid())
            list.append(entry);
        else
            delete entry;
    }
    UpdateMenus();
}

void RecentItemMenu::ClearItems()
{
    QList<RecentItemMenu*>& list = List();
    while (!list.isEmpty())
        Drop(list.takeLast());
    UpdateMenus();
}

QString RecentItemMenu::GetFolderItem(int index)
{
    return index >= 0 && index < List().size() ? List()[index]->mFolderItem : QString();
}

void RecentItemMenu::EnableAll()
{
    for (RecentItemMenu* entry : List())
        entry->Event_EnableMenu();
}

void RecentItemMenu::UpdateMenus()
{
    QMenu* menu = FileOpenRecent()->menu();
    // The separator and "Clear Menu" go with the rest; the entries are kept by the list.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        // Deleted later, not at once: "Clear Menu" itself leads here through ClearItems while its
        // signal is still being handled.
        if (!qobject_cast<RecentItemMenu*>(action))
            action->deleteLater();
    }
    for (RecentItemMenu* entry : List())
        menu->addAction(entry);
    // An empty list leaves the submenu entirely empty, without separator or "Clear Menu".
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
        QAction* clear = menu->addAction(QStringLiteral("Clear Menu"));
        QObject::connect(clear, &QAction::triggered, [] { ClearItems(); });
    }
}
