// One package open in two running copies of the program: each copy is told of the other, and
// neither replaces what the other saved without asking.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "model/modeltypes.h"
#include "model/quiz.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class SharedPackageTest : public DocWindowFixture
{
protected:
    void TearDown() override
    {
        FolderItemExtensions::SetFileOperationHookForTesting({});
        DocWindowFixture::TearDown();
    }

    // A new window with one question and its picture, saved as the package.
    MainWindow* SavedWindow(const QString& package, const QString& text)
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {text}, AnswerType::Essay);
        window->GetQuiz()->AddMediaFileForQuestion(WriteFile(u"picture.jpg"_s, "PICTURE FROM A"),
                                                   window->GetCurrentQuestion().get());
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

    // Another copy saves once, at the first file operation "at" here on an item whose name ends
    // with named, or at the next operation after it.
    void AnotherCopySavesAt(const QString& package, FolderItemExtensions::FileOperation at, const QString& named,
                            bool after)
    {
        auto seen = std::make_shared<bool>(false);
        auto done = std::make_shared<bool>(false);
        FolderItemExtensions::SetFileOperationHookForTesting(
            [=, this](FolderItemExtensions::FileOperation operation, const QString& item) {
                if (*done)
                    return 0;
                const bool now = *seen || (operation == at && item.endsWith(named));
                if (now && after && !*seen) {
                    *seen = true;
                    return 0;
                }
                if (now) {
                    *done = true;
                    SaveFromAnotherCopy(package);
                }
                return 0;
            });
    }

    static QByteArray Bytes(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static QByteArray QuizXml(const QString& package) { return Bytes(package + u"/quiz.xml"_s); }

    // Whether the package is as the other copy saved it, and no longer as this window did.
    static bool FromOtherCopy(const QString& package)
    {
        return QuizXml(package).contains("FROM B") && !QuizXml(package).contains("FROM A");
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
        // Whether the change is on disk.
        std::function<bool(const QString&)> changed;
    };
    const auto quizFromB = [](const QString& package) { return QuizXml(package).contains("FROM B"); };
    const Case cases[] = {
        {"another copy saved", [this](const QString& package) { SaveFromAnotherCopy(package); }, quizFromB},
        {"edited in place",
         [](const QString& package) {
             QFile file(package + u"/quiz.xml"_s);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("<!-- FROM B -->");
         },
         quizFromB},
        {"its picture replaced by another program",
         [](const QString& package) {
             QFile file(package + u"/multimedia/mm_0.jpg"_s);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("PICTURE FROM B");
         },
         [](const QString& package) { return Bytes(package + u"/multimedia/mm_0.jpg"_s) == "PICTURE FROM B"; }},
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
        EXPECT_TRUE(c.changed(package));
        EXPECT_TRUE(window->GetDirtyFlag());

        // Replaced when the teacher agrees; from then on the package is this window's again.
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_TRUE(QuizXml(package).contains("MORE FROM A"));
        EXPECT_FALSE(c.changed(package));
        EXPECT_EQ(Bytes(package + u"/multimedia/mm_0.jpg"_s), "PICTURE FROM A");
        AddQuestions(window, {u"LAST FROM A"_s}, AnswerType::Essay);
        const qsizetype asked = mDialogs.mShownMessages.size();
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_EQ(mDialogs.mShownMessages.size(), asked);
        CloseWindow(window);
    }
}

// Stands for the other copy's process being killed: nothing after it runs.
struct Killed
{
};

