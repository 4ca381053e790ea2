// What a save cut short by the program's end leaves is settled at the next start, from the
// program's own notes of its saves in flight: the newest work stands at its name or beside it
// under a name the teacher can open, and the teacher is told once where, whatever happened to the
// folder in between.
#include "foundation/cutshortsaves.h"
#include "foundation/fileoperations.h"
#include "foundation/versioncontent.h"
#include "foundation/folderlock.h"
#include "foundation/savenotes.h"
#include "tests/foundation/killedcopy.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kNew = "<quiz>new</quiz>";
const QByteArray kOld = "<quiz>old</quiz>";

// Settles as the start does, and waits until it is done.
void SettleAsTheStartDoes()
{
    QObject context;
    bool done = false;
    CutShortSaves::SettleInBackground(&context, [&] { done = true; });
    const QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
}

class CutShortSavesTest : public ::testing::Test
{
protected:
    ~CutShortSavesTest() override { CutShortSaves::SetLookForTesting({}); }

    QString P(const QString& relative) const { return mDir.path() + u'/' + relative; }

    // Where the program keeps its notes of saves in flight.
    static QString NotesFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/veltrane-saves"_s;
    }

    // Settles as the start does, and waits until it is done.
    static void Start() { SettleAsTheStartDoes(); }

    QStringList Told() const
    {
        QStringList told;
        for (const auto& shown : mDialogs.mShownMessages)
            told.append(shown.message);
        return told;
    }

    // The places under the folder that hold the save's work whole, outside hidden folders or in them.
    QStringList WithWork(bool hidden) const
    {
        QStringList found;
        QDirIterator it(mDir.path(), {u"quiz.xml"_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString quiz = it.next();
            const QString version = QFileInfo(quiz).absolutePath();
            const bool inHidden = QDir(mDir.path()).relativeFilePath(version).startsWith(u".vt"_s);
            const bool whole =
                ReadFile(quiz) == kNew && ReadFile(version + u"/multimedia/sound.mp3"_s) == "sound";
            if (inHidden == hidden && whole)
                found.append(version);
        }
        return found;
    }

    static void Copy(const QString& from, const QString& to)
    {
        QDir(to).removeRecursively();
        QProcess cp;
        cp.start(u"cp"_s, {u"-a"_s, from, to});
        ASSERT_TRUE(cp.waitForFinished(20000));
        ASSERT_EQ(cp.exitCode(), 0);
    }

    // A note of a copy that runs no more, as its end left it.
    static void NoteOf(const QString& destination, const QString& name, const QByteArray& more = {})
    {
        WriteFile(NotesFolder() + u'/' + name,
                  "destination " + QFile::encodeName(destination).toPercentEncoding() + '\n' + more
                      + GoneHolderRecord());
    }

    // A copy of a save to the destination that was cut short before it was recorded whole.
    static void CopyLeftFor(const QString& destination, const QByteArray& quiz = kNew)
    {
        const QString hidden = QFileInfo(destination).absolutePath() + u"/.vtcopy-"_s
                               + QFileInfo(destination).fileName() + u"-1"_s;
        WriteFile(hidden + u"/destination"_s, QFile::encodeName(QFileInfo(destination).fileName()) + '\n');
        WriteFile(hidden + u"/new/quiz.xml"_s, quiz);
    }

    QTemporaryDir mDir;
    QTemporaryDir mKept;
    ScriptedDialogService mDialogs;
};

// Runs the event loop until the condition holds and it turned moreTurns times more (20 s at
// most); the longest time it did not turn meanwhile.
qint64 LongestStall(const std::function<bool()>& until, int moreTurns = 0)
{
    QTimer tick;
    tick.setInterval(10);
    QElapsedTimer since;
    qint64 longest = 0;
    int turns = -1;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, since.restart());
        if (turns >= 0)
            ++turns;
    });
    since.start();
    tick.start();
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (turns < 0 && until())
            turns = 0;
        if (turns >= moreTurns)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return std::max(longest, since.elapsed());
}

} // namespace

