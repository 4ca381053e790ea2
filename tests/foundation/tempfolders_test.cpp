#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/tempfolders.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <iostream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A new scratch folder, or "".
QString NewScratchFolder()
{
    FileFailure failure;
    return Globals::MakeTempSubFolder(failure);
}

int Mode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The start of the notice told when the primary root cannot be used for that cause.
QString FallbackNotice(const QString& cause)
{
    return u"Please Note: Veltrane had to use a fallback location for its temporary files because "_s + cause
        + u".\n\n"_s;
}

// Makes the folder refuse new items, or take them again: by its mode, or for root, which ignores
// modes, by making it immutable. False when that cannot be done here.
bool SetReadOnly(const QString& folder, bool readOnly)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::getuid() != 0)
        return ::chmod(path.constData(), readOnly ? 0555 : 0755) == 0;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (set) {
        flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    return set;
}

// Dates the folder two hours back, as one made long before this start.
void MadeLongAgo(const QString& folder)
{
    const struct timespec longAgo = {::time(nullptr) - 7200, 0};
    const struct timespec times[2] = {longAgo, longAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Globals::SetTemporaryLocationsForTesting(mParent.path(), mFallbackParent.path() + u"/fallback"_s);
        Globals::ResetFallbackMessageForTesting();
    }
    void TearDown() override { Globals::SetTemporaryLocationsForTesting(QString(), QString()); }

    QString PrimaryRoot() const { return mParent.path() + u"/veltrane-"_s + QString::number(::getuid()); }

    QTemporaryDir mParent;
    QTemporaryDir mFallbackParent;
    ScriptedDialogService mDialogs;
};

} // namespace

TEST(PermissionsAsInteger, GivesTheUnixMode)
{
    EXPECT_EQ(Globals::PermissionsAsInteger(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther),
              0754);
    EXPECT_EQ(Globals::PermissionsAsInteger({}), 0);
}

TEST_F(TempFolderTest, EachProcessHasItsOwnFolderInARootPrivateToTheUser)
{
    const QString folder = Globals::TemporaryFolderHack();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), PrimaryRoot());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(u"run-"_s));
    EXPECT_EQ(Mode(PrimaryRoot()), 0700);
    EXPECT_EQ(Mode(folder), 0700);
    EXPECT_EQ(Globals::TemporaryFolderHack(), folder);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(TempFolderTest, AnOpenRootIsClosedAgain)
{
    ASSERT_TRUE(QDir().mkdir(PrimaryRoot()));
    ASSERT_EQ(::chmod(QFile::encodeName(PrimaryRoot()).constData(), 0777), 0);
    EXPECT_EQ(QFileInfo(Globals::TemporaryFolderHack()).absolutePath(), PrimaryRoot());
    EXPECT_EQ(Mode(PrimaryRoot()), 0700);
}

