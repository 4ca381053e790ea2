/*
 * Shows one folder at a time in a two-column tree and returns the path of a chosen item. Moves
 * between folders end in ShowFolder, which updates the history, rebuilds the path pop-up and the
 * list, and then sets the buttons. The pop-up's first row doubles as the record of the current
 * folder, so nothing else stores it. Choosing a registered item stores its path and hides the
 * dialog, which ends the modal loop in AskUserForFolderItem. File types and names have to be
 * registered before a folder is shown, because the list is filtered while it is being filled.
 */
#include "media/folderitembrowser.h"

#include "app/recentitemmenu.h"
#include "app/resourcefiles.h"
#include "controls/actioncancelbuttons.h"
#include "controls/systembeep.h"
#include "foundation/dialogservice.h"
#include "media/fullpathwindow.h"
#include "media/uberbutton.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDateColumn = 1;
constexpr int kMaxRecentItems = 5;
// The item's full path is kept under this role in column 0. Sorting, date drawing and opening read
// it from there, since the visible name alone does not locate the item.
constexpr int kItemRole = Qt::UserRole;

QString DisplayName(const QString& item)
{
    // The file name of a root such as "/" is empty, so a root shows its whole path instead.
    const QFileInfo info(item);
    return info.isRoot() ? QDir::toNativeSeparators(item) : info.fileName();
}

QDateTime Modified(const QString& item)
{
    return QFileInfo(item).lastModified();
}

// A row whose date column sorts by time, not by the text shown.
class BrowserRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // A row that is not in a tree yet has no sort column to ask for, so it compares as if by
        // name.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column != kDateColumn)
            return QTreeWidgetItem::operator<(other);
        // Both times are read from the file system at each comparison. Short date texts would sort
        // by their first characters, not by age.
        return Modified(data(0, kItemRole).toString()) < Modified(other.data(0, kItemRole).toString());
    }
};

// Shows the date in the long, abbreviated or short form that the column's width allows.
class DateDelegate : public QStyledItemDelegate
{
public:
    DateDelegate(QTreeWidget* view) : QStyledItemDelegate(view), mView(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills in the whole option first, including the stored text. Replacing the
        // text before this call would be undone by it.
        QStyledItemDelegate::initStyleOption(option, index);
        const QString item = index.siblingAtColumn(0).data(kItemRole).toString();
        // The width is taken anew each time, so dragging the header's edge switches the date form
        // without refilling the list.
        option->text = FolderItemBrowser::DateText(Modified(item), mView->header()->sectionSize(kDateColumn));
    }

private:
    QTreeWidget* mView;
};

UberButton* MakeButton(QWidget* parent, const QString& help, bool onMouseDown, const QImage& normal,
                       const QImage& over, const QImage& down, const QImage& disabled)
{
    auto* button = new UberButton(parent);
    button->setToolTip(help);
    button->mActionOnMouseDown = onMouseDown;
    button->mImage = normal;
    button->mOverImage = over;
    button->mDownImage = down;
    button->mDisabledImage = disabled;
    button->SetEnabled(true);
    return button;
}

} // namespace