// The other copy dies between its two renames, its save written whole: this window's next save
// first finishes that save (the package is never left off its name, and that copy's work never
// deleted), then asks before replacing it, as for any other copy's save that landed.
TEST_F(SharedPackageTest, ASaveAfterAnotherCopyDiedWithThePackageOffItsNameFinishesThatSaveAndAsks)
{
    const QString package = TempPath(u"Died.vtdp"_s);
    MainWindow* window = SavedWindow(package, u"FROM A"_s);
    // The other copy's disk cannot swap folders in one step: it has moved the package aside and
    // dies before its own copy takes the name.
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&package](FolderItemExtensions::FileOperation operation, const QString& item) {
            if (operation == FolderItemExtensions::FileOperation::Exchange)
                return EINVAL;
            if (operation == FolderItemExtensions::FileOperation::Rename && item == package)
                throw Killed();
            return 0;
        });
    EXPECT_THROW(SaveFromAnotherCopy(package), Killed);
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ASSERT_FALSE(QFileInfo::exists(package));

    AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
    const qsizetype messages = mDialogs.mShownMessages.size();
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(window->HandleSave(package));
    ASSERT_EQ(mDialogs.mShownMessages.size(), messages + 1);
    EXPECT_TRUE(mDialogs.mShownMessages.last().message.contains(u"changed on disk"_s));
    EXPECT_TRUE(QuizXml(package).contains("FROM B"));

    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    EXPECT_TRUE(window->HandleSave(package));
    EXPECT_TRUE(QuizXml(package).contains("MORE FROM A"));
    EXPECT_EQ(Bytes(package + u"/multimedia/mm_0.jpg"_s), "PICTURE FROM A");
    EXPECT_EQ(QDir(QFileInfo(package).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .filter(u".vthold"_s),
              QStringList());
    CloseWindow(window);
}

// Two packages whose names share their first 40 characters and more. Another copy's save of B
// dies at its swap; then A is opened, saved, and saved as a new name D here: nothing of B's is
// moved or deleted, D is written without a question, and B's next open finds B at its name.
TEST_F(SharedPackageTest, APackageNeverSettlesWhatASaveOfAnotherWithTheSameNameStartLeft)
{
    const QString start = u"Unit 3 Test - Photosynthesis and cellular respiration "_s;
    const QString a = TempPath(start + u"A.vtdp"_s);
    const QString b = TempPath(start + u"B.vtdp"_s);
    const QString d = TempPath(start + u"D.vtdp"_s);
    // The hidden folders beside the packages and everything in them.
    const auto hidden = [b] {
        QStringList items;
        QDirIterator it(QFileInfo(b).absolutePath(), {u".vt*"_s}, QDir::AllEntries | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(it.next());
        items.sort();
        return items.join(u'\n').toStdString();
    };
    for (const bool swaps : {false, true}) {
        SCOPED_TRACE(swaps ? "killed right after its swap" : "killed between its two renames");
        SaveFromAnotherCopy(b);
        auto swapped = std::make_shared<bool>(false);
        FolderItemExtensions::SetFileOperationHookForTesting(
            [=](FolderItemExtensions::FileOperation operation, const QString& item) {
                if (*swapped || (operation == FolderItemExtensions::FileOperation::Rename && item == b))
                    throw Killed();
                if (operation != FolderItemExtensions::FileOperation::Exchange)
                    return 0;
                *swapped = swaps;
                return swaps ? 0 : EINVAL;
            });
        EXPECT_THROW(SaveFromAnotherCopy(b), Killed);
        FolderItemExtensions::SetFileOperationHookForTesting({});
        const std::string leftByB = hidden();
        ASSERT_FALSE(leftByB.empty());

        MainWindow* window = SavedWindow(a, u"FROM A"_s);
        const qsizetype messages = mDialogs.mShownMessages.size();
        App().HandleOpen(a);
        AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
        EXPECT_TRUE(window->HandleSave(a));
        mDialogs.mPathAnswers.enqueue(d);
        EXPECT_TRUE(window->HandleSave(QString()));
        EXPECT_TRUE(QuizXml(d).contains("MORE FROM A"));
        EXPECT_EQ(mDialogs.mShownMessages.size(), messages) << mDialogs.MessagesShown().join(u'|').toStdString();
        EXPECT_EQ(hidden(), leftByB);
        CloseWindow(window);

        App().HandleOpen(b);
        ASSERT_TRUE(App().GetTopMainWindow());
        EXPECT_EQ(App().GetTopMainWindow()->GetProjectFolder(), b);
        EXPECT_TRUE(FromOtherCopy(b));
        EXPECT_EQ(hidden(), "");
        EXPECT_EQ(mDialogs.mShownMessages.size(), messages) << mDialogs.MessagesShown().join(u'|').toStdString();
        CloseWindow(dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow()));
        for (const QString& package : {a, b, d})
            QDir(package).removeRecursively();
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
    EXPECT_EQ(probe.LockShared(package), FolderLock::Holders::None);
}

TEST_F(SharedPackageTest, TwoCopiesTakingThePackageAtTheSameMomentAreNeverBothToldNobodyElseHasIt)
{
    const QString package = TempPath(u"Raced.vtdp"_s);
    ASSERT_TRUE(QDir().mkpath(package));
    for (int round = 0; round < 500; ++round) {
        FolderLock first;
        FolderLock second;
        FolderLock::Holders found[2];
        std::atomic<int> ready = 0;
        const auto take = [&](FolderLock& lock, FolderLock::Holders& holders) {
            ++ready;
            // Both start together; a thread that never comes is given up on after a while.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (ready < 2 && std::chrono::steady_clock::now() < giveUp) {
            }
            holders = lock.LockShared(package);
        };
        std::thread other([&] { take(second, found[1]); });
        take(first, found[0]);
        other.join();
        ASSERT_TRUE(found[0] == FolderLock::Holders::Others || found[1] == FolderLock::Holders::Others)
            << "round " << round;
    }

    // A copy killed while it holds the package holds it no more.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock;
        lock.LockShared(package);
        ::pause();
        ::_exit(0);
    }
    FolderLock probe;
    const bool taken = QTest::qWaitFor(
        [&] {
            const bool held = probe.LockShared(package) == FolderLock::Holders::Others;
            probe.Unlock();
            return held;
        },
        10000);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(taken) << "the other copy never took the package";
    EXPECT_EQ(probe.LockShared(package), FolderLock::Holders::None);
}

