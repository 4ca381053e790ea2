// What a replace killed midway leaves beside its destination belongs to that destination alone:
// the next open or save of it settles it, and nothing else touches it.
#include "foundation/folderitemextensions.h"
#include "foundation/folderlock.h"
#include "foundation/folderstate.h"
#include "foundation/holderrecord.h"
#include "foundation/savenotes.h"
#include "foundation/versioncontent.h"
#include "tests/foundation/killedcopy.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

// The record that the copy in a hidden folder is whole, as a replace writes it.
QByteArray WholeRecord(const QString& hidden)
{
    return "content " + VersionContent::Digest(hidden + u"/new"_s).content + '\n';
}

// The disks of the copies killed in a Save As, and of the save after them.
constexpr DiskLocks kSaveAsDisks[] = {{"plain disk", 0, 0}, kNetworkDisk, kDiskWithoutLocks};

// Stands for the process being killed: nothing after it runs.
struct Killed
{
};

class ReplaceLeftoversTest : public ::testing::Test
{
protected:
    ~ReplaceLeftoversTest() override { FX::SetFileOperationHookForTesting({}); }

    QString P(const QString& relative) const { return mDir.path() + u'/' + relative; }

    // Every item under the temporary folder whose path inside it passes, with a file's content,
    // one a line.
    std::string Items(const std::function<bool(const QString&)>& passes) const
    {
        QStringList items;
        QDirIterator it(mDir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(mDir.path()).relativeFilePath(path);
            if (!passes || passes(relative))
                items.append(relative + u'=' + QString::fromUtf8(ReadFile(path)));
        }
        items.sort();
        return items.join(u'\n').toStdString();
    }

    std::string HiddenItems() const
    {
        return Items([](const QString& item) { return item.startsWith(u".vt"_s); });
    }

    // Replaces the destination with a copy holding the text, killed where the hook says.
    void SaveKilled(const QString& destination, const QByteArray& text, const FX::FileOperationHook& hook)
    {
        WriteFile(P(u"src/quiz.txt"_s), text);
        FX::SetFileOperationHookForTesting(hook);
        EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), destination), Killed);
        FX::SetFileOperationHookForTesting({});
    }

    // A replace of the destination killed between its two renames where the disk cannot swap
    // (the destination is missing), or right after its swap where it can.
    FX::FileOperationHook KilledAtTheSwap(const QString& destination, bool swaps)
    {
        auto swapped = std::make_shared<bool>(false);
        return [=](FX::FileOperation op, const QString& item) {
            if (*swapped || (op == FX::FileOperation::Rename && item == destination))
                throw Killed();
            if (op != FX::FileOperation::Exchange)
                return 0;
            *swapped = swaps;
            return swaps ? 0 : EINVAL;
        };
    }

    void Empty() { EmptyFolder(mDir.path()); }

    QTemporaryDir mDir;
    ScriptedDialogService mDialogs;
};

} // namespace

// Two packages whose names share their first 40 characters and more, as teachers number their
// quizzes. B's save is killed at its swap; then A is opened, saved, or saved as a new name D.
// None of these moves or deletes anything B left, D is taken as the new name it is, and B's next
// open puts B's whole save at its own name.
TEST_F(ReplaceLeftoversTest, AnotherPackageWithTheSameNameStartNeverSettlesWhatASaveLeft)
{
    const QString start = u"Unit 3 Test - Photosynthesis and cellular respiration "_s;
    const QString a = P(start + u"A.vtdp"_s);
    const QString b = P(start + u"B.vtdp"_s);
    const QString d = P(start + u"D.vtdp"_s);
    struct Kill
    {
        const char* name;
        bool swaps;
        QByteArray bAfter;
    };
    const Kill kKills[] = {{"killed between its two renames", false, "new B"},
                           {"killed right after its swap", true, "new B"}};
    struct Other
    {
        const char* name;
        std::function<void()> run;
    };
    const Other kOthers[] = {
        {"A opened", [&] { FX::SettleLeftoversBeside(a); }},
        {"A saved",
         [&] {
             WriteFile(P(u"srcA/quiz.txt"_s), "new A");
             EXPECT_TRUE(FX::MoveFolderItemTo(P(u"srcA"_s), a));
             EXPECT_EQ(ReadFile(a + u"/quiz.txt"_s), "new A");
         }},
        {"A saved as D",
         [&] {
             WriteFile(P(u"srcA/quiz.txt"_s), "A as D");
             FX::ExpectedDestination forD;
             forD.state = FolderState::Of(d);
             EXPECT_TRUE(FX::MoveFolderItemTo(P(u"srcA"_s), d, nullptr, &forD));
             EXPECT_FALSE(forD.changed);
             EXPECT_EQ(ReadFile(d + u"/quiz.txt"_s), "A as D");
         }},
    };
    const auto ofB = [&](const QString& item) {
        return !item.startsWith(start + u"A.vtdp"_s) && !item.startsWith(start + u"D.vtdp"_s)
               && !item.startsWith(u"src"_s);
    };
    for (const Kill& kill : kKills) {
        SCOPED_TRACE(kill.name);
        for (const Other& other : kOthers) {
            SCOPED_TRACE(other.name);
            WriteFile(a + u"/quiz.txt"_s, "old A");
            WriteFile(b + u"/quiz.txt"_s, "old B");
            SaveKilled(b, "new B", KilledAtTheSwap(b, kill.swaps));
            const std::string leftByB = Items(ofB);
            ASSERT_FALSE(HiddenItems().empty());
            mDialogs.mShownMessages.clear();

            other.run();
            EXPECT_EQ(Items(ofB), leftByB);
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());

            FX::SettleLeftoversBeside(b);
            EXPECT_EQ(ReadFile(b + u"/quiz.txt"_s), kill.bAfter);
            EXPECT_EQ(HiddenItems(), "");
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            Empty();
        }
    }
}

