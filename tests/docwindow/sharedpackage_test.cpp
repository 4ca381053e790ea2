// One package open in two running copies of the program: each copy is told of the other, and
// neither replaces what the other saved without asking.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "model/modeltypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class SharedPackageTest : public DocWindowFixture
{
protected:
    // A new window with one question, saved as the package.
    MainWindow* SavedWindow(const QString& package, const QString& text)
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {text}, AnswerType::Essay);
        mDialogs.mPathAnswers.enqueue(package);
        EXPECT_TRUE(window->HandleSave(QString()));
        return window;
    }

    // What another copy of the program does when it saves: a whole new package swapped in.
    void SaveFromAnotherCopy(const QString& package)
    {
        const QString other = WriteFile(u"other-copy/quiz.xml"_s, "<VeltraneDoc>FROM B</VeltraneDoc>");
        ASSERT_TRUE(FolderItemExtensions::MoveFolderItemTo(QFileInfo(other).absolutePath(), package, nullptr));
    }

    static QByteArray QuizXml(const QString& package)
    {
        QFile file(package + u"/quiz.xml"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void CloseWindow(MainWindow* window)
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qsizetype MessagesContaining(const QString& words) const
    {
        return mDialogs.MessagesShown().filter(words).size();
    }
};

TEST_F(SharedPackageTest, ASaveAsksBeforeReplacingAPackageChangedOnDiskSinceTheWindowWroteIt)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> change;
    };
    const Case cases[] = {
        {"another copy saved", [this](const QString& package) { SaveFromAnotherCopy(package); }},
        {"edited in place",
         [](const QString& package) {
             QFile file(package + u"/quiz.xml"_s);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("<!-- FROM B -->");
         }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = TempPath(u"Shared%1.vtdp"_s.arg(++round));
        MainWindow* window = SavedWindow(package, u"FROM A"_s);
        c.change(package);
        AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);

        // Cancelled: the other change stays on disk and this window keeps its own.
        const qsizetype messages = mDialogs.mShownMessages.size();
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
        EXPECT_FALSE(window->HandleSave(package));
        ASSERT_EQ(mDialogs.mShownMessages.size(), messages + 1);
        EXPECT_TRUE(mDialogs.mShownMessages.last().message.contains(u"changed on disk"_s));
        EXPECT_TRUE(QuizXml(package).contains("FROM B"));
        EXPECT_TRUE(window->GetDirtyFlag());

        // Replaced when the teacher agrees; from then on the package is this window's again.
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_TRUE(QuizXml(package).contains("MORE FROM A"));
        EXPECT_FALSE(QuizXml(package).contains("FROM B"));
        AddQuestions(window, {u"LAST FROM A"_s}, AnswerType::Essay);
        const qsizetype asked = mDialogs.mShownMessages.size();
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_EQ(mDialogs.mShownMessages.size(), asked);
        CloseWindow(window);
    }
}

TEST_F(SharedPackageTest, OpeningAPackageThatAnotherCopyHoldsSaysSo)
{
    const QString package = TempPath(u"Held.vtdp"_s);
    CloseWindow(SavedWindow(package, u"Held"_s));
    const QString words = u"already open in another copy"_s;

    // Another copy holds the package: opening it here says so, and opens it all the same.
    {
        FolderLock otherCopy;
        ASSERT_EQ(otherCopy.LockShared(package), FolderLock::Holders::None);
        App().HandleOpen(package);
        EXPECT_EQ(MessagesContaining(words), 1);
        ASSERT_TRUE(App().GetTopMainWindow());
        EXPECT_EQ(App().GetTopMainWindow()->GetProjectFolder(), package);
        CloseWindow(dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow()));
    }

    // Nobody else holds it: nothing is said, and the window holds it while it is open, also
    // after a save has swapped in a new folder.
    App().HandleOpen(package);
    EXPECT_EQ(MessagesContaining(words), 1);
    auto* window = dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow());
    FolderLock probe;
    EXPECT_EQ(probe.LockShared(package), FolderLock::Holders::Others);
    AddQuestions(window, {u"Changed"_s}, AnswerType::Essay);
    ASSERT_TRUE(window->HandleSave(package));
    EXPECT_EQ(probe.LockShared(package), FolderLock::Holders::Others);
    probe.Unlock();
    CloseWindow(window);
    EXPECT_TRUE(probe.TryLock(package));
}

TEST_F(SharedPackageTest, OpeningAgainAPackageChangedOnDiskSaysTheWindowShowsItAsItWas)
{
    const QString package = TempPath(u"Stale.vtdp"_s);
    MainWindow* window = SavedWindow(package, u"FROM A"_s);
    const QString words = u"changed on disk"_s;
    App().HandleOpen(package);
    EXPECT_EQ(MessagesContaining(words), 0);

    SaveFromAnotherCopy(package);
    App().HandleOpen(package);
    EXPECT_EQ(MessagesContaining(words), 1);
    EXPECT_EQ(App().GetTopMainWindow(), static_cast<DocumentWindow*>(window));
}

TEST_F(SharedPackageTest, APackageMovedWhileOpenBringsItsWindowForwardFromItsNewPlace)
{
    int round = 0;
    for (const QString& item : {u""_s, u"/quiz.xml"_s}) {
        SCOPED_TRACE(item.toStdString());
        ++round;
        MainWindow* window = SavedWindow(TempPath(u"Before%1.vtdp"_s.arg(round)), u"Moved"_s);
        const QString moved = TempPath(u"After%1.vtdp"_s.arg(round));
        ASSERT_TRUE(QDir().rename(window->GetProjectFolder(), moved));
        const qsizetype windows = App().DocumentWindowsFrontToBack().size();
        mDialogs.mShownMessages.clear();

        App().HandleOpen(moved + item);
        EXPECT_EQ(mDialogs.MessagesShown(), QStringList());
        EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), windows);
        EXPECT_EQ(App().GetTopMainWindow(), static_cast<DocumentWindow*>(window));
        CloseWindow(window);
    }
}

} // namespace
