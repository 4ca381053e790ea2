// Saves of running copies that are real processes, as on one computer or on two computers that
// share a network disk (each its own machine id, boot id and name; the folder locks of each seen
// only by itself; file locks at the server, or the computer's own without a lock service). The
// test starts this program again as the copies (LockChild).
#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderstate.h"
#include "foundation/replacelock.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

// How the copies' disk locks; the network disks' locks emulate one computer per process.
constexpr DiskLocks kCopiesDisks[] = {kNetworkDisk, kNetworkDiskWithoutLockService, kDiskWithoutLocks,
                                      {"plain disk", 0, 0}, {"disk without folder locks", ENOLCK, 0}};

QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

// Waits until the condition holds, at most 30 s.
bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool Exists(const QString& path)
{
    return QFileInfo::exists(path);
}

// One copy of the program: what it is told to do comes in its environment, what it did goes out
// one line at a time.
class Copy
{
public:
    Copy()
        : mDir(Env("VT_LOCK_DIR")), mSide(Env("VT_LOCK_SIDE")), mComputer(Env("VT_LOCK_COMPUTER"))
        , mName(Env("VT_LOCK_COPY"))
    {
        BecomeComputer(mComputer);
        FX::SetReplaceWaitForTesting(Env("VT_LOCK_WAIT").toInt(), [this] {
            if (mWaits++ == 0)
                WriteFile(Side(u"waiting-"_s + mName));
        });
        const DiskLocks& disk = kCopiesDisks[Env("VT_LOCK_DISK").toInt()];
        FX::SetFileOperationHookForTesting([this, &disk](FX::FileOperation op, const QString& item) {
            Watch(op, item);
            return disk.For(op);
        });
    }
    ~Copy()
    {
        FX::SetFileOperationHookForTesting({});
        BecomeComputer(QString());
    }

    void Run()
    {
        const QString task = Env("VT_LOCK_TASK");
        const int count = std::max(1, Env("VT_LOCK_COUNT").toInt());
        for (mRound = 0; mRound < count; ++mRound) {
            if (mRound == 1)
                PauseHere(u"between"_s);
            if (task == u"open-save"_s)
                Open();
            if (task == u"plant-save"_s)
                PlantDeadLockFile();
            Save(task == u"plant-save"_s ? u"q-"_s + mName + u".vtdp"_s : u"p.vtdp"_s);
        }
        AfterSaves();
    }

private:
    QString In(const QString& name) const { return mDir + u'/' + name; }
    QString Side(const QString& name) const { return mSide + u'/' + name; }

    static void Tell(const QString& line) { std::printf("%s\n", qPrintable(line)); std::fflush(stdout); }

    void Open()
    {
        mWaits = 0;
        FX::SettleLeftoversBeside(In(u"p.vtdp"_s));
        Tell(u"open-waits %1"_s.arg(mWaits));
    }

    // What a copy that died holding the lock leaves, put at the lock file's name when it is free.
    void PlantDeadLockFile()
    {
        const QString dead = Side(u"dead-"_s + mName);
        WriteFile(dead, GoneHolderRecord());
        ::link(QFile::encodeName(dead).constData(), QFile::encodeName(In(u".vtlock"_s)).constData());
        ::unlink(QFile::encodeName(dead).constData());
    }

    void Save(const QString& name)
    {
        const QString token = mName + u' ' + QString::number(mRound);
        const QString source = In(u"src-"_s + mName);
        WriteFile(source + u"/quiz.xml"_s, token.toUtf8());
        WriteFile(source + u"/multimedia/mm_0.jpg"_s, token.toUtf8());
        mDestination = In(name);
        FX::ExpectedDestination expected;
        expected.state = FolderState::Of(mDestination);
        FileFailure failure;
        bool landed = FX::MoveFolderItemTo(source, mDestination, &failure, &expected);
        // The teacher answers the question about another's change with "replace".
        while (!landed && expected.changed) {
            Tell(u"changed"_s);
            expected.state = FolderState::Of(mDestination);
            expected.changed = false;
            landed = FX::MoveFolderItemTo(source, mDestination, &failure, &expected);
        }
        Tell(landed ? QString(u"landed "_s + token) : QString(u"failed "_s + token + u": "_s + failure.Describe()));
        QDir(source).removeRecursively();
    }