// The child widgets get this dialog as their parent, which deletes them, so the raw pointers need
// no cleanup. The navigation buttons are created enabled and get their real state from
// EnableNavButtons at the end.
FolderItemBrowser::FolderItemBrowser()
    : mFolderPicture(mac_folder_image()),
      mFilePicture(UberFileType().GetImage()),
      mLastFolderButton(MakeButton(this, u"Previous Folder"_s, false, left_arrow(), left_arrow_over(),
                                   left_arrow_down(), left_arrow_disabled())),
      mNextFolderButton(MakeButton(this, u"Next Folder"_s, false, right_arrow(), right_arrow_over(),
                                   right_arrow_down(), right_arrow_disabled())),
      mFavoriteFoldersButton(MakeButton(this, u"Favorite Folders"_s, true, favs_heart(), favs_heart_over(),
                                        favs_heart_down(), favs_heart_disabled())),
      mFolderPathPop(new QComboBox(this)),
      mUpFolderButton(MakeButton(this, u"Up One Folder"_s, false, up_arrow(), up_arrow_over(), up_arrow_down(),
                                 up_arrow_disabled())),
      mFolderView(new QTreeWidget(this)),
      mButtons(new ActionCancelButtons(this)),
      mFavoritesMenu(new QMenu(this))
{
    mAnyFileType.MacType = u"????"_s;
    mAnyFileType.Name = u"any"_s;
    setWindowTitle(u"Open"_s);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(293, 157);

    mFolderView->setColumnCount(2);
    mFolderView->setHeaderLabels({u"Name"_s, u"Date Modified"_s});
    mFolderView->setRootIsDecorated(false);
    mFolderView->setUniformRowHeights(true);
    mFolderView->setIconSize(QSize(16, 16));
    mFolderView->setSelectionMode(QAbstractItemView::SingleSelection);
    mFolderView->setDragEnabled(false);
    mFolderView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mFolderView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mFolderView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mFolderView->setItemDelegateForColumn(kDateColumn, new DateDelegate(mFolderView));
    QHeaderView* header = mFolderView->header();
    header->setStretchLastSection(false);
    // The name column takes whatever width the date column leaves. The user can drag only the date
    // column, which starts at 120 and so shows the abbreviated date form.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(kDateColumn, QHeaderView::Interactive);
    header->resizeSection(kDateColumn, 120);
    header->setSectionsClickable(true);
    // Sorting hangs on the click alone and the tree's automatic sorting stays off, so a freshly
    // filled list keeps the order in which the directory gave its entries.
    connect(header, &QHeaderView::sectionClicked, this, &FolderItemBrowser::SortByColumn);
    mFolderView->setAcceptDrops(true);
    mFolderView->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, not at the view itself, so the
    // filter has to sit there.
    mFolderView->viewport()->installEventFilter(this);
    connect(mFolderView, &QTreeWidget::itemDoubleClicked, this, [this] { OpenFolderItem(); });

    mButtons->ActionButton()->setText(u"Open"_s);
    connect(mButtons, &ActionCancelButtons::ActionButtonPressed, this, &FolderItemBrowser::OpenFolderItem);
    connect(mButtons, &ActionCancelButtons::CancelButtonPressed, this, [this] {
        // The path is cleared before hiding because AskUserForFolderItem returns whatever this
        // member holds once the modal loop ends.
        mSelectedItem.clear();
        hide();
    });
    // The activated signal comes only from a choice by the user. Filling the pop-up or setting its
    // index in code therefore does not start another move.
    connect(mFolderPathPop, &QComboBox::activated, this, &FolderItemBrowser::FolderPathPop_Change);

    // Back and Forward move the current folder to the opposite stack themselves and pass true, so
    // that ShowFolder leaves both stacks alone. With A and B on the back stack and C shown, Back
    // shows B, leaves A behind and puts C on the forward stack.
    connect(mLastFolderButton, &UberButton::Action, this, [this] {
        if (mFolderStackBack.isEmpty())
            return;
        const QString folder = mFolderStackBack.takeLast();
        // The current folder has to be read before ShowFolder, which rebuilds the pop-up that
        // GetCurrentFolder reads.
        mFolderStackForward.append(GetCurrentFolder());
        ShowFolder(folder, true);
    });
    connect(mNextFolderButton, &UberButton::Action, this, [this] {
        if (mFolderStackForward.isEmpty())
            return;
        const QString folder = mFolderStackForward.takeLast();
        mFolderStackBack.append(GetCurrentFolder());
        ShowFolder(folder, true);
    });
    // Row 0 of the pop-up is the folder shown and row 1 its parent, so a count of one means there
    // is nowhere to go up. The handler is called directly because setting the index does not send
    // activated.
    connect(mUpFolderButton, &UberButton::Action, this, [this] {
        if (mFolderPathPop->count() > 1) {
            mFolderPathPop->setCurrentIndex(1);
            FolderPathPop_Change(1);
        }
    });
    connect(mFavoriteFoldersButton, &UberButton::Action, this, [this] {
        FavoritesMenu_Open();
        mFavoritesMenu->popup(mFavoriteFoldersButton->mapToGlobal(QPoint(0, mFavoriteFoldersButton->height())));
    });

    resize(406, 300);
    EnableNavButtons();
}

FolderItemBrowser::~FolderItemBrowser() = default;