// A name with a character beyond the Basic Multilingual Plane (two UTF-16 units) at every place
// around where a hidden folder's name cuts it: the folder's name holds whole characters only, and
// what a killed save left is settled at the next open as for any name: its whole save lands.
TEST_F(ReplaceLeftoversTest, ANameWithACharacterOfTwoUnitsAtTheCutIsSettledAsAnyOther)
{
    for (const int before : {37, 38, 39, 40, 41}) {
        SCOPED_TRACE(before);
        const QString destination = P(QString(before, u'q') + u"\U0001F600 final.vtdp"_s);
        for (const bool swaps : {false, true}) {
            SCOPED_TRACE(swaps ? "swapped" : "renamed");
            WriteFile(destination + u"/quiz.txt"_s, "old");
            SaveKilled(destination, "new", KilledAtTheSwap(destination, swaps));
            const QStringList hidden =
                QDir(mDir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(u".vthold-"_s);
            ASSERT_EQ(hidden.size(), 1);
            const std::string shown = hidden[0].toStdString();
            EXPECT_FALSE(hidden[0].contains(QChar::ReplacementCharacter)) << shown;
            EXPECT_TRUE(hidden[0].startsWith(u".vthold-"_s + QString(before, u'q').left(40))) << shown;

            mDialogs.mShownMessages.clear();
            FX::SettleLeftoversBeside(destination);
            EXPECT_EQ(ReadFile(destination + u"/quiz.txt"_s), "new");
            EXPECT_EQ(HiddenItems(), "");
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            Empty();
        }
    }
}

// A hidden folder whose record names no destination (none, or one cut short) may be anyone's: it
// is deleted only when it holds nothing but records and no running replace holds it; one that
// names another destination is that one's.
TEST_F(ReplaceLeftoversTest, AHiddenFolderOfNoKnownDestinationIsLeftUnlessItHoldsNothing)
{
    WriteFile(P(u"dest/quiz.txt"_s), "at its name");
    struct Case
    {
        QString folder;
        QByteArray record; // its destination record; none when empty
        QString held;      // a file in it, if any
        bool lockedByAReplace;
        bool left;
    };
    const Case kCases[] = {
        {u".vthold-dest-1"_s, {}, u"new/quiz.txt"_s, false, true},
        {u".vtcopy-dest-2"_s, {}, u"new/quiz.txt"_s, false, true},
        {u".vthold-dest-3"_s, "dest", u"tree/quiz.txt"_s, false, true},
        {u".vthold-dest-4"_s, "other\n", u"tree/quiz.txt"_s, false, true},
        {u".vtcopy-dest-5"_s, "other\n", u"new/quiz.txt"_s, false, true},
        {u".vthold-dest-6"_s, {}, {}, false, false},
        {u".vtcopy-dest-7"_s, "de", {}, false, false},
        {u".vthold-dest-8"_s, {}, {}, true, true},
    };
    std::vector<std::unique_ptr<FolderLock>> replaces;
    for (const Case& c : kCases) {
        QDir().mkpath(P(c.folder));
        if (!c.record.isEmpty())
            WriteFile(P(c.folder + u"/destination"_s), c.record);
        if (!c.held.isEmpty())
            WriteFile(P(c.folder + u'/' + c.held), "held");
        if (c.lockedByAReplace) {
            replaces.push_back(std::make_unique<FolderLock>());
            ASSERT_TRUE(replaces.back()->TryLock(P(c.folder)));
        }
    }
    FX::SettleLeftoversBeside(P(u"dest"_s));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(QFileInfo::exists(P(c.folder)), c.left);
        EXPECT_EQ(ReadFile(P(c.folder + u'/' + c.held)), c.held.isEmpty() ? "" : "held");
    }
    EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "at its name");
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