    // Where told to pause at that point, the copy says so and waits until let go, once.
    void PauseHere(const QString& point)
    {
        if (Env("VT_LOCK_PAUSE") != point || mPaused)
            return;
        mPaused = true;
        Await(u"paused-"_s, u"go-"_s);
    }

    // Says so in the side folder (said + the copy's name) and waits until awaited + its name is
    // there: busy, or idle with its event loop running, as the teacher's window sits.
    void Await(const QString& said, const QString& awaited, bool idle = false)
    {
        WriteFile(Side(said + mName));
        if (!WaitFor([&] {
                if (idle)
                    QCoreApplication::processEvents();
                return Exists(Side(awaited + mName));
            }))
            Tell(u"never let go"_s);
    }

    // Where told, after its saves the copy sits "idle" until let go, or busy before it "quit"s, or
    // busy before it does what closing a document does ("close") and then again before it quits.
    void AfterSaves()
    {
        const QString after = Env("VT_LOCK_AFTER");
        if (after.isEmpty())
            return;
        Await(u"after-"_s, u"go-"_s, after == u"idle"_s);
        if (after == u"close"_s) {
            FX::DeleteLeftLockFiles();
            Await(u"closed-"_s, u"quit-"_s);
        }
    }

    // At each swap, the version taken away is whole; where told, the save is held there until let go;
    // while it holds the lock, no other copy holds it.
    void Watch(FX::FileOperation op, const QString& item)
    {
        const bool intoPlace = (op == FX::FileOperation::Exchange || op == FX::FileOperation::Rename)
                               && item == mDestination;
        if (op == FX::FileOperation::Exchange && item == mDestination
            && ReadFile(item + u"/quiz.xml"_s) != ReadFile(item + u"/multimedia/mm_0.jpg"_s))
            Tell(u"broken "_s + item);
        if (intoPlace) {
            WriteFile(Side(u"entered-"_s + mName));
            const int fd = ::open(QFile::encodeName(Side(u"inside"_s)).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
            if (fd < 0)
                Tell(u"overlap"_s);
            else
                ::close(fd);
            mInside = fd >= 0;
        }
        if (op == FX::FileOperation::Flush && item == mDir && mInside) {
            mInside = false;
            ::unlink(QFile::encodeName(Side(u"inside"_s)).constData());
        }
        if (op == FX::FileOperation::Exchange && item == mDestination)
            PauseHere(u"swap"_s);
        if (op == FX::FileOperation::Flush && item.contains(u"/.vthold-"_s))
            PauseHere(u"build"_s);
        if (op == FX::FileOperation::Remove && item == In(u".vtlock"_s))
            PauseHere(u"break"_s);
        // Asked while the copy judges whether the lock file's holder still holds its lock.
        if (op == FX::FileOperation::LockFile && item == In(u".vtlock"_s))
            PauseHere(u"judge"_s);
    }

    const QString mDir;
    const QString mSide;
    const QString mComputer;
    // The copy's own name, in its sources and in what it saves.
    const QString mName;
    QString mDestination;
    ScriptedDialogService mDialogs;
    int mRound = 0;
    int mWaits = 0;
    bool mInside = false;
    bool mPaused = false;
};

class LockProcessesTest : public ::testing::Test
{
protected:
    LockProcessesTest() { QDir().mkpath(Side()); }

    QString Dir() const { return mDir.path() + u"/home"_s; }
    QString Side() const { return mDir.path() + u"/side"_s; }

