// The application's own Open window on a small folder tree: rows and icons, choosing or
// entering, history, the favourites, drops, dates, and Shift+Open handing a package to the shell.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/resourcefiles.h"
#include "controls/actioncancelbuttons.h"
#include "controls/systembeep.h"
#include "foundation/filetypes.h"
#include "media/folderitembrowser.h"
#include "media/fullpathwindow.h"
#include "media/uberbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QImage IconImage(const QImage& picture)
{
    return QIcon(QPixmap::fromImage(picture)).pixmap(16, 16).toImage();
}

// Runs the action on the modal window of the type once it shows, while the caller waits in it.
template <typename Window>
void WhenModal(std::function<void(Window*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(window);
        }
    });
    poll->start();
}

// Real document windows and the composition root's media windows.
class FolderItemBrowserTest : public ApplicationFixture
{
protected:

    void SetUp() override
    {
        AppFixture::SetUp();
        SetSystemBeepForTesting([this] { ++mBeeps; });
        OpenApp();
        for (const char* name : {"tree/Lesson.vtdp/quiz.xml", "tree/one.vtd", "tree/TWO.VTD", "tree/quiz.xml",
                                 "tree/notes.txt", "tree/.hidden.vtd", "tree/old.vtdp.txt", "tree/sub/inner.vtd"})
            WriteFile(QString::fromLatin1(name), "x");
        ASSERT_TRUE(QFile::link(TempPath(u"tree/sub"_s), TempPath(u"tree/shortcut"_s)));
        mTree = TempPath(u"tree"_s);
        mBrowser = std::make_unique<FolderItemBrowser>();
    }

    void TearDown() override
    {
        mBrowser.reset();
        SetSystemBeepForTesting({});
        AppFixture::TearDown();
    }

    void RegisterAsTheShellDoes()
    {
        mBrowser->AddRegisteredFileType(VeltraneTypes::VeltraneProject(), vtd_image());
        mBrowser->AddRegisteredFileType(VeltraneTypes::VeltraneDoc(), vtd_image());
        mBrowser->AddRegisteredFileName(u"quiz.xml"_s);
        mBrowser->AddRegisteredFileName(u"quiz.vtd"_s);
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < mBrowser->FolderView()->topLevelItemCount(); ++row)
            rows.append(mBrowser->FolderView()->topLevelItem(row)->text(0));
        return rows;
    }

    QTreeWidgetItem* Row(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = mBrowser->FolderView()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    void Select(const QString& name)
    {
        QTreeWidgetItem* row = Row(name);
        ASSERT_TRUE(row) << name.toStdString();
        mBrowser->FolderView()->setCurrentItem(row);
    }

    void Click(UberButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5}); }

    struct Nav { bool back; bool forward; bool up; };
    Nav NavEnabled() const
    {
        return {mBrowser->LastFolderButton()->isEnabled(), mBrowser->NextFolderButton()->isEnabled(),
                mBrowser->UpFolderButton()->isEnabled()};
    }

    int mBeeps = 0;
    QString mTree;
    std::unique_ptr<FolderItemBrowser> mBrowser;
};

} // namespace

TEST_F(FolderItemBrowserTest, ListsRegisteredItemsFoldersAndLinkedFoldersWithTheirIcons)
{
    RegisterAsTheShellDoes();
    mBrowser->ShowFolder(mTree, false);
    QStringList rows = Rows();
    rows.sort();
    // The link shows what it points to; the hidden file, the text file and ".vtdp.txt" are left out.
    EXPECT_EQ(rows, (QStringList{u"Lesson.vtdp"_s, u"TWO.VTD"_s, u"one.vtd"_s, u"quiz.xml"_s, u"sub"_s, u"sub"_s}));
    EXPECT_EQ(Row(u"Lesson.vtdp"_s)->icon(0).pixmap(16, 16).toImage(), IconImage(UberFileType(
        VeltraneTypes::VeltraneProject(), vtd_image()).GetImage()));
    EXPECT_EQ(Row(u"TWO.VTD"_s)->icon(0).pixmap(16, 16).toImage(), Row(u"Lesson.vtdp"_s)->icon(0).pixmap(16, 16).toImage());
    EXPECT_EQ(Row(u"quiz.xml"_s)->icon(0).pixmap(16, 16).toImage(), IconImage(file_image()));
    EXPECT_EQ(Row(u"sub"_s)->icon(0).pixmap(16, 16).toImage(), IconImage(mac_folder_image()));

    // Rows follow the registrations in force when the folder is shown.
    FolderItemBrowser everything;
    everything.ShowFolder(mTree, false);
    EXPECT_EQ(everything.FolderView()->topLevelItemCount(), 8);
    everything.mShowInvisibles = true;
    everything.ShowFolder(mTree, false);
    EXPECT_EQ(everything.FolderView()->topLevelItemCount(), 9);
}