TEST_F(TempFolderTest, ALinkInPlaceOfTheRootFallsBackAndTellsOnce)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), PrimaryRoot()));
    const QString first = Globals::TemporaryFolderHack();
    const QString fallback = mFallbackParent.path() + u"/fallback"_s;
    EXPECT_EQ(QFileInfo(first).absolutePath(), fallback);
    EXPECT_EQ(Mode(fallback), 0700);
    EXPECT_EQ(Globals::TemporaryFolderHack(), first);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Please Note: Veltrane had to use a fallback"_s));

    const QString scratch = NewScratchFolder();
    EXPECT_TRUE(scratch.startsWith(first + u"/VeltraneTemp"_s));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(TempFolderTest, ScratchFoldersAreNewEmptyAndNeverReplaceAnExistingOne)
{
    const QString root = Globals::TemporaryFolderHack();
    // Fill part of the name space; those folders must survive untouched.
    for (int n = 1; n <= 200; ++n) {
        QDir().mkdir(root + u"/VeltraneTemp"_s + QString::number(n));
        QFile marker(root + u"/VeltraneTemp"_s + QString::number(n) + u"/keep"_s);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QStringList made;
    for (int i = 0; i < 20; ++i) {
        const QString scratch = NewScratchFolder();
        ASSERT_FALSE(scratch.isEmpty());
        EXPECT_TRUE(QDir(scratch).isEmpty());
        EXPECT_EQ(Mode(scratch), 0700);
        EXPECT_FALSE(made.contains(scratch));
        made.append(scratch);
    }
    for (int n = 1; n <= 200; ++n)
        EXPECT_TRUE(QFile::exists(root + u"/VeltraneTemp"_s + QString::number(n) + u"/keep"_s));
}

TEST_F(TempFolderTest, NoUsableRootGivesTheMessageAndNothing)
{
    Globals::SetTemporaryLocationsForTesting(mParent.path() + u"/missing/deeper"_s,
                                             mParent.path() + u"/missing/fallback"_s);
    FileFailure failure;
    EXPECT_EQ(Globals::MakeTempSubFolder(failure), QString());
    EXPECT_TRUE(failure.Failed());
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(Globals::GetTemporaryFolderItemHack(), QString());
}

TEST_F(TempFolderTest, ASystemTemporaryFolderThatDoesNotExistFallsBackAndMakesNothingAtTheTop)
{
    const QString top = u"/veltrane-"_s + QString::number(::getuid());
    const bool topExisted = QFileInfo(top).exists() || QFileInfo(top).isSymLink();
    const QString fallback = mFallbackParent.path() + u"/fallback"_s;
    const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(mParent.path() + u"/missing"_s));
    Globals::SetTemporaryLocationsForTesting(QString(), fallback);
    const QString folder = Globals::TemporaryFolderHack();
    const QStringList roots = Globals::TemporaryRoots();
    hadTmpdir ? qputenv("TMPDIR", tmpdir) : qunsetenv("TMPDIR");
    if (!topExisted && QFileInfo::exists(top)) {
        Globals::RemoveOwnTemporaryFolders();
        QDir().rmdir(top);
        ADD_FAILURE() << "a root was made at the top of the file system";
    }

    EXPECT_EQ(QFileInfo(folder).absolutePath(), fallback);
    EXPECT_EQ(roots, QStringList{fallback});
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(
        FallbackNotice(u"the folder \""_s + mParent.path() + u"/missing\" does not exist"_s)))
        << mDialogs.mShownMessages[0].message.toStdString();
}

TEST_F(TempFolderTest, TheFallbackNoticeSaysWhyThePrimaryRootCouldNotBeUsed)
{
    const QString fallback = mFallbackParent.path() + u"/fallback"_s;
    const QString readOnly = mParent.path() + u"/read-only"_s;
    struct Case
    {
        const char* name;
        QString parent;
        // False when this machine cannot make the case (only root gives a folder away; a root
        // without the right to make a folder immutable cannot make one read-only for itself).
        std::function<bool(const QString& root)> arrange;
        QString cause;
    };
    const Case cases[] = {
        {"its folder missing", mParent.path() + u"/missing"_s, [](const QString&) { return true; },
         u"the folder \""_s + mParent.path() + u"/missing\" does not exist"_s},
        {"a file in its place", mParent.path(),
         [](const QString& root) { QFile file(root); return file.open(QIODevice::WriteOnly); },
         u"\""_s + PrimaryRoot() + u"\" is a file, not a folder"_s},
        {"a link in its place", mParent.path(),
         [this](const QString& root) { return QFile::link(mFallbackParent.path(), root); },
         u"\""_s + PrimaryRoot() + u"\" is a symbolic link, not a folder"_s},
        {"another user's", mParent.path(),
         [](const QString& root) {
             return ::getuid() == 0 && QDir().mkdir(root) && ::chown(QFile::encodeName(root).constData(), 4242, 4242) == 0;
         },
         u"\""_s + PrimaryRoot() + u"\" belongs to another user"_s},
        {"its folder read-only", readOnly, [&](const QString&) { return QDir().mkdir(readOnly) && SetReadOnly(readOnly, true); },
         u"there is no permission to write in the folder \""_s + readOnly + u'"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::SetTemporaryLocationsForTesting(c.parent, fallback);
        Globals::ResetFallbackMessageForTesting();
        mDialogs.mShownMessages.clear();
        const QString root = c.parent + u"/veltrane-"_s + QString::number(::getuid());
        if (!c.arrange(root)) {
            std::cout << "not possible here: " << c.name << '\n';
            continue;
        }
        const QString folder = Globals::TemporaryFolderHack();
        SetReadOnly(readOnly, false);
        EXPECT_EQ(QFileInfo(folder).absolutePath(), fallback);
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(FallbackNotice(c.cause)))
            << mDialogs.mShownMessages[0].message.toStdString();
        QFile::remove(root);
    }
}