void FolderItemBrowser::AddRegisteredFileType(const FileType& type, const QImage& picture)
{
    // Growing the vector can move its elements, so a pointer from GetItemsRegisteredFileType must
    // not be kept across a registration.
    mRegisteredTypes.emplace_back(type, picture);
}

void FolderItemBrowser::AddRegisteredFileName(const QString& name)
{
    mRegisteredFileNames.append(name);
}

QString FolderItemBrowser::AskUserForFolderItem(const QString& startFolder)
{
    // A start folder that is not there (no Documents folder) would leave the window empty.
    ShowFolder(QFileInfo(startFolder).isDir() ? startFolder : QDir::homePath(), false);
    // The list, not the path pop-up, takes the keys: arrows move through the rows.
    mFolderView->setFocus();
    // Blocks until the dialog is hidden, either by OpenFolderItem or by Cancel; both set
    // mSelectedItem first.
    exec();
    close();
    return mSelectedItem;
}

QString FolderItemBrowser::GetCurrentFolder() const
{
    return mFolderPathPop->count() > 0 ? mFolderPathPop->itemData(0).toString() : QString();
}

QString FolderItemBrowser::ItemOfRow(int row) const
{
    // A row number outside the list gives a null item here, which becomes an empty path.
    const QTreeWidgetItem* item = mFolderView->topLevelItem(row);
    return item ? item->data(0, kItemRole).toString() : QString();
}

// With historyMove false, the folder being left goes onto the back stack and the forward stack is
// emptied, as the old forward path no longer follows from here. The first folder shown has no
// predecessor, so nothing is stored for it. A missing folder returns before the stacks or the view
// are touched.
void FolderItemBrowser::ShowFolder(const QString& folder, bool historyMove)
{
    if (folder.isEmpty() || !QFileInfo::exists(folder)) {
        SystemBeep();
        return;
    }
    const QString current = GetCurrentFolder();
    if (!historyMove && !current.isEmpty()) {
        mFolderStackBack.append(current);
        mFolderStackForward.clear();
    }
    // The path is made absolute so that ShowFolderPop can climb from it to the root.
    const QString shown = QFileInfo(folder).absoluteFilePath();
    ShowFolderPop(shown);
    ShowFolderList(shown);
    // Comes last because the button states depend on both the stacks and the rebuilt pop-up.
    EnableNavButtons();
}

// Lists the folder and then each folder above it up to the root. "/home/work/docs" gives the rows
// "docs", "work", "home" and "/", each with its full path as item data.
void FolderItemBrowser::ShowFolderPop(const QString& folder)
{
    mFolderPathPop->clear();
    QDir dir(folder);
    for (;;) {
        const QString path = dir.absolutePath();
        mFolderPathPop->addItem(DisplayName(path), path);
        // Climbing also stops when cdUp fails, for instance at a parent that cannot be entered;
        // without that test the loop would repeat the same folder forever.
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    mFolderPathPop->setCurrentIndex(0);
}

void FolderItemBrowser::ShowFolderList(const QString& folder)
{
    mFolderView->clear();
    // Hiding the sort arrow marks the new list as unsorted and makes the next header click start
    // with ascending order again.
    mFolderView->header()->setSortIndicatorShown(false);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    QList<QTreeWidgetItem*> rows;
    for (const QFileInfo& entry : entries) {
        // Links stand for what they point to; a broken one is left out.
        const QFileInfo item = entry.isSymLink() ? QFileInfo(entry.symLinkTarget()) : entry;
        // Whether an entry is hidden is asked of the link itself, while existence, name, path and
        // date come from its target.
        if (!item.exists() || (!mShowInvisibles && entry.isHidden()))
            continue;
        const QString path = item.absoluteFilePath();
        // The filter sees the resolved path, so a link is judged by its target's extension and not
        // by its own name.
        if (!IncludeItemInList(path))
            continue;
        auto* row = new BrowserRow;
        row->setText(0, item.fileName());
        row->setData(0, kItemRole, path);
        row->setIcon(0, QIcon(QPixmap::fromImage(GetItemImage(path))));
        // This text is what the model holds; when drawn, DateDelegate replaces it with the form
        // that fits the column.
        row->setText(kDateColumn, QLocale().toString(item.lastModified().date(), QLocale::ShortFormat));
        rows.append(row);
    }
    // The rows are collected first and added in one call, which spares the view an update for each
    // row. From here on the tree owns them.
    mFolderView->addTopLevelItems(rows);
}

void FolderItemBrowser::EnableNavButtons()
{
    mLastFolderButton->SetEnabled(!mFolderStackBack.isEmpty());
    mNextFolderButton->SetEnabled(!mFolderStackForward.isEmpty());
    mUpFolderButton->SetEnabled(mFolderPathPop->count() > 1);
}

bool FolderItemBrowser::IncludeItemInList(const QString& item) const
{
    // Registered names do not switch the filter on: while no type is registered every item is
    // listed, though OpenFolderItem still accepts only registered ones.
    if (mRegisteredTypes.empty())
        return true;
    // Folders stay in a filtered list because they are the way to the files below them.
    return IsRegisteredItem(item) || QFileInfo(item).isDir();
}

bool FolderItemBrowser::IsRegisteredItem(const QString& item) const
{
    if (GetItemsRegisteredFileType(item))
        return true;
    return mRegisteredFileNames.contains(QFileInfo(item).fileName(), Qt::CaseInsensitive);
}

const UberFileType* FolderItemBrowser::GetItemsRegisteredFileType(const QString& item) const
{
    // The first match wins, so the order of registration decides which picture an extension gets
    // when two types share it.
    for (const UberFileType& type : mRegisteredTypes)
        if (ItemIsOfType(item, type))
            return &type;
    return nullptr;
}

bool FolderItemBrowser::ItemIsOfType(const QString& item, const FileType& type)
{
    // Extensions is a list parted by semicolons, such as "jpg;.png". Empty parts are skipped,
    // since one would turn into "." and match any name that ends in a dot.
    const QStringList extensions = type.Extensions.split(u';', Qt::SkipEmptyParts);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&item](const QString& extension) { return ItemHasExtension(item, extension); });
}