TEST_F(FolderItemBrowserTest, OpenChoosesRegisteredItemsAndEntersFolders)
{
    struct Case { const char* name; bool types; QString row; QString chosen; QString folderAfter; };
    const Case kCases[] = {
        {"package is chosen, and entered", true, u"Lesson.vtdp"_s, u"tree/Lesson.vtdp"_s, u"tree/Lesson.vtdp"_s},
        {"document in capitals", true, u"TWO.VTD"_s, u"tree/TWO.VTD"_s, u"tree"_s},
        {"registered name", true, u"quiz.xml"_s, u"tree/quiz.xml"_s, u"tree"_s},
        {"folder is entered", true, u"sub"_s, QString(), u"tree/sub"_s},
        {"no types: a document is only shown", false, u"one.vtd"_s, QString(), u"tree"_s},
        {"no types: a name is still chosen", false, u"quiz.xml"_s, u"tree/quiz.xml"_s, u"tree"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mBrowser = std::make_unique<FolderItemBrowser>();
        if (c.types)
            RegisterAsTheShellDoes();
        else
            mBrowser->AddRegisteredFileName(u"quiz.xml"_s);
        mBrowser->show();
        mBrowser->ShowFolder(mTree, false);
        Select(c.row);
        mBrowser->OpenFolderItem();
        EXPECT_EQ(mBrowser->mSelectedItem, c.chosen.isEmpty() ? QString() : TempPath(c.chosen));
        EXPECT_EQ(mBrowser->isVisible(), c.chosen.isEmpty());
        EXPECT_EQ(mBrowser->GetCurrentFolder(), TempPath(c.folderAfter));
    }
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(FolderItemBrowserTest, OpenWithoutASelectionAsksForOne)
{
    mBrowser->ShowFolder(mTree, false);
    mBrowser->ActionCancelButtons1()->ActionButton()->click();
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_TRUE(MessagesShown().first().contains(u"You need to select an item from the list"_s));
    EXPECT_TRUE(mBrowser->mSelectedItem.isEmpty());
}

TEST_F(FolderItemBrowserTest, BackForwardAndUpKeepTheHistory)
{
    mBrowser->ShowFolder(mTree, false);
    EXPECT_EQ(mBrowser->FolderPathPop()->itemText(0), u"tree"_s);
    EXPECT_EQ(mBrowser->FolderPathPop()->itemData(1).toString(), QFileInfo(mTree).absolutePath());
    EXPECT_FALSE(NavEnabled().back);
    mBrowser->ShowFolder(TempPath(u"tree/sub"_s), false);
    // The same folder again is a further step back.
    mBrowser->ShowFolder(TempPath(u"tree/sub"_s), false);
    EXPECT_TRUE(NavEnabled().back);

    Click(mBrowser->LastFolderButton());
    EXPECT_EQ(mBrowser->GetCurrentFolder(), TempPath(u"tree/sub"_s));
    Click(mBrowser->LastFolderButton());
    EXPECT_EQ(mBrowser->GetCurrentFolder(), mTree);
    EXPECT_FALSE(NavEnabled().back);
    EXPECT_TRUE(NavEnabled().forward);
    Click(mBrowser->NextFolderButton());
    EXPECT_EQ(mBrowser->GetCurrentFolder(), TempPath(u"tree/sub"_s));

    // A new move (Up) empties the forward stack.
    Click(mBrowser->UpFolderButton());
    EXPECT_EQ(mBrowser->GetCurrentFolder(), mTree);
    EXPECT_FALSE(NavEnabled().forward);
    EXPECT_TRUE(NavEnabled().back);

    // A missing folder beeps and changes nothing.
    mBrowser->ShowFolder(TempPath(u"gone"_s), false);
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(mBrowser->GetCurrentFolder(), mTree);
    EXPECT_FALSE(NavEnabled().forward);

    // At the top of the file system Up has nowhere to go.
    mBrowser->ShowFolder(QDir::rootPath(), false);
    EXPECT_EQ(mBrowser->FolderPathPop()->count(), 1);
    EXPECT_FALSE(NavEnabled().up);
}

TEST_F(FolderItemBrowserTest, FavoritesMenuOffersPlacesThenRecentItems)
{
    mBrowser->ShowFolder(mTree, false);
    mBrowser->FavoritesMenu_Open();
    mBrowser->FavoritesMenu_Open();
    QStringList texts;
    for (QAction* action : mBrowser->FavoritesMenu()->actions())
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    // Filled anew at each opening, and without a separator when there is no recent item.
    EXPECT_EQ(texts, (QStringList{u"Documents"_s, u"Shared Documents"_s, u"Favorites"_s, u"Desktop"_s,
                                  u"Full Path..."_s}));

    // There is no Favorites folder here: it beeps as a missing folder does.
    mBrowser->FavoritesMenu()->actions()[2]->trigger();
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(mBrowser->GetCurrentFolder(), mTree);

    WhenModal<FullPathWindow>([this](FullPathWindow* window) {
        EXPECT_EQ(window->PathField()->text(), mTree);
        window->PathField()->setText(TempPath(u"tree/sub"_s));
        window->ActionCancelButtons1()->ActionButton()->click();
    });
    mBrowser->FavoritesMenu()->actions()[4]->trigger();
    EXPECT_EQ(mBrowser->GetCurrentFolder(), TempPath(u"tree/sub"_s));

    WhenModal<FullPathWindow>([](FullPathWindow* window) {
        window->PathField()->setText(u"/somewhere/else"_s);
        window->ActionCancelButtons1()->CancelButton()->click();
    });
    mBrowser->FavoritesMenu()->actions()[4]->trigger();
    EXPECT_EQ(mBeeps, 2);
    EXPECT_EQ(mBrowser->GetCurrentFolder(), TempPath(u"tree/sub"_s));
}

TEST_F(FolderItemBrowserTest, FullPathIsTakenExactlyAsTyped)
{
    struct Case { const char* name; QString typed; bool ok; QString result; };
    const Case kCases[] = {
        {"unchanged", QString(), true, QString()},
        {"spaces kept", u" /tmp/x "_s, true, u" /tmp/x "_s},
        {"cancel", u"/tmp"_s, false, QString()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FullPathWindow window;
        WhenModal<FullPathWindow>([&c](FullPathWindow* shown) {
            if (!c.typed.isEmpty())
                shown->PathField()->setText(c.typed);
            (c.ok ? shown->ActionCancelButtons1()->ActionButton() : shown->ActionCancelButtons1()->CancelButton())->click();
        });
        const QString result = window.AskUserForFolderItem(mTree);
        EXPECT_EQ(result, std::string(c.name) == "unchanged" ? mTree : c.result);
    }
}

TEST_F(FolderItemBrowserTest, DroppedItemShowsTheFolderThatHoldsIt)
{
    mBrowser->ShowFolder(TempPath(u"tree/sub"_s), false);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(TempPath(u"tree/Lesson.vtdp"_s)), QUrl::fromLocalFile(QDir::rootPath())});
    QWidget* viewport = mBrowser->FolderView()->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(mBrowser->GetCurrentFolder(), mTree);
    EXPECT_TRUE(Rows().contains(u"Lesson.vtdp"_s));
    EXPECT_TRUE(mBrowser->FolderView()->selectedItems().isEmpty());
    EXPECT_TRUE(NavEnabled().back);
}

TEST_F(FolderItemBrowserTest, DateColumnSortsByTimeAndFitsItsWidth)
{
    const QDateTime base(QDate(2024, 3, 9), QTime(12, 0));
    const QStringList byAge = {u"b"_s, u"c"_s, u"a"_s};
    for (int i = 0; i < byAge.size(); ++i) {
        QFile file(TempPath(u"dated/"_s + byAge[i]));
        WriteFile(u"dated/"_s + byAge[i], "x");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(base.addDays(i * 400), QFileDevice::FileModificationTime));
    }
    mBrowser->ShowFolder(TempPath(u"dated"_s), false);
    QHeaderView* header = mBrowser->FolderView()->header();
    header->sectionClicked(1);
    EXPECT_EQ(Rows(), byAge);
    header->sectionClicked(1);
    EXPECT_EQ(Rows(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
    header->sectionClicked(0);
    EXPECT_EQ(Rows(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    const QLocale locale;
    EXPECT_EQ(header->sectionSize(1), 120);
    EXPECT_EQ(FolderItemBrowser::DateText(base, 100), locale.toString(base.date(), QLocale::ShortFormat));
    EXPECT_EQ(FolderItemBrowser::DateText(base, 151), locale.toString(base.date(), QLocale::LongFormat));
    const QString abbreviated = FolderItemBrowser::DateText(base, 120);
    EXPECT_TRUE(abbreviated.contains(u"2024"_s));
    EXPECT_TRUE(abbreviated.contains(locale.monthName(3, QLocale::ShortFormat)));
}

TEST_F(FolderItemBrowserTest, ShiftOpenHandsTheChosenPackageToTheShell)
{
    WriteFile(u"tree/Lesson.vtdp/quiz.xml"_s,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VeltraneDoc version=\"2.5.14\">\n"
              "<QuizName>Lesson</QuizName>\n<QAPair>\n<Question>Q</Question>\n<Answer type=\"short\">A</Answer>\n"
              "</QAPair>\n</VeltraneDoc>\n");
    App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    WhenModal<FolderItemBrowser>([this](FolderItemBrowser* browser) {
        browser->ShowFolder(mTree, false);
        const QList<QTreeWidgetItem*> rows = browser->FolderView()->findItems(u"Lesson.vtdp"_s, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        browser->FolderView()->setCurrentItem(rows.first());
        browser->ActionCancelButtons1()->ActionButton()->click();
    });
    App().HandleOpen(QString());
    App().mReadKeyboardModifiers = nullptr;
    DocumentWindow* top = App().GetTopMainWindow();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetProjectFolder(), TempPath(u"tree/Lesson.vtdp"_s));
    EXPECT_EQ(top->GetCoreWindowName(), u"Lesson"_s);
    EXPECT_TRUE(MessagesShown().isEmpty());
}

// Shift+Open starts in the Documents folder, which a home may lack.
TEST_F(FolderItemBrowserTest, AMissingStartFolderStartsInTheHomeFolder)
{
    WriteFile(u"home/lesson.vtd"_s, "x");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", TempPath(u"home"_s).toUtf8());
    QString shown;
    QStringList rows;
    bool upEnabled = false;
    WhenModal<FolderItemBrowser>([&](FolderItemBrowser* browser) {
        shown = browser->GetCurrentFolder();
        for (int row = 0; row < browser->FolderView()->topLevelItemCount(); ++row)
            rows << browser->FolderView()->topLevelItem(row)->text(0);
        upEnabled = browser->UpFolderButton()->isEnabled();
        browser->reject();
    });
    const QString chosen = mBrowser->AskUserForFolderItem(TempPath(u"home/Documents"_s));
    qputenv("HOME", oldHome);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(shown, TempPath(u"home"_s));
    EXPECT_EQ(rows, QStringList{u"lesson.vtd"_s});
    EXPECT_TRUE(upEnabled);
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(FolderItemBrowserTest, EscapeInTheFolderMenuClosesOnlyTheMenu)
{
    RegisterAsTheShellDoes();
    bool openAfterMenuEscape = false;
    WhenModal<FolderItemBrowser>([&](FolderItemBrowser* browser) {
        browser->FolderPathPop()->showPopup();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        // Through the window system, as a real key press comes.
        QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(QApplication::activePopupWidget());
        openAfterMenuEscape = browser->isVisible();
        QTest::keyClick(browser->windowHandle(), Qt::Key_Escape);
        if (browser->isVisible()) {
            ADD_FAILURE() << "the second Escape did not cancel";
            browser->reject();
        }
    });
    EXPECT_TRUE(mBrowser->AskUserForFolderItem(mTree).isEmpty());
    EXPECT_TRUE(openAfterMenuEscape);
    EXPECT_FALSE(mBrowser->isVisible());
}