// A first save, where the name is not taken yet, killed at each of its steps in turn: its copy
// folder names the destination from the start, so the next open leaves no hidden folder behind,
// and the name holds the whole copy or nothing.
TEST_F(ReplaceLeftoversTest, AFirstSaveKilledAtAnyStepLeavesNothingTheNextOpenKeeps)
{
    const QString destination = P(u"First.vtdp"_s);
    // The folder of the program's notes of saves in flight is made by the first save only:
    // made here, so that every save below takes the same steps.
    SaveNotes::Note{P(u"warm-up"_s)};
    int step = 0;
    int killAt = -1;
    // A listing changes nothing: no step.
    const FX::FileOperationHook hook = [&](FX::FileOperation op, const QString&) {
        if (op != FX::FileOperation::List && step++ == killAt)
            throw Killed();
        return 0;
    };
    WriteFile(P(u"src/quiz.txt"_s), "new");
    FX::SetFileOperationHookForTesting(hook);
    ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), destination));
    FX::SetFileOperationHookForTesting({});
    const int steps = step;
    for (killAt = 0; killAt < steps; ++killAt) {
        SCOPED_TRACE(killAt);
        Empty();
        step = 0;
        SaveKilled(destination, "new", hook);
        FX::SettleLeftoversBeside(destination);
        EXPECT_EQ(HiddenItems(), "");
        EXPECT_EQ(ReadFile(destination + u"/quiz.txt"_s), QFileInfo::exists(destination) ? "new" : "");
    }
}

// A copy folder that a Save As to a new name left, of a copy of this computer that runs no more,
// is settled by the next save or open of another package in that folder: a copy cut off while it
// was written replaced nothing and goes; a whole one is the user's work, and takes its name, or
// where the name is taken by now, is put beside it and named. One whose holder may still run (this
// process, another computer's, one with no record) stays, as do a folder a message named and
// another name's holding folder, which may hold its only version.
TEST_F(ReplaceLeftoversTest, ACopyFolderOfAnotherNameLeftByADeadCopyIsSettledAtTheNextSaveOrOpenThere)
{
    enum class After { Gone, Left, AtItsName, Beside };
    struct Case
    {
        const char* name;
        QString folder;
        QByteArray holder; // its holder record; none when empty
        bool whole;
        bool kept;
        QString taken; // the copy's name, taken by another package since
        After after;
    };
    const Case kCases[] = {
        {"a dead copy's", u".vtcopy-new.vtdp-1"_s, GoneHolderRecord(), false, false, {}, After::Gone},
        {"a running copy's", u".vtcopy-new.vtdp-2"_s, HolderRecord::Own(false), true, false, {}, After::Left},
        {"another computer's", u".vtcopy-new.vtdp-3"_s, ElsewhereHolderRecord(), true, false, {}, After::Left},
        {"one of no holder", u".vtcopy-new.vtdp-4"_s, {}, true, false, {}, After::Left},
        {"one a message named", u".vtcopy-new.vtdp-5"_s, GoneHolderRecord(), true, true, {}, After::Left},
        {"another name's holding folder", u".vthold-new.vtdp-6"_s, GoneHolderRecord(), true, false, {}, After::Left},
        {"a dead copy's whole one", u".vtcopy-new.vtdp-7"_s, GoneHolderRecord(), true, false, {}, After::AtItsName},
        {"a dead copy's whole one, its name taken", u".vtcopy-new.vtdp-8"_s, GoneHolderRecord(), true, false,
         u"taken.vtdp"_s, After::Beside},
    };
    struct Trigger
    {
        const char* name;
        std::function<void()> run;
    };
    const Trigger kTriggers[] = {
        {"p opened", [&] { FX::SettleLeftoversBeside(P(u"p.vtdp"_s)); }},
        {"p saved",
         [&] {
             WriteFile(P(u"src/quiz.txt"_s), "new p");
             EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"p.vtdp"_s)));
         }},
    };
    for (const Trigger& trigger : kTriggers) {
        SCOPED_TRACE(trigger.name);
        WriteFile(P(u"p.vtdp/quiz.txt"_s), "p");
        for (const Case& c : kCases) {
            // Each its own name, so that one that lands takes no other's.
            const QString name = c.taken.isEmpty() ? c.folder.mid(8) : c.taken;
            WriteFile(P(c.folder + u"/destination"_s), name.toUtf8() + '\n');
            WriteFile(P(c.folder + u"/new/quiz.txt"_s), "never landed");
            if (c.whole)
                WriteFile(P(c.folder + u"/whole"_s), WholeRecord(P(c.folder)));
            if (!c.holder.isEmpty())
                WriteFile(P(c.folder + u"/holder"_s), c.holder);
            if (c.kept)
                WriteFile(P(c.folder + u"/kept"_s), "named");
            if (!c.taken.isEmpty())
                WriteFile(P(c.taken + u"/quiz.txt"_s), "another's");
        }
        mDialogs.mShownMessages.clear();
        trigger.run();
        QStringList told;
        for (const auto& shown : mDialogs.mShownMessages)
            told.append(shown.message);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            const bool left = c.after == After::Left;
            EXPECT_EQ(QFileInfo::exists(P(c.folder)), left);
            EXPECT_EQ(ReadFile(P(c.folder + u"/new/quiz.txt"_s)), left ? "never landed" : "");
            EXPECT_FALSE(told.join(u'\n').contains(P(c.folder)));
            if (c.after == After::Beside) {
                const QString beside = P(c.taken.chopped(5) + u" (cut-short save).vtdp"_s);
                EXPECT_EQ(ReadFile(beside + u"/quiz.txt"_s), "never landed");
                EXPECT_TRUE(told.join(u'\n').contains(beside));
            }
            if (c.after == After::AtItsName)
                EXPECT_EQ(ReadFile(P(c.folder.mid(8) + u"/quiz.txt"_s)), "never landed");
            if (!c.taken.isEmpty())
                EXPECT_EQ(ReadFile(P(c.taken + u"/quiz.txt"_s)), "another's");
        }
        EXPECT_EQ(told.size(), 1);
        Empty();
    }
}