// A Save As to a new name and a save over a package (swapped in one step, or by two renames), each
// killed right after every call that changes a name in the folder; then the folder is left as it
// is, or copied back in place with new inodes (as `cp -a`, a move or a disk mounted again gives),
// also with the copy's whole record gone or not matching; then the program starts again. Work
// written whole before the kill is at the name or beside it, named in a message; the name holds
// a whole version (the old one where the work is beside it); nothing is told twice.
TEST_F(CutShortSavesTest, TheNextStartPutsTheWorkOfASaveKilledAtAnyStepAtItsNameOrBesideItAndTellsOnce)
{
    enum class Change { None, Copied, WholeRecordGone, WholeRecordNotMatching };
    const std::pair<Change, const char*> kChanges[] = {
        {Change::None, "left as it is"},
        {Change::Copied, "copied with new inodes"},
        {Change::WholeRecordGone, "copied, its whole record gone"},
        {Change::WholeRecordNotMatching, "copied, its whole record not matching"},
    };
    const QString notes = NotesFolder();
    const QString to = P(u"quiz.vtdp"_s);
    for (const SaveAsKill& c : kSaveAsKills) {
        SCOPED_TRACE(c.name);
        const QProcessEnvironment env = SaveAsEnvironment(c, u"quiz.vtdp"_s);
        bool saved = false;
        for (int after = 1; !saved && after < 200; ++after) {
            SCOPED_TRACE(after);
            EmptyFolder(mDir.path());
            QDir(notes).removeRecursively();
            if (c.over) {
                WriteFile(to + u"/quiz.xml"_s, kOld);
                WriteFile(to + u"/multimedia/sound.mp3"_s, "old sound");
            }
            WriteFile(P(u"src/quiz.xml"_s), kNew);
            WriteFile(P(u"src/multimedia/sound.mp3"_s), "sound");
            saved = RunKilledAfter(mDir.path(), after, u"SaveAsChild.DISABLED_Run"_s, env);
            QDir(P(u"src"_s)).removeRecursively();
            const bool written = !WithWork(false).isEmpty() || !WithWork(true).isEmpty();
            Copy(mDir.path(), mKept.path() + u"/folder"_s);
            Copy(notes, mKept.path() + u"/notes"_s);
            for (const auto& [change, changeName] : kChanges) {
                SCOPED_TRACE(changeName);
                if (change != Change::None) {
                    Copy(mKept.path() + u"/folder"_s, mDir.path());
                    Copy(mKept.path() + u"/notes"_s, notes);
                }
                for (const QString& hidden : QDir(mDir.path()).entryList({u".vt*"_s}, QDir::Dirs | QDir::Hidden)) {
                    if (change == Change::WholeRecordGone)
                        QFile::remove(P(hidden + u"/whole"_s));
                    if (change == Change::WholeRecordNotMatching && QFileInfo::exists(P(hidden + u"/whole"_s)))
                        WriteFile(P(hidden + u"/whole"_s), "content 0123\n");
                }
                mDialogs.mShownMessages.clear();

                Start();
                const QStringList told = Told();
                const QStringList work = WithWork(false);
                if (written || saved)
                    EXPECT_FALSE(work.isEmpty()) << "the save's work is lost";
                EXPECT_LE(work.size(), 1);
                for (const QString& version : work) {
                    if (version != to)
                        EXPECT_TRUE(told.join(u'\n').contains(version)) << version.toStdString();
                }
                const QByteArray atName = ReadFile(to + u"/quiz.xml"_s);
                EXPECT_TRUE(atName == kNew || atName == (c.over ? kOld : QByteArray()));
                if (atName == kNew)
                    EXPECT_TRUE(QDir(mDir.path()).entryList({u"*(earlier version)*"_s}, QDir::Dirs).isEmpty())
                        << "the version a landed save replaced is kept";
                EXPECT_TRUE(WithWork(true).isEmpty()) << "work left hidden";
                EXPECT_TRUE(QDir(notes).entryList(QDir::Files).isEmpty());
                mDialogs.mShownMessages.clear();
                Start();
                EXPECT_TRUE(Told().isEmpty()) << "told twice";
            }
        }
        EXPECT_TRUE(saved);
    }
}

