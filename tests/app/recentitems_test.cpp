// File > Open Recent.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"
#include "app/recentitemmenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Gives each test below the application fixture's menus and temporary files, plus a way to compare
// the whole Open Recent menu with one list.
class RecentItemsTest : public ApplicationFixture
{
protected:
    // Gives one string per action in menu order, with "-" standing for a separator.
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction* action : FileOpenRecent()->menu()->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
};

TEST_F(RecentItemsTest, TheNewestTenAreKeptOnceEach)
{
    QStringList files;
    // Eleven files are one more than the list holds. Added in order q0 to q10, the newest comes
    // first and q0 drops out, so index 0 is files[10] and index 9 is files[1].
    for (int i = 0; i < 11; ++i)
        files.append(WriteFile(QStringLiteral("q%1.vtd").arg(i), "x"));
    for (const QString& file : files)
        RecentItemMenu::AddItem(file);
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), files[10]);
    EXPECT_EQ(RecentItemMenu::GetFolderItem(9), files[1]);
    // An index past the last entry or below zero gives an empty string.
    EXPECT_EQ(RecentItemMenu::GetFolderItem(10), QString());
    EXPECT_EQ(RecentItemMenu::GetFolderItem(-1), QString());

    // Adding a listed file again moves it to the front, so the list still holds ten entries.
    RecentItemMenu::AddItem(files[5]);
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), files[5]);
    // The stored text is the paths joined by NUL characters, so the number of pieces is the number
    // of entries.
    EXPECT_EQ(RecentItemMenu::ItemsToString().split(QChar(0)).size(), 10);
    // This file was never written, and a path that does not exist is not added.
    RecentItemMenu::AddItem(TempPath(QStringLiteral("gone.vtd")));
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), files[5]);

    const QStringList texts = MenuTexts();
    // Ten entries, the separator and Clear Menu make twelve.
    ASSERT_EQ(texts.size(), 12);
    EXPECT_EQ(texts[0], QStringLiteral("q5"));
    EXPECT_EQ(texts.mid(10), QStringList({u"-"_s, u"Clear Menu"_s}));
}

TEST_F(RecentItemsTest, StoredTextIsLoadedAsItStandsLessMissingFiles)
{
    // Dropping the last path section leaves the package folder itself.
    const QString a = WriteFile(QStringLiteral("Tom & Jerry.vtdp/quiz.xml"), "x").section(QLatin1Char('/'), 0, -2);
    const QString b = WriteFile(QStringLiteral(".hidden"), "x");
    const QString c = WriteFile(QStringLiteral("nodot"), "x");
    const QChar nul(0);
    // Loading drops the missing path but keeps both copies of a; only AddItem merges duplicates.
    RecentItemMenu::ItemsFromString(a + nul + TempPath(QStringLiteral("missing")) + nul + a + nul + b + nul + c);
    EXPECT_EQ(RecentItemMenu::ItemsToString(), a + nul + a + nul + b + nul + c);
    // The menu shows names without their extension, so ".hidden" becomes empty. The ampersand is
    // doubled because Qt takes a single one in an action's text as a mnemonic mark.
    EXPECT_EQ(MenuTexts(), QStringList({u"Tom && Jerry"_s, u"Tom && Jerry"_s, u""_s, u"nodot"_s, u"-"_s, u"Clear Menu"_s}));

    // An empty list has no separator and no Clear Menu either.
    RecentItemMenu::ItemsFromString(QString());
    EXPECT_TRUE(MenuTexts().isEmpty());
    EXPECT_EQ(RecentItemMenu::ItemsToString(), QString());
}

TEST_F(RecentItemsTest, APackageNamedWithATrailingSlashIsListedByItsName)
{
    OpenApp();
    const QString package = WriteFile(u"Biology.vtdp/quiz.xml"_s, "<VeltraneDoc version=\"2.5.14\"></VeltraneDoc>")
                                .section(QLatin1Char('/'), 0, -2);
    // The slash must go before the path is stored, or the last path section, which gives the name,
    // would be empty.
    App().HandleOpen(package + u'/');
    EXPECT_EQ(RecentItemMenu::ItemsToString(), package);
    EXPECT_EQ(MenuTexts(), QStringList({u"Biology"_s, u"-"_s, u"Clear Menu"_s}));
    EXPECT_EQ(App().GetTopMainWindow()->GetCoreWindowName(), u"Biology"_s);
    // The same package without the slash is the same entry.
    RecentItemMenu::AddItem(package);
    EXPECT_EQ(RecentItemMenu::ItemsToString(), package);
}

TEST_F(RecentItemsTest, AMissingEntryLeavesAtOnceAndOffersASearch)
{
    OpenApp();
    const QString file = WriteFile(QStringLiteral("lost.vtd"), "x");
    RecentItemMenu::AddItem(file);
    QFile::remove(file);
    for (DialogService::Button answer : {DialogService::Button::Cancel, DialogService::Button::Action}) {
        // AddItem ignores missing files, so the file is written again for each answer and removed
        // once it is listed.
        RecentItemMenu::AddItem(WriteFile(QStringLiteral("lost.vtd"), "x"));
        QFile::remove(file);
        // The question is asked inside trigger(), so its answer has to be queued first.
        mDialogs.mButtonAnswers.enqueue(answer);
        const qsizetype dialogs = mDialogs.mFileDialogTitles.size();
        FileOpenRecent()->menu()->actions().first()->trigger();
        // The entry goes whichever answer is given.
        EXPECT_TRUE(RecentItemMenu::ItemsToString().isEmpty());
        ASSERT_FALSE(mDialogs.mShownMessages.isEmpty());
        const DialogService::Message& question = mDialogs.mShownMessages.last();
        EXPECT_EQ(question.message, QStringLiteral("Veltrane couldn't find \"lost.vtd\".  Would you like to search for it?"));
        EXPECT_EQ(question.actionCaption, QStringLiteral("Search"));
        EXPECT_EQ(question.cancelCaption, QStringLiteral("Don't Search"));
        // Search shows the open dialog.
        EXPECT_EQ(mDialogs.mFileDialogTitles.size(), dialogs + (answer == DialogService::Button::Action ? 1 : 0));
    }
}

TEST_F(RecentItemsTest, ChoosingAnEntryOpensItAndClearMenuEmptiesTheList)
{
    OpenApp();
    const QString file = WriteFile(QStringLiteral("kept.vtd"),
                                   "<VeltraneDoc version=\"2.5.14\"><QuizName>K</QuizName></VeltraneDoc>");
    RecentItemMenu::AddItem(file);
    MenuRouter::Instance().UpdateMenus();
    QAction* entry = FileOpenRecent()->menu()->actions().first();
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(App().GetTopMainWindow()->GetCoreWindowName(), QStringLiteral("kept (Veltrane 2.5.14)"));
    // Clear Menu is the last action of a filled menu.
    FileOpenRecent()->menu()->actions().last()->trigger();
    EXPECT_TRUE(MenuTexts().isEmpty());
}

} // namespace