// A hidden folder of the package that a save on another computer holds, which may be building its
// copy there without the folder's lock or may have been cut short, is named at the next open, with
// that computer, once; it is never touched, whether or not that computer's save holds the folder.
TEST_F(ReplaceLeftoversTest, AnotherComputersSaveInTheFolderIsNamedAtTheNextOpenThereAndLeftAlone)
{
    for (const bool lockHeld : {false, true}) {
        SCOPED_TRACE(lockHeld ? "its lock file there" : "no lock file");
        WriteFile(P(u"p.vtdp/quiz.xml"_s), "<quiz>old</quiz>");
        const QString hidden = P(lockHeld ? u".vthold-p.vtdp-2"_s : u".vthold-p.vtdp-1"_s);
        WriteFile(hidden + u"/destination"_s, "p.vtdp\n");
        WriteFile(hidden + u"/new/quiz.xml"_s, "<quiz>work</quiz>");
        WriteFile(hidden + u"/whole"_s, WholeRecord(hidden));
        WriteFile(hidden + u"/holder"_s, ElsewhereHolderRecord());
        if (lockHeld)
            WriteFile(P(u".vtlock"_s), ElsewhereHolderRecord());
        for (int open = 1; open <= 2; ++open) {
            SCOPED_TRACE(open);
            mDialogs.mShownMessages.clear();
            FX::SettleLeftoversBeside(P(u"p.vtdp"_s));
            QStringList told;
            for (const auto& shown : mDialogs.mShownMessages)
                told.append(shown.message);
            EXPECT_EQ(ReadFile(hidden + u"/new/quiz.xml"_s), "<quiz>work</quiz>");
            EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "<quiz>old</quiz>");
            ASSERT_EQ(told.size(), open == 1 ? 1 : 0) << told.join(u'\n').toStdString();
            if (open == 1) {
                EXPECT_TRUE(told[0].contains(hidden + u"/new"_s)) << told[0].toStdString();
                EXPECT_TRUE(told[0].contains(u"room-12-pc-3"_s)) << told[0].toStdString();
            }
        }
        Empty();
    }
}

// A hidden folder of the package whose version is a link (a folder copied with its links) is
// named at the next open as any version kept, once; neither the link nor what it leads to is touched.
TEST_F(ReplaceLeftoversTest, AHiddenFolderHoldingALinkIsNamedOnceAsAKeptVersion)
{
    WriteFile(P(u"p.vtdp/quiz.xml"_s), "<quiz>old</quiz>");
    WriteFile(P(u"elsewhere/quiz.xml"_s), "<quiz>work</quiz>");
    const QString hidden = P(u".vthold-p.vtdp-1"_s);
    WriteFile(hidden + u"/destination"_s, "p.vtdp\n");
    ASSERT_TRUE(QFile::link(P(u"elsewhere"_s), hidden + u"/new"_s));
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        mDialogs.mShownMessages.clear();
        FX::SettleLeftoversBeside(P(u"p.vtdp"_s));
        ASSERT_EQ(mDialogs.mShownMessages.size(), open == 1 ? 1 : 0);
        if (open == 1)
            EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(hidden))
                << mDialogs.mShownMessages[0].message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(hidden + u"/new"_s).isSymLink());
    EXPECT_EQ(ReadFile(P(u"elsewhere/quiz.xml"_s)), "<quiz>work</quiz>");
    EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "<quiz>old</quiz>");
}