// A folder noted as holding a save cut short that does not answer (a network disk that is gone)
// holds up neither the start nor the settling of the others; its note stays for the next start, as
// does one whose hidden folder cannot be held now (a running save's, or on a full disk).
TEST_F(CutShortSavesTest, AFolderThatDoesNotAnswerOrCannotBeHeldWaitsForTheNextStartAndHoldsUpNothing)
{
    const QString notes = NotesFolder();
    QDir(notes).removeRecursively();
    // Notes of a copy that runs no more, as its end left them.
    const auto noteOf = [&](const QString& destination, const QString& name) {
        WriteFile(notes + u'/' + name,
                  "destination " + QFile::encodeName(destination).toPercentEncoding() + '\n' + GoneHolderRecord());
    };
    WriteFile(P(u"here/.vtcopy-quiz.vtdp-1/destination"_s), "quiz.vtdp\n");
    WriteFile(P(u"here/.vtcopy-quiz.vtdp-1/new/quiz.xml"_s), kNew);
    noteOf(P(u"here/quiz.vtdp"_s), u"save-a"_s);
    noteOf(P(u"gone/quiz.vtdp"_s), u"save-b"_s);
    WriteFile(P(u"held/.vtcopy-quiz.vtdp-2/destination"_s), "quiz.vtdp\n");
    WriteFile(P(u"held/.vtcopy-quiz.vtdp-2/new/quiz.xml"_s), kNew);
    FolderLock running;
    ASSERT_TRUE(running.TryLock(P(u"held/.vtcopy-quiz.vtdp-2"_s)));
    noteOf(P(u"held/quiz.vtdp"_s), u"save-c"_s);
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    CutShortSaves::SetLookForTesting([&, released](const QString& folder) {
        if (folder.endsWith(u"/gone"_s))
            released.wait();
        return 0;
    });
    QObject context;
    bool done = false;
    QElapsedTimer started;
    started.start();
    CutShortSaves::SettleInBackground(&context, [&] { done = true; });
    EXPECT_LT(started.elapsed(), 1000) << "the start waited";
    const QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(ReadFile(P(u"here/quiz (cut-short save).vtdp/quiz.xml"_s)), kNew);
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(Told()[0].contains(P(u"here/quiz (cut-short save).vtdp"_s)));
    EXPECT_EQ(QDir(notes).entryList(QDir::Files), QStringList({u"save-b"_s, u"save-c"_s}));
    EXPECT_EQ(ReadFile(P(u"held/.vtcopy-quiz.vtdp-2/new/quiz.xml"_s)), kNew);
    release.set_value();
}

namespace FX = FolderItemExtensions;

// A noted folder that hangs at any step of its settling, or whose lock another copy holds, never
// stops the window's event loop; while it hangs, an open there does not settle it a second time.
// One whose lock is held keeps its note; one that answers in the end is settled and told.
TEST_F(CutShortSavesTest, TheWindowTurnsWhileANotedFolderHangsOrIsHeld)
{
    const QString folder = P(u"class"_s);
    const QString destination = folder + u"/quiz.vtdp"_s;
    struct Case
    {
        const char* name;
        FX::FileOperation hangs; // Lock: the folder's lock is held by another copy
    };
    const Case kCases[] = {
        {"the lock is held by another copy", FX::FileOperation::Lock},
        {"its listing does not answer", FX::FileOperation::List},
        {"a move in it does not answer", FX::FileOperation::Rename},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QDir(NotesFolder()).removeRecursively();
        EmptyFolder(mDir.path());
        WriteFile(destination + u"/quiz.xml"_s, kOld);
        CopyLeftFor(destination);
        NoteOf(destination, u"save-a"_s);
        mDialogs.mShownMessages.clear();
        const bool held = c.hangs == FX::FileOperation::Lock;
        FolderLock other;
        if (held)
            ASSERT_TRUE(other.TryLock(folder));
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> hanging{false};
        // Let go of by itself in the end, should the window's thread be the one it holds.
        FX::SetFileOperationHookForTesting([&, released](FX::FileOperation op, const QString& item) {
            if (!held && op == c.hangs && item.startsWith(folder)) {
                hanging = true;
                released.wait_for(std::chrono::seconds(2));
            }
            return 0;
        });
        QObject context;
        std::atomic<bool> done{false};
        CutShortSaves::SettleInBackground(&context, [&] { done = true; });
        EXPECT_LT(LongestStall([&] { return held ? bool(done) : bool(hanging); }, held ? 0 : 30), 200);
        if (!held)
            EXPECT_FALSE(CutShortSaves::SettleAtOpen(destination)) << "settled twice at once";
        release.set_value();
        LongestStall([&] { return bool(done); });
        FX::SetFileOperationHookForTesting({});
        ASSERT_TRUE(done);
        const bool settled = QFileInfo::exists(folder + u"/quiz (cut-short save).vtdp/quiz.xml"_s);
        EXPECT_EQ(settled, !held);
        EXPECT_EQ(QFileInfo::exists(NotesFolder() + u"/save-a"_s), held);
        EXPECT_EQ(Told().size(), held ? 0 : 1);
    }
}