TEST_F(TempFolderTest, TemporaryFileNamesAreFreeAndNotCreated)
{
    const QString name = Globals::GetTemporaryFolderItemHack();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(Globals::TemporaryFolderHack() + u"/temp"_s));
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(TempFolderTest, OnlyTheFoldersOfProcessesNoLongerRunningAreRemovedAtStart)
{
    const QString own = Globals::TemporaryFolderHack();
    const QString ownScratch = NewScratchFolder();
    const QString root = PrimaryRoot();
    const QString fallback = mFallbackParent.path() + u"/fallback"_s;
    // Left by processes that died: nobody holds them.
    for (const QString& dead : QStringList{root + u"/run-dead"_s, fallback + u"/run-dead"_s}) {
        ASSERT_TRUE(QDir().mkpath(dead + u"/VeltraneTemp5/multimedia"_s));
        QFile media(dead + u"/VeltraneTemp5/multimedia/mm_0.jpg"_s);
        ASSERT_TRUE(media.open(QIODevice::WriteOnly));
        MadeLongAgo(dead);
    }
    // Not ours to judge: no lock tells whether it is in use.
    ASSERT_TRUE(QDir().mkpath(root + u"/VeltraneTemp9"_s));
    // Held by a process that is still running.
    const QString alive = root + u"/run-alive"_s;
    ASSERT_TRUE(QDir().mkpath(alive + u"/VeltraneTemp7"_s));
    MadeLongAgo(alive);
    QProcess holder;
    // Only flock holds the lock (-o: its command gets no copy of it); in a group of its own, so
    // that the holder and its command are killed together.
    holder.setChildProcessModifier([] { ::setpgid(0, 0); });
    holder.start(u"flock"_s, {u"-o"_s, alive, u"sleep"_s, u"600"_s});
    ASSERT_TRUE(holder.waitForStarted());
    // Bounded wait until the lock is held, or free, as wanted.
    auto waitUntilHeldIs = [&](bool wanted) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int fd = ::open(QFile::encodeName(alive).constData(), O_RDONLY | O_DIRECTORY);
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            if (held == wanted)
                return true;
            QThread::msleep(10);
        }
        return false;
    };
    ASSERT_TRUE(waitUntilHeldIs(true));

    Globals::RemoveLeftoverTemporaryFolders();
    EXPECT_FALSE(QFileInfo::exists(root + u"/run-dead"_s));
    EXPECT_FALSE(QFileInfo::exists(fallback + u"/run-dead"_s));
    EXPECT_TRUE(QFileInfo::exists(alive + u"/VeltraneTemp7"_s));
    EXPECT_TRUE(QFileInfo::exists(root + u"/VeltraneTemp9"_s));
    EXPECT_TRUE(QFileInfo::exists(ownScratch));

    // Killed, however it ends, the process no longer holds its folder.
    ASSERT_EQ(::kill(-pid_t(holder.processId()), SIGKILL), 0);
    ASSERT_TRUE(holder.waitForFinished());
    // flock's child may still hold a copy of the lock for a moment after flock itself has gone.
    ASSERT_TRUE(waitUntilHeldIs(false));
    Globals::RemoveLeftoverTemporaryFolders();
    EXPECT_FALSE(QFileInfo::exists(alive));
    EXPECT_TRUE(QFileInfo::exists(ownScratch));
    EXPECT_EQ(Globals::TemporaryFolderHack(), own);
}