// Run by the test below in a process of its own, killed where it is told.
TEST(SaveAsChild, DISABLED_Run)
{
    const QString folder = qEnvironmentVariable("VT_KILL_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    ScriptedDialogService dialogs;
    const DiskLocks& disk = kSaveAsDisks[qEnvironmentVariableIntValue("VT_DISK")];
    const bool swaps = !qEnvironmentVariableIsSet("VT_NO_EXCHANGE");
    FX::SetFileOperationHookForTesting([&disk, swaps](FX::FileOperation op, const QString&) {
        return op == FX::FileOperation::Exchange && !swaps ? EINVAL : disk.For(op);
    });
    const QString to = qEnvironmentVariable("VT_SAVE_TO", u"new.vtdp"_s);
    ASSERT_TRUE(FX::MoveFolderItemTo(folder + u"/src"_s, folder + u'/' + to));
    FX::SetFileOperationHookForTesting({});
}

// A copy saving as a new name killed right after each call that changes a name in the folder, on a
// plain disk and as on network disks, then a save of another package there: nothing hidden is
// left, nothing is told, and the new name holds the whole save or nothing.
TEST_F(ReplaceLeftoversTest, ASaveAsToANewNameKilledAtAnyStepLeavesNothingTheNextSaveThereKeeps)
{
    for (int disk = 0; disk < int(std::size(kSaveAsDisks)); ++disk) {
        SCOPED_TRACE(kSaveAsDisks[disk].name);
        FX::SetFileOperationHookForTesting(
            [disk](FX::FileOperation op, const QString&) { return kSaveAsDisks[disk].For(op); });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VT_DISK"_s, QString::number(disk));
        bool saved = false;
        for (int after = 1; !saved && after < 200; ++after) {
            SCOPED_TRACE(after);
            WriteFile(P(u"p.vtdp/quiz.txt"_s), "p");
            WriteFile(P(u"src/quiz.txt"_s), "new");
            WriteFile(P(u"src/multimedia/sound.mp3"_s), "new sound");
            saved = RunKilledAfter(mDir.path(), after, u"SaveAsChild.DISABLED_Run"_s, env);
            WriteFile(P(u"src-p/quiz.txt"_s), "new p");
            EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src-p"_s), P(u"p.vtdp"_s)));
            EXPECT_EQ(HiddenItems(), "");
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.txt"_s)), "new p");
            if (saved || QFileInfo::exists(P(u"new.vtdp"_s))) {
                EXPECT_EQ(ReadFile(P(u"new.vtdp/quiz.txt"_s)), "new");
                EXPECT_EQ(ReadFile(P(u"new.vtdp/multimedia/sound.mp3"_s)), "new sound");
            }
            Empty();
        }
        EXPECT_TRUE(saved);
    }
}

// A pipe in place of a hidden folder's record, as anyone may put there, never holds up the next
// open or save in that folder.
TEST_F(ReplaceLeftoversTest, APipeInPlaceOfAHiddenFoldersRecordNeverHoldsUpAnOpenOrSave)
{
    WriteFile(P(u"p.vtdp/quiz.txt"_s), "p");
    for (const QString& record : {u".vtcopy-p.vtdp-1/destination"_s, u".vtcopy-new.vtdp-2/holder"_s,
                                  u".vthold-p.vtdp-3/swap"_s, u".vthold-p.vtdp-4/names"_s}) {
        SCOPED_TRACE(record.toStdString());
        const QString folder = P(record.section(u'/', 0, 0));
        QDir().mkpath(folder);
        if (!record.endsWith(u"/destination"_s))
            WriteFile(folder + u"/destination"_s, record.contains(u"new.vtdp"_s) ? "new.vtdp\n" : "p.vtdp\n");
        ASSERT_EQ(::mkfifo(QFile::encodeName(P(record)).constData(), 0600), 0);
        auto open = std::async(std::launch::async, [&] { FX::SettleLeftoversBeside(P(u"p.vtdp"_s)); });
        if (open.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << "held up by the pipe";
            // A writer lets the open go on.
            ::close(::open(QFile::encodeName(P(record)).constData(), O_WRONLY | O_NONBLOCK));
        }
        open.get();
        EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.txt"_s)), "p");
        QDir(folder).removeRecursively();
    }
}

// A Save As killed right after each call that changes a name in the folder: to a new name, and
// over an existing package (swapped in one step, or by two renames where the disk cannot swap);
// then another package in that folder is opened, and the save's name. The save's work is whole at
// its name, or kept beside it (or in a hidden folder) where a message names it, from the moment its copy is whole on
// disk: also where the kill comes right before the save's own last step, and never lost after.
TEST_F(ReplaceLeftoversTest, ASaveAsKilledOnceItsCopyIsWholeLandsAtTheNextOpenOrIsKeptAndNamed)
{
    const QString to = u"new.vtdp"_s;
    const auto work = [](const QString& at) {
        return ReadFile(at + u"/quiz.txt"_s) == "new" && ReadFile(at + u"/multimedia/sound.mp3"_s) == "new sound";
    };
    for (const SaveAsKill& c : kSaveAsKills) {
        SCOPED_TRACE(c.name);
        const QProcessEnvironment env = SaveAsEnvironment(c, to);
        int landedByItself = 0;
        int firstSecured = 0;
        bool saved = false;
        for (int after = 1; !saved && after < 200; ++after) {
            SCOPED_TRACE(after);
            WriteFile(P(u"p.vtdp/quiz.txt"_s), "p");
            if (c.over)
                WriteFile(P(to + u"/quiz.txt"_s), "old");
            WriteFile(P(u"src/quiz.txt"_s), "new");
            WriteFile(P(u"src/multimedia/sound.mp3"_s), "new sound");
            saved = RunKilledAfter(mDir.path(), after, u"SaveAsChild.DISABLED_Run"_s, env);
            if (!landedByItself && work(P(to)))
                landedByItself = after;
            mDialogs.mShownMessages.clear();
            FX::SettleLeftoversBeside(P(u"p.vtdp"_s));
            FX::SettleLeftoversBeside(P(to));

            EXPECT_TRUE(work(P(to)) || ReadFile(P(to + u"/quiz.txt"_s)) == (c.over ? "old" : ""));
            QStringList told;
            for (const auto& shown : mDialogs.mShownMessages)
                told.append(shown.message);
            bool kept = false;
            for (const QString& hidden : QDir(mDir.path()).entryList({u".vt*"_s}, QDir::Dirs | QDir::Hidden)) {
                SCOPED_TRACE(hidden.toStdString());
                EXPECT_TRUE(told.join(u'\n').contains(P(hidden)));
                kept = kept || work(P(hidden + u"/new"_s));
            }
            for (const QString& beside : QDir(mDir.path()).entryList({u"* (cut-short save)*"_s}, QDir::Dirs)) {
                SCOPED_TRACE(beside.toStdString());
                EXPECT_TRUE(told.join(u'\n').contains(P(beside)));
                kept = kept || work(P(beside));
            }
            const bool secured = work(P(to)) || kept;
            if (secured && !firstSecured)
                firstSecured = after;
            EXPECT_TRUE(secured || !firstSecured) << "lost after it was safe";
            Empty();
        }
        EXPECT_TRUE(saved);
        EXPECT_GT(landedByItself, 0);
        EXPECT_GT(firstSecured, 0);
        EXPECT_LT(firstSecured, landedByItself) << "a kill right before the save's own last step lost it";
    }
}


// What cannot be read proves nothing: a save over a package whose old version holds a file this
// user cannot read (a colleague's picture), killed between its two renames where the disk cannot
// swap, or right after its swap. That version's digest is an error, not an empty text; the next
// open puts the save's copy, whole by its own record, at the name, and keeps the old version beside
// it as the version the save replaced, never as the work of the save.
TEST_F(ReplaceLeftoversTest, AnOldVersionThatCannotBeReadNeverPassesForTheSavesWork)
{
    const QString destination = P(u"q.vtdp"_s);
    const auto unreadable = [](FX::FileOperation op, const QString& item) {
        return op == FX::FileOperation::Read && item.endsWith(u"/colleague.jpg"_s) ? EACCES : 0;
    };
    for (const bool swaps : {false, true}) {
        SCOPED_TRACE(swaps ? "killed right after its swap" : "killed between its two renames");
        WriteFile(destination + u"/quiz.xml"_s, "<quiz>old</quiz>");
        WriteFile(destination + u"/multimedia/colleague.jpg"_s, "picture");
        WriteFile(P(u"src/quiz.xml"_s), "<quiz>new</quiz>");
        FX::SetFileOperationHookForTesting(unreadable);
        EXPECT_EQ(VersionContent::Digest(destination).error, EACCES);
        const FX::FileOperationHook killed = KilledAtTheSwap(destination, swaps);
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            const int refused = unreadable(op, item);
            return refused != 0 ? refused : killed(op, item);
        });
        EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), destination), Killed);
        FX::SetFileOperationHookForTesting(unreadable);
        mDialogs.mShownMessages.clear();

        FX::SettleLeftoversBeside(destination);
        EXPECT_EQ(ReadFile(destination + u"/quiz.xml"_s), "<quiz>new</quiz>");
        const QString earlier = P(u"q (earlier version).vtdp"_s);
        EXPECT_EQ(ReadFile(earlier + u"/quiz.xml"_s), "<quiz>old</quiz>");
        EXPECT_FALSE(QFileInfo::exists(P(u"q (cut-short save).vtdp"_s)));
        EXPECT_EQ(HiddenItems(), "");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(earlier));
        FX::SetFileOperationHookForTesting({});
        Empty();
    }
}