    // Starts a copy as the computer, on the disk, with the task.
    QProcess& Start(const QString& computer, int disk, const QString& task, int count = 1, int waitMs = 5000,
                    const QString& pause = QString(), const QString& name = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const std::pair<const char*, QString> values[] = {
            {"VT_LOCK_CHILD", u"1"_s},          {"VT_LOCK_DIR", Dir()},
            {"VT_LOCK_SIDE", Side()},           {"VT_LOCK_COMPUTER", computer},
            {"VT_LOCK_DISK", QString::number(disk)}, {"VT_LOCK_TASK", task},
            {"VT_LOCK_COUNT", QString::number(count)}, {"VT_LOCK_WAIT", QString::number(waitMs)},
            {"VT_LOCK_PAUSE", pause},           {"VT_LOCK_COPY", name.isEmpty() ? computer : name},
            {"VT_LOCK_AFTER", mAfter}};
        for (const auto& [name, value] : values)
            env.insert(QString::fromLatin1(name), value);
        // The lock file's delete fails while the side folder holds "failing", as a network disk's can.
        if (mFailingDelete) {
            env.insert(u"LD_PRELOAD"_s, QStringLiteral(VT_KILLPOINTS));
            env.insert(u"VT_FAIL_UNLINK"_s, Dir() + u"/.vtlock"_s);
            env.insert(u"VT_FAIL_WHILE"_s, Side() + u"/failing"_s);
        }
        process->setProcessEnvironment(env);
        process->start(QCoreApplication::applicationFilePath(),
                       {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=LockChild.DISABLED_Run"_s});
        mCopies.push_back(std::move(process));
        return *mCopies.back();
    }

    // Starts copy "one" of pc-A saving the package once, on the disk, its delete of the lock file
    // failing while the side folder holds "failing", and doing what after says after its save.
    QProcess& SaveWithFailingDelete(int disk, const QString& after)
    {
        WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
        WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
        WriteFile(Side() + u"/failing"_s);
        mFailingDelete = true;
        mAfter = after;
        QProcess& one = Start(u"pc-A"_s, disk, u"save"_s, 1, 5000, QString(), u"one"_s);
        mFailingDelete = false;
        mAfter.clear();
        return one;
    }

    // What the copy told, once it ended.
    static QStringList Told(QProcess& copy)
    {
        EXPECT_TRUE(copy.waitForFinished(120000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(copy.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(u"open-waits"_s) || line.startsWith(u"landed"_s) || line.startsWith(u"failed"_s)
                || line.startsWith(u"changed"_s) || line.startsWith(u"broken"_s) || line.startsWith(u"overlap"_s)
                || line.startsWith(u"never"_s))
                lines.append(line);
        }
        return lines;
    }

    // The hidden names in the folder of the packages.
    QString Hidden() const
    {
        return QDir(Dir()).entryList({u".vt*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System).join(u'\n');
    }

    QTemporaryDir mDir;
    std::vector<std::unique_ptr<QProcess>> mCopies;
    // For the copies started next: whether their delete of the lock file can fail, and what they
    // do after their saves (Copy::AfterSaves).
    bool mFailingDelete = false;
    QString mAfter;
};

} // namespace

// Run by the tests below in processes of their own.
TEST(LockChild, DISABLED_Run)
{
    if (qEnvironmentVariableIsEmpty("VT_LOCK_CHILD"))
        GTEST_SKIP();
    Copy().Run();
}

// Computer A's save is held while computer B opens and saves the same package: just before A's
// swap, B waits, then fails naming A's computer, and A lands; while A builds its copy, B leaves
// A's hidden folder alone and lands, and A finds B's change and asks before it replaces it.
TEST_F(LockProcessesTest, TwoComputersNeverDestroyEachOthersSave)
{
    struct Case
    {
        const char* name;
        const char* pause;
        QStringList aTold;
        QStringList bTold; // the start of each line
        QByteArray at;
    };
    const Case kCases[] = {
        {"A held just before its swap", "swap", {u"landed pc-A 0"_s}, {u"open-waits"_s, u"failed pc-B 0: "_s}, "pc-A 0"},
        {"A held while its copy is built", "build", {u"changed"_s, u"landed pc-A 0"_s},
         {u"open-waits 0"_s, u"landed pc-B 0"_s}, "pc-A 0"},
    };
    for (const int disk : {0, 1}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
            WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
            QProcess& a = Start(u"pc-A"_s, disk, u"save"_s, 1, 5000, QString::fromLatin1(c.pause));
            ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/paused-pc-A"_s); }));
            const QStringList bTold = Told(Start(u"pc-B"_s, disk, u"open-save"_s, 1, 300));
            WriteFile(Side() + u"/go-pc-A"_s);
            EXPECT_EQ(Told(a), c.aTold);
            ASSERT_EQ(bTold.size(), c.bTold.size()) << bTold.join(u'\n').toStdString();
            for (qsizetype i = 0; i < bTold.size(); ++i)
                EXPECT_TRUE(bTold[i].startsWith(c.bTold[i])) << bTold[i].toStdString();
            if (bTold.last().startsWith(u"failed"_s)) {
                EXPECT_TRUE(bTold.last().contains(u"computer pc-A"_s)) << bTold.last().toStdString();
            }
            EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), c.at);
            EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s), c.at);
            EXPECT_EQ(Hidden(), QString());
            EmptyFolder(Dir());
            EmptyFolder(Side());
        }
    }
}