TEST_F(SharedPackageTest, ASaveThatAnotherCopysSaveOvertakesAsksAndPutsThatSaveBack)
{
    using Op = FolderItemExtensions::FileOperation;
    struct Case
    {
        const char* name;
        Op at;
        QString named;
    };
    // The other copy's save lands while this one writes its new copy, or once this one has
    // looked at the package for the last time before its swap (as a swap held up would).
    const Case cases[] = {{"while the copy is written", Op::Write, u"quiz.xml"_s},
                          {"just before the swap", Op::Exchange, QString()}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = TempPath(u"Overtaken%1.vtdp"_s.arg(++round));
        MainWindow* window = SavedWindow(package, u"FROM A"_s);
        AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);

        AnotherCopySavesAt(package, c.at, c.named, false);
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
        const qsizetype messages = mDialogs.mShownMessages.size();
        EXPECT_FALSE(window->HandleSave(package));
        ASSERT_EQ(mDialogs.mShownMessages.size(), messages + 1);
        EXPECT_TRUE(mDialogs.mShownMessages.last().message.contains(u"changed on disk"_s));
        EXPECT_TRUE(FromOtherCopy(package));
        EXPECT_TRUE(window->GetDirtyFlag());

        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
        EXPECT_TRUE(window->HandleSave(package));
        EXPECT_TRUE(QuizXml(package).contains("MORE FROM A"));
        CloseWindow(window);
    }
}