// A save killed once its copy was written whole, before its swap took place (at the lock it takes
// for the swap, or at the swap itself), of a package and of Make Quiz's web quiz: the name still
// holds exactly the version the save was replacing, so the next open finishes the save there,
// silently. Where the name was changed since, the copy is put beside it instead, and told as what
// it is: the work of the save, or a web quiz, which cannot be opened.
TEST_F(ReplaceLeftoversTest, ASaveKilledOnceItsCopyWasWholeIsFinishedWhereTheNameHoldsWhatItReplaced)
{
    struct Kind
    {
        const char* name;
        QString at;
        QString file; // the file that tells the versions apart
        QByteArray old, copy, changed;
        QString beside; // where a copy put beside goes
        const char* told; // what the message says of it
    };
    const Kind kKinds[] = {
        {"a package", u"q.vtdp"_s, u"quiz.xml"_s, "<quiz>old</quiz>", "<quiz>new</quiz>", "<quiz>changed</quiz>",
         u"q (cut-short save).vtdp"_s, "open it to see that work"},
        {"a web quiz", u"web"_s, u"quiz.txt"_s, "0A0B", "1C1D", "2E2F", u"web (cut-short save)"_s,
         "which Veltrane does not open"},
    };
    struct Kill
    {
        const char* name;
        FX::FileOperation op;
        QString item; // how the item's name ends
        int nth;
    };
    const Kill kKills[] = {
        {"at the lock of its swap", FX::FileOperation::Link, u"/.vtlock"_s, 2},
        {"at its swap", FX::FileOperation::Exchange, {}, 1},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString destination = P(kind.at);
        for (const Kill& kill : kKills) {
            SCOPED_TRACE(kill.name);
            for (const bool changedSince : {false, true}) {
                SCOPED_TRACE(changedSince ? "the name changed since" : "the name as it was");
                for (const QString& folder : {destination, P(u"src"_s)}) {
                    WriteFile(folder + u"/index.html"_s, "<html></html>");
                    WriteFile(folder + u'/' + kind.file, folder == destination ? kind.old : kind.copy);
                }
                int seen = 0;
                FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                    if (op == kill.op && item.endsWith(kill.item) && ++seen == kill.nth)
                        throw Killed();
                    return 0;
                });
                EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), destination), Killed);
                FX::SetFileOperationHookForTesting({});
                if (changedSince)
                    WriteFile(destination + u'/' + kind.file, kind.changed);
                mDialogs.mShownMessages.clear();

                FX::SettleLeftoversBeside(destination);
                EXPECT_EQ(HiddenItems(), "");
                if (!changedSince) {
                    EXPECT_EQ(ReadFile(destination + u'/' + kind.file), kind.copy);
                    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
                } else {
                    EXPECT_EQ(ReadFile(destination + u'/' + kind.file), kind.changed);
                    const QString beside = P(kind.beside);
                    EXPECT_EQ(ReadFile(beside + u'/' + kind.file), kind.copy);
                    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
                    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(beside));
                    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(QString::fromLatin1(kind.told)))
                        << mDialogs.mShownMessages[0].message.toStdString();
                }
                Empty();
            }
        }
    }
}