// Two computers save one package free-running, one re-opening it before each save: every version
// a save takes away is whole, every save lands (after asking, where the other changed it) or says
// why not, and what stands at the end is whole, with nothing left beside it.
TEST_F(LockProcessesTest, TwoComputersSavingFreeRunningLoseNothing)
{
    const int rounds = std::max(10, qEnvironmentVariableIntValue("VT_LOCK_ROUNDS"));
    for (const int disk : {0, 1}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
        WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
        QProcess& a = Start(u"pc-A"_s, disk, u"save"_s, rounds);
        QProcess& b = Start(u"pc-B"_s, disk, u"open-save"_s, rounds);
        QStringList told = Told(a) + Told(b);
        int landed = 0;
        for (const QString& line : told) {
            EXPECT_FALSE(line.startsWith(u"broken"_s) || line.startsWith(u"overlap"_s)) << line.toStdString();
            if (line.startsWith(u"failed"_s)) {
                EXPECT_TRUE(line.contains(u"saving"_s)) << line.toStdString();
            }
            landed += line.startsWith(u"landed"_s);
        }
        EXPECT_GT(landed, rounds);
        const QByteArray at = ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s);
        EXPECT_TRUE(told.contains(u"landed "_s + QString::fromUtf8(at))) << at.toStdString();
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s), at);
        EXPECT_EQ(Hidden(), QString());
        EmptyFolder(Dir());
        EmptyFolder(Side());
    }
}

// Three copies of one computer save in one folder, each finding there before each save a lock
// file that a copy which died left: never are two inside the lock at once, every save lands, and
// no lock file is left.
TEST_F(LockProcessesTest, ThreeCopiesWithADeadLockFileNeverSaveInsideTheLockTogether)
{
    for (const int disk : {2, 3, 4}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        QDir().mkpath(Dir());
        std::vector<QProcess*> copies;
        for (const QString& name : {u"one"_s, u"two"_s, u"three"_s})
            copies.push_back(&Start(u"pc-A"_s, disk, u"plant-save"_s, 25, 5000, QString(), name));
        for (QProcess* copy : copies) {
            const QStringList told = Told(*copy);
            EXPECT_EQ(told.filter(u"landed"_s).size(), 25) << told.join(u'\n').toStdString();
            EXPECT_TRUE(told.filter(u"overlap"_s).isEmpty());
        }
        EXPECT_EQ(Hidden(), QString());
        EmptyFolder(Dir());
        EmptyFolder(Side());
    }
}

