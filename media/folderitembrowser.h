#pragma once

#include "foundation/filetype.h"
#include "media/uberfiletype.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <vector>

class ActionCancelButtons;
class QComboBox;
class QMenu;
class QTreeWidget;
class UberButton;

// The application's own "Open" window: walks the file system a folder at a time and lets the
// user choose one item of the registered file types (matched on the name's extension) or
// registered exact names. Folders are entered; other items are only listed. Items are paths.
class FolderItemBrowser : public QDialog
{
    Q_OBJECT

public:
    FolderItemBrowser();
    ~FolderItemBrowser() override;

    // The first registration of a type serves; its rows get the picture as icon.
    void AddRegisteredFileType(const FileType& type, const QImage& picture);
    void AddRegisteredFileName(const QString& name);
    // Shows the start folder, or the home folder when it is not a folder, and runs the window
    // modally; the chosen item, "" when cancelled.
    QString AskUserForFolderItem(const QString& startFolder);

    // The folder shown; "" when none is.
    QString GetCurrentFolder() const;
    // Shows the folder (a beep when it is missing); a new move is remembered for Back.
    void ShowFolder(const QString& folder, bool historyMove);
    // Chooses or enters the selected row, as Open and a double-click do.
    void OpenFolderItem();
    // The Favorites menu as it was filled when it last opened.
    QMenu* FavoritesMenu() const { return mFavoritesMenu; }
    // Fills the Favorites menu; the button opens it after this.
    void FavoritesMenu_Open();
    // Shows the folder that holds the dropped item (the item itself when it has no parent).
    void DropItem(const QString& item);

    bool mShowInvisibles = false;
    QString mSelectedItem;

    UberButton* LastFolderButton() const { return mLastFolderButton; }
    UberButton* NextFolderButton() const { return mNextFolderButton; }
    UberButton* FavoriteFoldersButton() const { return mFavoriteFoldersButton; }
    UberButton* UpFolderButton() const { return mUpFolderButton; }
    QComboBox* FolderPathPop() const { return mFolderPathPop; }
    QTreeWidget* FolderView() const { return mFolderView; }
    ActionCancelButtons* ActionCancelButtons1() const { return mButtons; }
    // The item of a row of FolderView.
    QString ItemOfRow(int row) const;
    // The date shown for an item in a date column of the width.
    static QString DateText(const QDateTime& modified, int columnWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFolderPop(const QString& folder);
    void ShowFolderList(const QString& folder);
    void EnableNavButtons();
    bool IncludeItemInList(const QString& item) const;
    bool IsRegisteredItem(const QString& item) const;
    const UberFileType* GetItemsRegisteredFileType(const QString& item) const;
    static bool ItemIsOfType(const QString& item, const FileType& type);
    static bool ItemHasExtension(const QString& item, QString extension);
    QImage GetItemImage(const QString& item) const;
    void FavoritesMenu_Action(const QString& text);
    void FolderPathPop_Change(int row);
    void SortByColumn(int column);

    std::vector<UberFileType> mRegisteredTypes;
    QStringList mFolderStackBack;
    QStringList mFolderStackForward;
    QImage mFolderPicture;
    QImage mFilePicture;
    QStringList mRegisteredFileNames;
    FileType mAnyFileType;

    UberButton* mLastFolderButton;
    UberButton* mNextFolderButton;
    UberButton* mFavoriteFoldersButton;
    QComboBox* mFolderPathPop;
    UberButton* mUpFolderButton;
    QTreeWidget* mFolderView;
    ActionCancelButtons* mButtons;
    QMenu* mFavoritesMenu;
};