TEST_F(SharedPackageTest, AfterASaveTheWindowKnowsThePackageAsItWroteItNotAsItFindsItAfterTheSwap)
{
    const QString package = TempPath(u"Swapped.vtdp"_s);
    MainWindow* window = SavedWindow(package, u"FROM A"_s);
    AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);

    // The other copy saves once this one has swapped its copy in and before the save is over: this
    // save's copy is no longer at the name, and it is not told as done.
    AnotherCopySavesAt(package, FolderItemExtensions::FileOperation::Exchange, QString(), true);
    ASSERT_FALSE(window->HandleSave(package));
    ASSERT_TRUE(FromOtherCopy(package));
    EXPECT_TRUE(window->GetDirtyFlag());

    AddQuestions(window, {u"LAST FROM A"_s}, AnswerType::Essay);
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(window->HandleSave(package));
    EXPECT_EQ(MessagesContaining(u"changed on disk"_s), 1);
    EXPECT_TRUE(FromOtherCopy(package));
}

TEST_F(SharedPackageTest, AnOpenedWindowKnowsThePackageAsItReadItNotAsItIsAfterTheOpensMessages)
{
    struct Case
    {
        const char* name;
        // Makes the saved package open with the message.
        std::function<void(const QString&)> damage;
        QString message;
    };
    const Case cases[] = {
        {"a newer version's notice",
         [](const QString& package) {
             QByteArray xml = QuizXml(package);
             xml.replace("<VeltraneDoc version=\"", "<VeltraneDoc version=\"99.0\" was=\"");
             QFile file(package + u"/quiz.xml"_s);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
         },
         u"newer version"_s},
        {"a report of media that cannot be loaded",
         [](const QString& package) { ASSERT_TRUE(QDir(package + u"/multimedia"_s).removeRecursively()); },
         u"could not be loaded"_s},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = TempPath(u"Opened%1.vtdp"_s.arg(++round));
        CloseWindow(SavedWindow(package, u"FROM A"_s));
        c.damage(package);

        // The other copy saves while the message is up.
        bool saved = false;
        mDialogs.mWhileMessageShown = [&](const DialogService::Message& shown) {
            if (!saved && shown.message.contains(c.message)) {
                saved = true;
                SaveFromAnotherCopy(package);
            }
        };
        App().HandleOpen(package);
        mDialogs.mWhileMessageShown = nullptr;
        ASSERT_TRUE(saved);
        auto* window = dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow());
        ASSERT_EQ(window->GetProjectFolder(), package);

        AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
        const qsizetype asked = MessagesContaining(u"changed on disk"_s);
        mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
        EXPECT_FALSE(window->HandleSave(package));
        EXPECT_EQ(MessagesContaining(u"changed on disk"_s), asked + 1);
        EXPECT_TRUE(FromOtherCopy(package));
        window->ClearDirtyFlag();
        CloseWindow(window);
    }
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

TEST_F(SharedPackageTest, OpeningThePathOfAPackageMovedOrDeletedWhileOpenSaysNothingIsThere)
{
    struct Case { const char* name; bool deleted; QString item; };
    const Case cases[] = {{"moved", false, u""_s},
                          {"moved, its data file", false, u"/quiz.xml"_s},
                          {"deleted", true, u""_s},
                          {"deleted, its data file", true, u"/quiz.xml"_s}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = TempPath(u"Gone%1.vtdp"_s.arg(++round));
        MainWindow* window = SavedWindow(package, u"FROM A"_s);
        ASSERT_TRUE(c.deleted ? QDir(package).removeRecursively()
                              : QDir().rename(package, TempPath(u"Elsewhere%1.vtdp"_s.arg(round))));
        const qsizetype windows = App().DocumentWindowsFrontToBack().size();
        mDialogs.mShownMessages.clear();

        App().HandleOpen(package + c.item);
        const QStringList shown = mDialogs.MessagesShown();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(shown[0].contains(u'"' + package + c.item + u"\" does not exist"_s)) << shown[0].toStdString();
        EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), windows);
        window->ClearDirtyFlag();
        CloseWindow(window);
    }
}