// A copy that breaks a dead lock file holds the breakers' guard until it has deleted that file:
// another copy of the computer that finds the same file dead meanwhile neither deletes it nor
// takes the lock, and waits; the first then lands, and the next save after it.
TEST_F(LockProcessesTest, ACopyBreakingADeadLockFileKeepsTheOtherBreakersOut)
{
    for (const int disk : {2, 4}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
        WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
        BecomeComputer(u"pc-A"_s);
        WriteFile(Dir() + u"/.vtlock"_s, GoneHolderRecord());
        BecomeComputer(QString());
        QProcess& first = Start(u"pc-A"_s, disk, u"save"_s, 1, 5000, u"break"_s, u"one"_s);
        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/paused-one"_s); }));
        const QStringList second = Told(Start(u"pc-A"_s, disk, u"save"_s, 1, 300, QString(), u"two"_s));
        EXPECT_EQ(second.size(), 1);
        EXPECT_TRUE(second.value(0).startsWith(u"failed two 0: another running copy of Veltrane is saving"_s))
            << second.join(u'\n').toStdString();
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "old");
        WriteFile(Side() + u"/go-one"_s);
        EXPECT_EQ(Told(first), QStringList{u"landed one 0"_s});
        EXPECT_EQ(Told(Start(u"pc-A"_s, disk, u"save"_s, 1, 5000, QString(), u"three"_s)),
                  QStringList{u"landed three 0"_s});
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "three 0");
        EXPECT_EQ(Hidden(), QString());
        EmptyFolder(Dir());
        EmptyFolder(Side());
    }
}

// Two copies of one computer find the same dead lock file. One judges it dead and is held there;
// the other breaks it, makes its own and saves inside it; the first, let go, finds another file
// at the name now: it never deletes that one, waits, and lands once the other is done.
TEST_F(LockProcessesTest, ACopyThatJudgedALockFileDeadNeverDeletesTheOneMadeInItsPlace)
{
    for (const int disk : {2, 4}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
        WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
        BecomeComputer(u"pc-A"_s);
        WriteFile(Dir() + u"/.vtlock"_s, GoneHolderRecord(true));
        BecomeComputer(QString());
        QProcess& judging = Start(u"pc-A"_s, disk, u"save"_s, 1, 60000, u"judge"_s, u"one"_s);
        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/paused-one"_s); }));
        QProcess& breaking = Start(u"pc-A"_s, disk, u"save"_s, 1, 60000, u"swap"_s, u"two"_s);
        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/paused-two"_s); }));
        WriteFile(Side() + u"/go-one"_s);
        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/waiting-one"_s) || Exists(Side() + u"/entered-one"_s); }));
        EXPECT_FALSE(Exists(Side() + u"/entered-one"_s)) << "saving inside the lock that the other holds";
        WriteFile(Side() + u"/go-two"_s);
        EXPECT_EQ(Told(breaking), QStringList{u"landed two 0"_s});
        // It finds the package changed by the other's save, and the teacher replaces it.
        EXPECT_EQ(Told(judging), (QStringList{u"changed"_s, u"landed one 0"_s}));
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "one 0");
        EXPECT_EQ(Hidden(), QString());
        EmptyFolder(Dir());
        EmptyFolder(Side());
    }
}

// A copy whose delete of the lock file failed in its save (EIO, as network disks give) runs on,
// busy: another copy of its computer never takes that lock file and is told which file holds the
// folder; the copy that left it takes the folder at its next save, which lands.
TEST_F(LockProcessesTest, ALockFileACopyCouldNotDeleteIsTakenByItsNextSaveAndByNoOtherCopy)
{
    for (const int disk : {0, 2, 3}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        WriteFile(Dir() + u"/p.vtdp/quiz.xml"_s, "old");
        WriteFile(Dir() + u"/p.vtdp/multimedia/mm_0.jpg"_s, "old");
        WriteFile(Side() + u"/failing"_s);
        mFailingDelete = true;
        QProcess& one = Start(u"pc-A"_s, disk, u"save"_s, 2, 5000, u"between"_s, u"one"_s);
        mFailingDelete = false;
        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/paused-one"_s); }));
        ASSERT_TRUE(Exists(Dir() + u"/.vtlock"_s));
        QFile::remove(Side() + u"/failing"_s);
        const QStringList two = Told(Start(u"pc-A"_s, disk, u"save"_s, 1, 300, QString(), u"two"_s));
        ASSERT_EQ(two.size(), 1);
        EXPECT_TRUE(two[0].startsWith(u"failed two 0: another running copy of Veltrane is saving"_s))
            << two[0].toStdString();
        EXPECT_TRUE(two[0].contains(Dir() + u"/.vtlock"_s)) << two[0].toStdString();
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "one 0");
        WriteFile(Side() + u"/go-one"_s);
        EXPECT_EQ(Told(one), (QStringList{u"landed one 0"_s, u"landed one 1"_s}));
        EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "one 1");
        EXPECT_EQ(Hidden(), QString());
        EmptyFolder(Dir());
        EmptyFolder(Side());
    }
}