// Odd note files never stop a start, and a note is read whole: a destination is settled where it
// is, however long, and never at a name cut short.
TEST_F(CutShortSavesTest, ANoteIsReadWholeWithoutWaitingAndNoDestinationCutShortIsSettled)
{
    // Folders of non-ASCII names, over 8 KB percent-encoded: three characters a byte.
    QString deep = P(u"deep"_s);
    while (QFile::encodeName(deep).size() < 3000)
        deep += u'/' + QString(60, QChar(0x00e9));
    struct Case
    {
        const char* name;
        std::function<void()> make;
        QString settledAt; // where the cut-short copy is put beside its package; "" for nowhere
    };
    const Case kCases[] = {
        {"a link to a pipe",
         [&] {
             ASSERT_EQ(::mkfifo(QFile::encodeName(P(u"pipe"_s)).constData(), 0600), 0);
             ASSERT_TRUE(QFile::link(P(u"pipe"_s), NotesFolder() + u"/save-link"_s));
         },
         {}},
        {"a destination over 8 KB",
         [&] {
             WriteFile(deep + u"/quiz.vtdp/quiz.xml"_s, kOld);
             CopyLeftFor(deep + u"/quiz.vtdp"_s);
             NoteOf(deep + u"/quiz.vtdp"_s, u"save-deep"_s);
         },
         deep},
        {"a note cut inside its destination",
         [&] {
             WriteFile(P(u"here/quiz.vtdp/quiz.xml"_s), kOld);
             CopyLeftFor(P(u"here/quiz.vtdp"_s));
             const QByteArray whole = "destination " + QFile::encodeName(P(u"here/quiz.vtdp-2"_s)).toPercentEncoding();
             // Cut short, the note names its maker (gone) in its name.
             WriteFile(NotesFolder() + u"/save-"_s + GoneNameMark() + u"-1"_s, whole.chopped(2));
         },
         {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QDir(NotesFolder()).removeRecursively();
        QDir().mkpath(NotesFolder());
        EmptyFolder(mDir.path());
        mDialogs.mShownMessages.clear();
        c.make();
        Start();
        const QStringList beside = QDirIterator(mDir.path(), {u"quiz (cut-short save).vtdp"_s}, QDir::Dirs,
                                                QDirIterator::Subdirectories)
                                       .hasNext()
                                       ? QStringList(u"found"_s)
                                       : QStringList();
        if (c.settledAt.isEmpty()) {
            EXPECT_TRUE(beside.isEmpty()) << "settled at a name cut short";
        } else {
            EXPECT_EQ(ReadFile(c.settledAt + u"/quiz (cut-short save).vtdp/quiz.xml"_s), kNew);
            EXPECT_TRUE(QDir(NotesFolder()).entryList(QDir::Files).isEmpty());
        }
    }
}

// However many notes a start settles, the teacher is told in one box, which names each folder;
// a web quiz that Make Quiz made whole is told as a web quiz, which is no work to open.
TEST_F(CutShortSavesTest, TheNotesOfOneStartAreToldInOneBoxNamingEachFolder)
{
    QDir(NotesFolder()).removeRecursively();
    QStringList folders;
    for (int n = 1; n <= 20; ++n) {
        const QString folder = P(u"class %1"_s.arg(n));
        WriteFile(folder + u"/quiz.vtdp/quiz.xml"_s, kOld);
        CopyLeftFor(folder + u"/quiz.vtdp"_s);
        NoteOf(folder + u"/quiz.vtdp"_s, u"save-%1"_s.arg(n));
        folders.append(folder);
    }
    // Make Quiz's web quiz, written whole beside the web quiz it was to replace.
    const QString web = P(u"web/Quiz"_s);
    WriteFile(web + u"/index.html"_s, "old page");
    WriteFile(web + u"/vt_live.swf"_s, "player");
    const QString hidden = P(u"web/.vtcopy-Quiz-1"_s);
    WriteFile(hidden + u"/destination"_s, "Quiz\n");
    WriteFile(hidden + u"/new/index.html"_s, "new page");
    WriteFile(hidden + u"/new/vt_live.swf"_s, "player");
    WriteFile(hidden + u"/new/quiz.txt"_s, "0123ABCD");
    WriteFile(hidden + u"/whole"_s, "content " + VersionContent::Digest(hidden + u"/new"_s).content + '\n');
    NoteOf(web, u"save-web"_s);

    Start();
    ASSERT_EQ(Told().size(), 1);
    const QString told = Told().at(0);
    for (const QString& folder : folders) {
        EXPECT_TRUE(told.contains(u"\"quiz.vtdp\" in the folder \""_s + folder + u'"')) << folder.toStdString();
        EXPECT_TRUE(told.contains(folder + u"/quiz (cut-short save).vtdp"_s)) << folder.toStdString();
    }
    const qsizetype webAt = told.indexOf(P(u"web/Quiz (cut-short save)"_s));
    ASSERT_GE(webAt, 0) << told.toStdString();
    const QString webTold = told.mid(told.lastIndexOf(u"\n\n"_s, webAt) + 1).section(u"\n\n"_s, 0, 0);
    EXPECT_TRUE(webTold.contains(u"web quiz"_s)) << webTold.toStdString();
    EXPECT_FALSE(webTold.contains(u"open it"_s)) << webTold.toStdString();
    EXPECT_TRUE(QDir(NotesFolder()).entryList(QDir::Files).isEmpty());
}

// A note whose folder the teacher deleted goes; one whose disk is not there now (a stick not
// plugged in) waits for it.
TEST_F(CutShortSavesTest, ANoteOfADeletedFolderGoesAndOneOfADiskNotThereWaits)
{
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(mDir.path()).constData(), &info), 0);
    const std::pair<const char*, qint64> kCases[] = {
        {"deleted", qint64(info.st_dev)},
        {"on a disk not there", qint64(info.st_dev) + 1},
    };
    for (const auto& [name, device] : kCases) {
        SCOPED_TRACE(name);
        QDir(NotesFolder()).removeRecursively();
        NoteOf(P(u"gone/quiz.vtdp"_s), u"save-a"_s, "folder-device " + QByteArray::number(device) + '\n');
        Start();
        EXPECT_EQ(QFileInfo::exists(NotesFolder() + u"/save-a"_s), device != qint64(info.st_dev));
    }
}