TEST_F(TempFolderTest, AQuitRemovesTheProcesssOwnFolder)
{
    const QString own = Globals::TemporaryFolderHack();
    const QString scratch = NewScratchFolder();
    ASSERT_TRUE(QDir().mkpath(scratch + u"/multimedia"_s));
    Globals::RemoveOwnTemporaryFolders();
    EXPECT_FALSE(QFileInfo::exists(own));
    // Later needs get a new folder.
    const QString next = Globals::TemporaryFolderHack();
    EXPECT_NE(next, own);
    EXPECT_TRUE(QFileInfo(next).isDir());
}

// Where the disk refuses every lock, or grants one that only this computer sees, the temporary
// folder is held by the record of its process too, which tells at the next start whose folders
// are left by processes that died; one of another computer stays. A folder that cannot be held
// is told by the cause, never as something that is not a plain file.
TEST_F(TempFolderTest, TheTemporaryFolderGoesOnWhereLocksAreRefused)
{
    namespace FX = FolderItemExtensions;
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        Globals::SetTemporaryLocationsForTesting(mParent.path(), mFallbackParent.path() + u"/fallback"_s);
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) { return disk.For(op); });
        const QString own = Globals::TemporaryFolderHack();
        EXPECT_EQ(QFileInfo(own).absolutePath(), PrimaryRoot());
        const QString scratch = NewScratchFolder();
        EXPECT_TRUE(QFileInfo(scratch).isDir());
        EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());

        const QString dead = PrimaryRoot() + u"/run-dead"_s;
        const QString unrecorded = PrimaryRoot() + u"/run-unrecorded"_s;
        const QString elsewhere = PrimaryRoot() + u"/run-elsewhere"_s;
        for (const QString& folder : {dead, unrecorded, elsewhere})
            ASSERT_TRUE(QDir().mkpath(folder + u"/VeltraneTemp3"_s));
        for (const auto& [folder, record] : {std::pair{dead, GoneHolderRecord()}, {elsewhere, ElsewhereHolderRecord()}}) {
            QFile holder(folder + u"/holder"_s);
            ASSERT_TRUE(holder.open(QIODevice::WriteOnly));
            holder.write(record);
        }
        MadeLongAgo(unrecorded);
        Globals::RemoveLeftoverTemporaryFolders();
        EXPECT_FALSE(QFileInfo::exists(dead));
        // Where this computer's lock is had, a folder without a record was left by a copy that
        // died before it could write one (or an older build's, which wrote none where locks worked).
        EXPECT_EQ(QFileInfo::exists(unrecorded), disk.onFolder != FX::kLockSeenOnlyHere);
        EXPECT_TRUE(QFileInfo::exists(elsewhere));
        EXPECT_TRUE(QFileInfo::exists(scratch));
        FX::SetFileOperationHookForTesting({});
        Globals::RemoveOwnTemporaryFolders();
        for (const QString& folder : {unrecorded, elsewhere})
            QDir(folder).removeRecursively();
    }

    // The record cannot be written: the disk is full, and the message says so.
    Globals::SetTemporaryLocationsForTesting(mParent.path(), mFallbackParent.path() + u"/fallback"_s);
    FX::SetFileOperationHookForTesting([](FX::FileOperation op, const QString& item) {
        return op == FX::FileOperation::Write && item.endsWith(u"/holder"_s) ? ENOSPC : kDiskWithoutLocks.For(op);
    });
    FileFailure failure;
    EXPECT_EQ(Globals::MakeTempSubFolder(failure), QString());
    FX::SetFileOperationHookForTesting({});
    EXPECT_EQ(failure.error, ENOSPC);
    EXPECT_TRUE(failure.Describe().startsWith(u"the disk is full"_s)) << failure.Describe().toStdString();
}