// One folder of the package (or of the version a save swaps in or takes away) that cannot be read,
// once, at each point where a save reads the package's state: the save is told as a failure to read
// that folder and keeps the package whole, or lands; it is never asked about as a change on disk.
TEST_F(SharedPackageTest, AFolderOfThePackageThatCannotBeReadOnceIsToldAsSuchNeverAsAChange)
{
    using Op = FolderItemExtensions::FileOperation;
    struct Case { const char* name; QString folder; int error; QString cause; };
    const Case cases[] = {
        {"package folder, disk error", QString(), EIO, u"the disk could not be read or written (the folder \"%1\")"_s},
        {"package folder, no permission", QString(), EACCES, u"there is no permission to read the folder \"%1\""_s},
        {"media folder, disk error", u"/multimedia"_s, EIO, u"the disk could not be read or written (the folder \"%1\")"_s},
        {"media folder, no permission", u"/multimedia"_s, EACCES, u"there is no permission to read the folder \"%1\""_s},
    };
    int round = 0;
    for (const Case& c : cases) {
        const QString package = TempPath(u"Unread%1.vtdp"_s.arg(++round));
        MainWindow* window = SavedWindow(package, u"FROM A"_s);
        // The k-th read of that folder's state fails; the package, the copy beside it and the old
        // version swapped aside are the same folder to the teacher.
        bool reached = true;
        for (int k = 1; reached; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", read " + std::to_string(k));
            AddQuestions(window, {u"MORE %1"_s.arg(k)}, AnswerType::Essay);
            int reads = 0;
            reached = false;
            FolderItemExtensions::SetFileOperationHookForTesting([&](Op operation, const QString& item) {
                const bool ofPackage = item == package || item.endsWith(u"/new"_s) || item.endsWith(u"/tree"_s);
                const bool ofFolder = c.folder.isEmpty()
                                          ? ofPackage
                                          : item.endsWith(c.folder) && !item.contains(u"VeltraneTemp"_s);
                if (operation != Op::ReadState || !ofFolder || ++reads != k)
                    return 0;
                reached = true;
                return c.error;
            });
            const qsizetype messages = mDialogs.mShownMessages.size();
            const bool saved = window->HandleSave(package);
            FolderItemExtensions::SetFileOperationHookForTesting({});
            const QStringList shown = mDialogs.MessagesShown().mid(messages);
            EXPECT_EQ(shown.filter(u"changed on disk"_s), QStringList());
            if (saved) {
                EXPECT_EQ(shown, QStringList());
            } else {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0], u"Couldn't save \"Unread%1.vtdp\": "_s.arg(round)
                                        + c.cause.arg(package + c.folder) + u'.');
            }
            EXPECT_EQ(window->GetDirtyFlag(), !saved);
            EXPECT_TRUE(QuizXml(package).contains("FROM A"));
            EXPECT_EQ(QuizXml(package).contains(u"MORE %1"_s.arg(k).toUtf8()), saved);
            EXPECT_EQ(Bytes(package + u"/multimedia/mm_0.jpg"_s), "PICTURE FROM A");

            // Read again, it saves without a question.
            EXPECT_TRUE(window->HandleSave(package));
            EXPECT_EQ(mDialogs.mShownMessages.size(), messages + shown.size());
            EXPECT_TRUE(QuizXml(package).contains(u"MORE %1"_s.arg(k).toUtf8()));
        }
        CloseWindow(window);
    }
}