// Run by the test below in a process of its own, killed where it is told.
TEST(StartChild, DISABLED_Run)
{
    if (qEnvironmentVariable("VT_KILL_DIR").isEmpty())
        GTEST_SKIP();
    ScriptedDialogService dialogs;
    SettleAsTheStartDoes();
}

// A start killed right after each call of its settling that changes a name in the folder, on a
// disk that cannot refuse to replace a name (the settling takes the name with a folder of its own
// first): the next start leaves no such folder behind and tells where the work is, once, as the
// first start would have told it: a copy that lacks a file it was to hold, as incomplete, naming it.
TEST_F(CutShortSavesTest, AStartKilledWhileSettlingLeavesNoEmptyNameAndTheNextOneTellsTheWorkAsTheFirstWould)
{
    struct Copy
    {
        const char* name;
        QByteArray filesRecord;
        QString lacks;
    };
    const Copy kCopies[] = {
        {"holding every file", "16 quiz.xml\nend\n", {}},
        {"lacking a picture", "16 quiz.xml\n7 multimedia/picture.png\nend\n", u"multimedia/picture.png"_s},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VT_NO_RENAME_FLAGS"_s, u"1"_s);
    for (const Copy& c : kCopies) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        for (int after = 1; !ended && after < 100; ++after) {
            SCOPED_TRACE(after);
            QDir(NotesFolder()).removeRecursively();
            EmptyFolder(mDir.path());
            WriteFile(P(u"quiz.vtdp/quiz.xml"_s), kOld);
            CopyLeftFor(P(u"quiz.vtdp"_s));
            WriteFile(P(u".vtcopy-quiz.vtdp-1/files"_s), c.filesRecord);
            NoteOf(P(u"quiz.vtdp"_s), u"save-a"_s);
            ended = RunKilledAfter(mDir.path(), after, u"StartChild.DISABLED_Run"_s, env);
            if (ended)
                break;
            mDialogs.mShownMessages.clear();
            Start();
            const QStringList beside = QDir(mDir.path()).entryList({u"quiz (*"_s}, QDir::Dirs);
            ASSERT_EQ(beside.size(), 1) << beside.join(u' ').toStdString();
            EXPECT_EQ(ReadFile(P(beside[0] + u"/quiz.xml"_s)), kNew);
            ASSERT_EQ(Told().size(), 1);
            const QString told = Told()[0];
            EXPECT_TRUE(told.contains(P(beside[0]))) << told.toStdString();
            EXPECT_EQ(told.contains(u"incomplete"_s), !c.lacks.isEmpty()) << told.toStdString();
            if (!c.lacks.isEmpty())
                EXPECT_TRUE(told.contains(c.lacks)) << told.toStdString();
            mDialogs.mShownMessages.clear();
            Start();
            EXPECT_TRUE(Told().isEmpty()) << "told twice";
        }
        EXPECT_TRUE(ended);
    }
}