// On a disk whose inode numbers follow the name (some FUSE and network disks, FAT sticks), a lock
// file that another computer made at the name since has the number of the one this copy could not
// delete: its record tells them apart, and this copy's tries at closing and at quitting leave it.
TEST_F(LockProcessesTest, ALockFileMadeSinceWhereACopyCouldNotDeleteItsOwnIsNeverDeletedByIt)
{
    const QByteArray elsewhere = ElsewhereHolderRecord();
    for (const int disk : {0, 3}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        for (const QString& after : {u"close"_s, u"quit"_s}) {
            SCOPED_TRACE(after.toStdString());
            QProcess& one = SaveWithFailingDelete(disk, after);
            ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/after-one"_s); }));
            // The other computer's lock file, with the number of this copy's: written in its place.
            WriteFile(Dir() + u"/.vtlock"_s, elsewhere);
            QFile::remove(Side() + u"/failing"_s);
            WriteFile(Side() + u"/go-one"_s);
            if (after == u"close"_s) {
                ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/closed-one"_s); }));
                WriteFile(Side() + u"/quit-one"_s);
            }
            EXPECT_EQ(Told(one), QStringList{u"landed one 0"_s});
            EXPECT_EQ(ReadFile(Dir() + u"/.vtlock"_s), elsewhere);
            EmptyFolder(Dir());
            EmptyFolder(Side());
        }
    }
}

// A copy whose delete of the lock file failed at the end of its save (EIO, as network disks give)
// deletes it again once the disk deletes: soon after, while it sits idle; when it closes a
// document, busy meanwhile; or when it quits, busy until then. Another copy of its computer or
// another computer then saves there at once.
TEST_F(LockProcessesTest, ALockFileACopyCouldNotDeleteGoesSoonAfterAtClosingOrAtQuitting)
{
    for (const int disk : {0, 2, 3}) {
        SCOPED_TRACE(kCopiesDisks[disk].name);
        for (const QString& other : {u"pc-A"_s, u"pc-B"_s}) {
            SCOPED_TRACE(other.toStdString());
            for (const QString& after : {u"idle"_s, u"close"_s, u"quit"_s}) {
                SCOPED_TRACE(after.toStdString());
                QProcess& one = SaveWithFailingDelete(disk, after);
                ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/after-one"_s); }));
                ASSERT_TRUE(Exists(Dir() + u"/.vtlock"_s));
                QFile::remove(Side() + u"/failing"_s);
                QStringList oneTold;
                if (after == u"idle"_s) {
                    EXPECT_TRUE(WaitFor([&] { return !Exists(Dir() + u"/.vtlock"_s); }));
                } else {
                    WriteFile(Side() + u"/go-one"_s);
                    if (after == u"close"_s)
                        ASSERT_TRUE(WaitFor([&] { return Exists(Side() + u"/closed-one"_s); }));
                    else
                        oneTold = Told(one);
                    EXPECT_FALSE(Exists(Dir() + u"/.vtlock"_s));
                }
                EXPECT_EQ(Told(Start(other, disk, u"save"_s, 1, 300, QString(), u"two"_s)), QStringList{u"landed two 0"_s});
                if (oneTold.isEmpty()) {
                    WriteFile(Side() + (after == u"idle"_s ? u"/go-one"_s : u"/quit-one"_s));
                    oneTold = Told(one);
                }
                EXPECT_EQ(oneTold, QStringList{u"landed one 0"_s});
                EXPECT_EQ(ReadFile(Dir() + u"/p.vtdp/quiz.xml"_s), "two 0");
                EXPECT_EQ(Hidden(), QString());
                EmptyFolder(Dir());
                EmptyFolder(Side());
            }
        }
    }
}