bool FolderItemBrowser::ItemHasExtension(const QString& item, QString extension)
{
    // The dot is added so that only a whole extension matches: "gif" becomes ".gif", which fits
    // "Logo.GIF" but not "mygif".
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    return QFileInfo(item).fileName().endsWith(extension, Qt::CaseInsensitive);
}

QImage FolderItemBrowser::GetItemImage(const QString& item) const
{
    if (item.isEmpty()) {
        QImage blank(16, 16, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    // The registered type is asked before the folder test, so a folder whose name carries a
    // registered extension shows that type's picture.
    if (const UberFileType* type = GetItemsRegisteredFileType(item))
        return type->GetImage();
    return QFileInfo(item).isDir() ? mFolderPicture : mFilePicture;
}

void FolderItemBrowser::OpenFolderItem()
{
    const QList<QTreeWidgetItem*> selected = mFolderView->selectedItems();
    if (selected.isEmpty()) {
        DialogService::Message message;
        message.message = u"You need to select an item from the list"_s;
        Dialogs().ShowMessage(message, this);
        return;
    }
    const QString item = selected.first()->data(0, kItemRole).toString();
    if (item.isEmpty())
        return;
    // Only a registered item is accepted as the answer. An item that is neither registered nor a
    // folder falls through both tests, and the window stays open.
    if (IsRegisteredItem(item)) {
        mSelectedItem = item;
        hide();
    }
    if (QFileInfo(item).isDir())
        ShowFolder(item, false);
}

void FolderItemBrowser::FolderPathPop_Change(int row)
{
    // Row 0 is the folder already shown, so choosing it does nothing and adds no history entry.
    if (row > 0)
        ShowFolder(mFolderPathPop->itemData(row).toString(), false);
}

void FolderItemBrowser::FavoritesMenu_Open()
{
    // The menu holds only what this opening adds.
    mFavoritesMenu->clear();
    for (const QString& text : {u"Documents"_s, u"Shared Documents"_s, u"Favorites"_s, u"Desktop"_s, u"Full Path..."_s})
        mFavoritesMenu->addAction(text);
    for (int index = 0; index < kMaxRecentItems; ++index) {
        const QString recent = RecentItemMenu::GetFolderItem(index);
        // The recent items end at the first empty one. The separator is added only after a first
        // item was found, so the menu never ends in a bare line.
        if (recent.isEmpty())
            break;
        if (index == 0)
            mFavoritesMenu->addSeparator();
        mFavoritesMenu->addAction(QFileInfo(recent).absoluteFilePath());
    }
    // Each action hands over its own text, which FavoritesMenu_Action uses as the key. Changing a
    // label here means changing the comparison there as well.
    for (QAction* action : mFavoritesMenu->actions())
        connect(action, &QAction::triggered, this, [this, text = action->text()] { FavoritesMenu_Action(text); });
}

void FolderItemBrowser::FavoritesMenu_Action(const QString& text)
{
    // Stays empty when the platform names no such location or the Full Path window is cancelled;
    // ShowFolder then beeps and keeps the present folder.
    QString folder;
    if (text == u"Documents"_s)
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    else if (text == u"Shared Documents"_s)
        folder = QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
    else if (text == u"Desktop"_s)
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    else if (text == u"Full Path..."_s)
        folder = FullPathWindow().AskUserForFolderItem(GetCurrentFolder().isEmpty() ? QDir::homePath()
                                                                                    : GetCurrentFolder());
    else if (text != u"Favorites"_s) // Linux has no Favorites folder: it beeps as a missing one.
        folder = text;
    ShowFolder(folder, false);
}

void FolderItemBrowser::DropItem(const QString& item)
{
    const QFileInfo info(item);
    // An item that is not a root leads to the folder around it: "/home/work/a.txt" shows
    // "/home/work".
    ShowFolder(info.isRoot() ? info.absoluteFilePath() : info.absolutePath(), false);
}

void FolderItemBrowser::SortByColumn(int column)
{
    QHeaderView* header = mFolderView->header();
    // A visible arrow on the same column means that this list was already sorted by it, so the
    // click reverses the order. Any other click sorts ascending.
    const bool again = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
    const Qt::SortOrder order = again && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                            : Qt::AscendingOrder;
    // The arrow is set before sorting because BrowserRow asks the tree for its sort column while
    // comparing.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    mFolderView->sortItems(column, order);
}

// Widths above 150 give the long form, 101 to 150 the abbreviated one, and 100 or less the short
// one.
QString FolderItemBrowser::DateText(const QDateTime& modified, int columnWidth)
{
    const QLocale locale;
    if (columnWidth > 150)
        return locale.toString(modified.date(), QLocale::LongFormat);
    if (columnWidth > 100) {
        // The long form with the month's and the day's names shortened.
        QString format = locale.dateFormat(QLocale::LongFormat);
        format.replace(u"MMMM"_s, u"MMM"_s).replace(u"dddd"_s, u"ddd"_s);
        return locale.toString(modified.date(), format);
    }
    return locale.toString(modified.date(), QLocale::ShortFormat);
}

// Returning true keeps the tree's own drag handling from seeing the event; false lets the viewport
// process it as usual.
bool FolderItemBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mFolderView->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag-enter and drag-move events derive from QDropEvent, so one cast serves both. Only
        // the first URL counts, here and at the drop.
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls() && drag->mimeData()->urls().first().isLocalFile()) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return false;
        drop->acceptProposedAction();
        DropItem(urls.first().toLocalFile());
        return true;
    }
    default:
        return false;
    }
}

void FolderItemBrowser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // The search also goes through nested children, so a button inside another child widget
        // follows the window's state too.
        for (UberButton* button : findChildren<UberButton*>())
            active ? button->Activate() : button->Deactivate();
    }
    QDialog::changeEvent(event);
}

// Places everything by fixed margins. At 406 by 300 the pop-up is 260 wide and the list 366 by
// 203. The lower bounds of 0 keep a very small window from producing negative sizes.
void FolderItemBrowser::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    mLastFolderButton->setGeometry(20, 11, 21, 21);
    mNextFolderButton->setGeometry(41, 11, 21, 21);
    mFavoriteFoldersButton->setGeometry(67, 11, 21, 21);
    mFolderPathPop->setGeometry(93, 11, std::max(0, w - 146), 20);
    mUpFolderButton->setGeometry(w - 41, 11, 21, 21);
    mFolderView->setGeometry(20, 43, std::max(0, w - 40), std::max(0, h - 97));
    mButtons->setGeometry(w - 298, h - 42, 300, 40);
}