// A Save As to a name still free, killed once its copy held every file it was to hold but before
// the copy was recorded whole, its scratch folder moved there in one step or (on another disk)
// copied file by file: the next open puts the copy at its free name, silently.
TEST_F(ReplaceLeftoversTest, ASaveAsToAFreeNameKilledOnceItsCopyWasCompleteLandsThere)
{
    const QString destination = P(u"new.vtdp"_s);
    for (const bool otherDisk : {false, true}) {
        SCOPED_TRACE(otherDisk ? "copied file by file" : "moved there");
        WriteFile(P(u"src/quiz.xml"_s), "<quiz>new</quiz>");
        WriteFile(P(u"src/multimedia/mm_0.jpg"_s), "picture");
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Write && item.endsWith(u"/whole"_s))
                throw Killed();
            return otherDisk && op == FX::FileOperation::Rename && item.endsWith(u"/new"_s) ? EXDEV : 0;
        });
        EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), destination), Killed);
        FX::SetFileOperationHookForTesting({});
        mDialogs.mShownMessages.clear();

        FX::SettleLeftoversBeside(destination);
        EXPECT_EQ(ReadFile(destination + u"/quiz.xml"_s), "<quiz>new</quiz>");
        EXPECT_EQ(ReadFile(destination + u"/multimedia/mm_0.jpg"_s), "picture");
        EXPECT_EQ(HiddenItems(), "");
        EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
        Empty();
    }
}