// Another copy's save overtakes this one, and the package cannot be read as the save looks at it
// again: that is told, not asked about as a change.
TEST_F(SharedPackageTest, APackageThatCannotBeReadAfterAnotherCopysSaveOvertookIsToldAsSuch)
{
    using Op = FolderItemExtensions::FileOperation;
    const QString package = TempPath(u"OvertakenUnread.vtdp"_s);
    MainWindow* window = SavedWindow(package, u"FROM A"_s);
    AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
    bool otherSaving = false;
    bool otherSaved = false;
    bool failed = false;
    FolderItemExtensions::SetFileOperationHookForTesting([&](Op operation, const QString& item) {
        if (!otherSaving && operation == Op::Exchange) {
            otherSaving = true;
            SaveFromAnotherCopy(package);
            otherSaved = true;
            return 0;
        }
        if (!otherSaved || failed || operation != Op::ReadState || item != package)
            return 0;
        failed = true;
        return EIO;
    });
    const qsizetype messages = mDialogs.mShownMessages.size();
    EXPECT_FALSE(window->HandleSave(package));
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ASSERT_TRUE(failed);
    EXPECT_EQ(mDialogs.MessagesShown().mid(messages),
              QStringList{u"Couldn't save \"OvertakenUnread.vtdp\": the disk could not be read or written (the "
                          "folder \""_s + package + u"\")."_s});
    EXPECT_TRUE(FromOtherCopy(package));
    EXPECT_TRUE(window->GetDirtyFlag());
    window->ClearDirtyFlag();
    CloseWindow(window);
}

// The package could not be read whole as it opened: opening it again does not call that a change,
// and a save asks whether to replace it, since whether it changed cannot be told.
TEST_F(SharedPackageTest, APackageThatCouldNotBeReadWholeAtOpeningIsNeverCalledChanged)
{
    const QString package = TempPath(u"OpenedUnread.vtdp"_s);
    CloseWindow(SavedWindow(package, u"FROM A"_s));
    bool failed = false;
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&](FolderItemExtensions::FileOperation operation, const QString& item) {
            if (failed || operation != FolderItemExtensions::FileOperation::ReadState
                || item != package + u"/multimedia"_s)
                return 0;
            failed = true;
            return EIO;
        });
    App().HandleOpen(package);
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ASSERT_TRUE(failed);
    auto* window = dynamic_cast<MainWindow*>(App().GetTopMainWindow()->GetWindow());
    ASSERT_EQ(window->GetProjectFolder(), package);

    App().HandleOpen(package);
    EXPECT_EQ(MessagesContaining(u"changed on disk"_s), 0);

    AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
    const QString question = u"The project \"OpenedUnread.vtdp\" could not be read whole when this window opened or "
                             "last saved it (the disk could not be read or written (the folder \""_s
                             + package + u"/multimedia\")), so whether it has been changed on disk since cannot be "
                                         "told. Do you want to replace it?"_s;
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(window->HandleSave(package));
    EXPECT_EQ(mDialogs.MessagesShown().last(), question);
    EXPECT_FALSE(QuizXml(package).contains("MORE FROM A"));

    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    EXPECT_TRUE(window->HandleSave(package));
    EXPECT_TRUE(QuizXml(package).contains("MORE FROM A"));
    const qsizetype asked = mDialogs.mShownMessages.size();
    AddQuestions(window, {u"LAST FROM A"_s}, AnswerType::Essay);
    EXPECT_TRUE(window->HandleSave(package));
    EXPECT_EQ(mDialogs.mShownMessages.size(), asked);
    CloseWindow(window);
}

// Another copy opens the package while this one saves it: the save tells nothing of the other
// copy, whose opening told it; the save's question about the package came before.
TEST_F(SharedPackageTest, ASaveDoesNotSayThePackageIsOpenInAnotherCopy)
{
    const QString package = TempPath(u"OpenedAtSave.vtdp"_s);
    MainWindow* window = SavedWindow(package, u"FROM A"_s);
    AddQuestions(window, {u"MORE FROM A"_s}, AnswerType::Essay);
    FolderLock otherCopy;
    bool swapped = false;
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&](FolderItemExtensions::FileOperation operation, const QString&) {
            if (swapped && !otherCopy.Holds(package))
                otherCopy.LockShared(package);
            swapped = swapped || operation == FolderItemExtensions::FileOperation::Exchange;
            return 0;
        });
    ASSERT_TRUE(window->HandleSave(package));
    ASSERT_TRUE(otherCopy.Holds(package));
    EXPECT_EQ(MessagesContaining(u"already open in another copy"_s), 0);
    EXPECT_FALSE(window->GetDirtyFlag());
    CloseWindow(window);
}

} // namespace