// Run by the tests below in processes of their own: a start of the program, which deletes what
// processes that died left, then makes its temporary folder (held, where VT_TEMP_PAUSE is set,
// right before it locks it, until the file "go" appears) and a scratch folder in it. Both must
// stand at the end, in the primary root, with nothing told.
TEST(TempFolderChild, DISABLED_Run)
{
    namespace FX = FolderItemExtensions;
    const QString parent = qEnvironmentVariable("VT_TEMP_PARENT");
    if (parent.isEmpty())
        GTEST_SKIP();
    const QString side = qEnvironmentVariable("VT_TEMP_SIDE");
    ScriptedDialogService dialogs;
    Globals::SetTemporaryLocationsForTesting(parent, qEnvironmentVariable("VT_TEMP_FALLBACK"));
    bool pause = qEnvironmentVariableIsSet("VT_TEMP_PAUSE");
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if (pause && op == FX::FileOperation::Lock && item.contains(u"/run-"_s)) {
            pause = false;
            WriteFile(side + u"/paused"_s);
            const QDeadlineTimer deadline(30000);
            while (!QFileInfo::exists(side + u"/go"_s) && !deadline.hasExpired())
                QThread::msleep(5);
        }
        return 0;
    });
    Globals::RemoveLeftoverTemporaryFolders();
    const QString folder = Globals::TemporaryFolderHack();
    FX::SetFileOperationHookForTesting({});
    FileFailure failure;
    const QString scratch = Globals::MakeTempSubFolder(failure);
    Globals::RemoveLeftoverTemporaryFolders();
    EXPECT_TRUE(folder.startsWith(parent + u"/veltrane-"_s)) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(scratch).isDir()) << scratch.toStdString();
    for (const DialogService::Message& shown : dialogs.mShownMessages)
        ADD_FAILURE() << shown.message.toStdString();
}

namespace {

class TempFolderStartsTest : public ::testing::Test
{
protected:
    QString Side() const { return mSide.path(); }

    // Starts a copy of the program (TempFolderChild) on the test's roots.
    QProcess& Start(bool pause = false)
    {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VT_TEMP_PARENT"_s, mParent.path());
        env.insert(u"VT_TEMP_FALLBACK"_s, mFallbackParent.path() + u"/fallback"_s);
        env.insert(u"VT_TEMP_SIDE"_s, Side());
        if (pause)
            env.insert(u"VT_TEMP_PAUSE"_s, u"1"_s);
        copy->setProcessEnvironment(env);
        copy->start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=TempFolderChild.DISABLED_Run"_s});
        mCopies.push_back(std::move(copy));
        return *mCopies.back();
    }

    // Whether the copy ended with its folders in place and nothing told; what it said otherwise.
    static testing::AssertionResult Ended(QProcess& copy)
    {
        const bool finished = copy.waitForFinished(60000);
        const QByteArray said = copy.readAllStandardOutput();
        if (finished && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
            && said.contains("[  PASSED  ] 1 test"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << said.toStdString();
    }

    QTemporaryDir mParent;
    QTemporaryDir mFallbackParent;
    QTemporaryDir mSide;
    std::vector<std::unique_ptr<QProcess>> mCopies;
};

} // namespace

// One copy is held between making its temporary folder and locking it while another starts: the
// other's clean-up leaves that folder alone, and the first goes on in it.
TEST_F(TempFolderStartsTest, AFolderAnotherCopyIsStillMakingIsNoLeftover)
{
    QProcess& first = Start(true);
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(Side() + u"/paused"_s) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(Side() + u"/paused"_s));
    EXPECT_TRUE(Ended(Start()));
    WriteFile(Side() + u"/go"_s);
    EXPECT_TRUE(Ended(first));
}

// Many copies started at once, again and again, as the project's tests run in parallel: none
// loses its folder or falls back.
TEST_F(TempFolderStartsTest, ManyCopiesStartedAtOnceEachKeepTheirFolder)
{
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (int copy = 0; copy < 8; ++copy)
            Start();
        for (const auto& copy : mCopies)
            EXPECT_TRUE(Ended(*copy));
        mCopies.clear();
    }
}