// A copy written file by file (its scratch folder on another disk) killed while it wrote a picture,
// before the picture was made or halfway through it: the next open puts it beside the package as
// the work of the save, and the message says that it is incomplete and names that picture.
TEST_F(ReplaceLeftoversTest, AHalfWrittenCopyIsToldIncompleteNamingWhatItLacks)
{
    const QString destination = P(u"q.vtdp"_s);
    // The Write before a copied file is made, then one before each piece of at most 1 MiB.
    const std::pair<int, const char*> kKills[] = {{1, "before the picture was made"}, {3, "halfway through it"}};
    for (const auto& [nth, name] : kKills) {
        SCOPED_TRACE(name);
        WriteFile(destination + u"/quiz.xml"_s, "<quiz>old</quiz>");
        WriteFile(P(u"src/quiz.xml"_s), "<quiz>new</quiz>");
        // Copied in reverse order of names: the picture before the movie.
        WriteFile(P(u"src/multimedia/mm_2.jpg"_s), "picture");
        WriteFile(P(u"src/multimedia/mm_1.mov"_s), QByteArray(3 * 1024 * 1024, 'm'));
        int seen = 0;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Write && item.endsWith(u"/new/multimedia/mm_1.mov"_s) && ++seen == nth)
                throw Killed();
            return op == FX::FileOperation::Rename && item.endsWith(u"/new"_s) ? EXDEV : 0;
        });
        EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), destination), Killed);
        FX::SetFileOperationHookForTesting({});
        mDialogs.mShownMessages.clear();

        FX::SettleLeftoversBeside(destination);
        EXPECT_EQ(ReadFile(destination + u"/quiz.xml"_s), "<quiz>old</quiz>");
        const QString beside = P(u"q (cut-short save).vtdp"_s);
        EXPECT_EQ(ReadFile(beside + u"/quiz.xml"_s), "<quiz>new</quiz>");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        const QString told = mDialogs.mShownMessages[0].message;
        EXPECT_TRUE(told.contains(beside));
        EXPECT_TRUE(told.contains(u"incomplete"_s)) << told.toStdString();
        EXPECT_TRUE(told.contains(u"multimedia/mm_1.mov"_s)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"mm_2.jpg"_s)) << told.toStdString();
        Empty();
    }
}

// Only the save's copy standing at the name proves that a save landed. Where the name is missing
// and the copy is gone from the hidden folder (removed by hand), the version the swap took away is
// the only version there is: it goes back to the name.
TEST_F(ReplaceLeftoversTest, AVersionTakenAwayByASaveWhoseCopyIsGoneGoesBackToAMissingName)
{
    const QString hidden = P(u".vthold-q.vtdp-1"_s);
    WriteFile(hidden + u"/destination"_s, "q.vtdp\n");
    WriteFile(hidden + u"/tree/quiz.xml"_s, "<quiz>only</quiz>");
    WriteFile(hidden + u"/swap"_s,
              "copy 0123\nold " + VersionContent::Digest(hidden + u"/tree"_s).content + '\n');

    FX::SettleLeftoversBeside(P(u"q.vtdp"_s));
    EXPECT_EQ(ReadFile(P(u"q.vtdp/quiz.xml"_s)), "<quiz>only</quiz>");
    EXPECT_EQ(HiddenItems(), "");
}

// A save over a package holds the folder's lock only for its renames and their flushes: it reads
// no file of the version it replaces meanwhile (what that version holds was read before the lock),
// as the kernel's notes of reads in the package tell. A Save with the package as the window knows
// it, and a Save As over it.
TEST_F(ReplaceLeftoversTest, ASaveReadsNothingOfTheVersionItReplacesWhileItHoldsTheLock)
{
    const QString destination = P(u"q.vtdp"_s);
    for (const bool expected : {true, false}) {
        SCOPED_TRACE(expected ? "Save" : "Save As over it");
        WriteFile(destination + u"/quiz.xml"_s, "<quiz>old</quiz>");
        WriteFile(destination + u"/multimedia/mm_0.jpg"_s, QByteArray(256 * 1024, 'p'));
        WriteFile(P(u"src/quiz.xml"_s), "<quiz>new</quiz>");
        const int notes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(notes, 0);
        for (const QString& folder : QStringList{destination, destination + u"/multimedia"_s})
            ASSERT_GE(::inotify_add_watch(notes, QFile::encodeName(folder).constData(), IN_ACCESS), 0);
        // The files read since the last look (folders listed do not count).
        const auto filesRead = [notes] {
            int read = 0;
            alignas(inotify_event) char buffer[4096];
            for (ssize_t length; (length = ::read(notes, buffer, sizeof buffer)) > 0;) {
                for (char* at = buffer; at < buffer + length;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    read += (event->mask & IN_ACCESS) && !(event->mask & IN_ISDIR) ? 1 : 0;
                    at += sizeof(inotify_event) + event->len;
                }
            }
            return read;
        };
        // The save's last take of the lock is the one for its swap, held until the save returns.
        int locks = 0;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (item.endsWith(u"/.vtlock"_s) && op == FX::FileOperation::Link) {
                ++locks;
                filesRead();
            }
            return 0;
        });
        FX::ExpectedDestination known;
        known.state = FolderState::Of(destination);
        EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), destination, nullptr, expected ? &known : nullptr));
        const int readWhileLocked = filesRead();
        FX::SetFileOperationHookForTesting({});
        ::close(notes);
        EXPECT_EQ(locks, 2);
        EXPECT_EQ(ReadFile(destination + u"/quiz.xml"_s), "<quiz>new</quiz>");
        EXPECT_EQ(readWhileLocked, 0);
        Empty();
    }
}
