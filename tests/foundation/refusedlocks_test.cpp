// Saves on disks that refuse folder locks (NFS homes, mounts without a lock service) are guarded
// as on any other: another copy's open or save never destroys a save in progress, and a save told
// as done has its copy at the name.
#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderstate.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/savekinds.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>


using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

class RefusedLocksTest : public ::testing::Test
{
protected:
    RefusedLocksTest() { FX::SetReplaceWaitForTesting(200); }
    ~RefusedLocksTest() override
    {
        FX::SetFileOperationHookForTesting({});
        FX::SetReplaceWaitForTesting(10000);
    }

    QString P(const QString& relative) const { return mDir.path() + u'/' + relative; }

    // The hidden items beside the destinations, one a line.
    QString Hidden() const
    {
        QStringList items;
        QDirIterator it(mDir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(mDir.path()).relativeFilePath(it.next());
            if (relative.startsWith(u".vt"_s))
                items.append(relative);
        }
        items.sort();
        return items.join(u'\n');
    }

    void Empty() { EmptyFolder(mDir.path()); }

    QTemporaryDir mDir;
    ScriptedDialogService mDialogs;
};

} // namespace

// Copy Y saves the package and is held at a step of its save while copy X opens or saves the same
// package. X touches nothing Y holds, and Y lands whole, told as done.
TEST_F(RefusedLocksTest, AnotherCopysOpenOrSaveNeverDestroysASaveInProgress)
{
    const QString package = P(u"p.vtdp"_s);
    struct Pause
    {
        const char* name;
        FX::FileOperation operation;
        std::function<bool(const QString&)> at;
    };
    const Pause kPauses[] = {
        {"just before its swap", FX::FileOperation::Exchange, [&](const QString& item) { return item == package; }},
        {"while its copy is built", FX::FileOperation::Flush,
         [](const QString& item) { return item.contains(u"/.vthold-"_s); }},
    };
    struct Other
    {
        const char* name;
        std::function<void()> run;
        QByteArray xSaw;
    };
    const Other kOthers[] = {
        {"X opens", [&] { FX::SettleLeftoversBeside(package); }, "old"},
        {"X saves",
         [&] {
             WriteFile(P(u"srcX/quiz.xml"_s), "X");
             WriteFile(P(u"srcX/multimedia/mm_0.jpg"_s), "X picture");
             EXPECT_TRUE(FX::MoveFolderItemTo(P(u"srcX"_s), package));
         },
         "X"},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        for (const Pause& pause : kPauses) {
            SCOPED_TRACE(pause.name);
            for (const Other& other : kOthers) {
                SCOPED_TRACE(other.name);
                WriteFile(package + u"/quiz.xml"_s, "old");
                WriteFile(P(u"srcY/quiz.xml"_s), "Y");
                WriteFile(P(u"srcY/multimedia/mm_0.jpg"_s), "Y picture");
                bool paused = false;
                QByteArray xSaw;
                FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                    if (const int refused = disk.For(op))
                        return refused;
                    if (!paused && op == pause.operation && pause.at(item)) {
                        paused = true;
                        other.run();
                        xSaw = ReadFile(package + u"/quiz.xml"_s);
                    }
                    return 0;
                });
                FileFailure failure;
                EXPECT_TRUE(FX::MoveFolderItemTo(P(u"srcY"_s), package, &failure)) << failure.Describe().toStdString();
                FX::SetFileOperationHookForTesting({});
                EXPECT_TRUE(paused);
                EXPECT_EQ(xSaw, other.xSaw);
                EXPECT_EQ(ReadFile(package + u"/quiz.xml"_s), "Y");
                EXPECT_EQ(ReadFile(package + u"/multimedia/mm_0.jpg"_s), "Y picture");
                EXPECT_EQ(Hidden(), QString());
                EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
                Empty();
            }
        }
    }
}

// What a copy that died left is settled; a hidden folder whose holder may still run (this very
// process, or a process on another computer that no lock tells of) is left as it is, and another
// computer's is named to the teacher once.
TEST_F(RefusedLocksTest, OnlyHiddenFoldersWhoseHolderProvablyDiedAreSettled)
{
    struct Case
    {
        const char* folder;
        QByteArray holder; // its holder record; none when empty
        bool left;
    };
    const Case kCases[] = {
        {".vtcopy-dest-1", GoneHolderRecord(), false},
        {".vtcopy-dest-2", {}, false},
        {".vtcopy-dest-3", ElsewhereHolderRecord(), true},
        {".vtcopy-dest-4", HolderRecord::Own(false), true},
        // Cut short: its maker died while writing it, under the replace lock that the settle holds.
        {".vtcopy-dest-5", HolderRecord::Own(false).chopped(3), false},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        WriteFile(P(u"dest/quiz.xml"_s), "at its name");
        for (const Case& c : kCases) {
            WriteFile(P(QString::fromLatin1(c.folder) + u"/destination"_s), "dest\n");
            WriteFile(P(QString::fromLatin1(c.folder) + u"/new/quiz.xml"_s), "a save's copy");
            if (!c.holder.isEmpty())
                WriteFile(P(QString::fromLatin1(c.folder) + u"/holder"_s), c.holder);
        }
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) { return disk.For(op); });
        FX::SettleLeftoversBeside(P(u"dest"_s));
        FX::SetFileOperationHookForTesting({});
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.folder);
            EXPECT_EQ(ReadFile(P(QString::fromLatin1(c.folder) + u"/new/quiz.xml"_s)), c.left ? "a save's copy" : "");
        }
        EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "at its name");
        for (const auto& shown : mDialogs.mShownMessages)
            EXPECT_TRUE(shown.message.contains(P(u".vtcopy-dest-3/new"_s))) << shown.message.toStdString();
        Empty();
    }
    EXPECT_EQ(mDialogs.mShownMessages.size(), 1) << "another computer's save named once";
}

// Save, Save As and the web quiz's replace land with every lock refused, also where a copy that
// died left the folder's lock file (or its own file, made to take it); one that a copy on another
// computer holds keeps them out.
TEST_F(RefusedLocksTest, SavesLandWithEveryLockRefusedAndTakeTurnsByTheLockFile)
{
    struct LockFile
    {
        const char* name;
        QString file;      // none when empty
        QByteArray record;
        bool lands;
        QString left;      // the hidden items after the save
    };
    const LockFile kLockFiles[] = {
        {"no lock file", {}, {}, true, {}},
        {"left by a copy that died", u".vtlock"_s, GoneHolderRecord(), true, {}},
        {"held on another computer", u".vtlock"_s, ElsewhereHolderRecord(), false, u".vtlock"_s},
        {"left by a copy that died taking it", u".vtlock-2x"_s, GoneHolderRecord(), true, {}},
        {"of a copy waiting for it", u".vtlock-2y"_s, HolderRecord::Own(false), true, u".vtlock-2y"_s},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        for (const SaveKind& save : SaveKinds(mDir.path())) {
            SCOPED_TRACE(save.name);
            for (const LockFile& lockFile : kLockFiles) {
                SCOPED_TRACE(lockFile.name);
                WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
                WriteFile(P(u"web/quiz.xml"_s), "old");
                WriteFile(P(u"src/quiz.xml"_s), "new");
                if (!lockFile.file.isEmpty())
                    WriteFile(P(lockFile.file), lockFile.record);
                mDialogs.mShownMessages.clear();
                FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) { return disk.For(op); });
                FileFailure failure;
                const bool landed = save.run(failure);
                FX::SetFileOperationHookForTesting({});
                EXPECT_EQ(landed, lockFile.lands) << failure.Describe().toStdString();
                EXPECT_EQ(ReadFile(P(save.at + u"/quiz.xml"_s)), lockFile.lands ? "new" : save.at == u"q.vtdp"_s ? "" : "old");
                EXPECT_EQ(Hidden(), lockFile.left);
                EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
                if (!lockFile.lands) {
                    EXPECT_EQ(failure.error, EWOULDBLOCK);
                }
                Empty();
            }
        }
    }
}

// What keeps a save out is told, with the way out, also when no caller words the failure: a lock
// file that a copy on another computer holds; one that cannot be made is told by its cause.
// Nothing is saved unguarded.
TEST_F(RefusedLocksTest, WhatKeepsASaveOutIsTold)
{
    struct Case
    {
        const char* name;
        QByteArray lockFile; // none when empty
        int makingIt;        // the error of making the lock file
        QStringList told;
    };
    const Case kCases[] = {
        {"held on another computer", ElsewhereHolderRecord(), 0,
         {u"The folder "_s + FileFailure::Quoted(mDir.path()) + u" is held by the file "_s
              + FileFailure::Quoted(P(u".vtlock"_s)),
          u"on the computer room-12-pc-3 made on "_s, u"deleting that file is safe."_s}},
        {"cannot be made", {}, EACCES,
         {FX::InvalidItemMessage(u"web"_s, FX::CodeFromErrno(EACCES))}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"web/quiz.xml"_s), "old");
        WriteFile(P(u"src/quiz.xml"_s), "new");
        if (!c.lockFile.isEmpty())
            WriteFile(P(u".vtlock"_s), c.lockFile);
        mDialogs.mShownMessages.clear();
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            return op == FX::FileOperation::Write && item.contains(u"/.vtlock-"_s) ? c.makingIt
                                                                                 : kDiskWithoutLocks.For(op);
        });
        EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"web"_s), 0));
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(P(u"web/quiz.xml"_s)), "old");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        const QString told = mDialogs.mShownMessages[0].message;
        for (const QString& part : c.told)
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
        Empty();
    }
}

// A save is told as done only while its own copy stands at the name: not when another program
// replaced it after the swap, nor when a save found another's copy where it expected the old
// version and could not swap back because a third copy's stands.
TEST_F(RefusedLocksTest, ASaveToldAsDoneHasItsCopyAtTheName)
{
    const QString package = P(u"p.vtdp"_s);
    const auto putInPlace = [&](const QByteArray& text) {
        QDir(P(u"moved"_s)).removeRecursively();
        QDir().rename(package, P(u"moved"_s));
        WriteFile(package + u"/quiz.xml"_s, text);
    };
    struct Case
    {
        const char* name;
        std::function<void()> beforeSwap;
        std::function<void()> afterSwap;
    };
    const Case kCases[] = {
        {"replaced after the swap", [] {}, [&] { putInPlace("another program's"); }},
        {"A's copy found, C's copy stands", [&] { putInPlace("A"); }, [&] { putInPlace("C"); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(package + u"/quiz.xml"_s, "old");
        WriteFile(P(u"src/quiz.xml"_s), "B");
        FX::ExpectedDestination expected;
        expected.state = FolderState::Of(package);
        bool swapped = false;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Exchange && item == package && !swapped) {
                swapped = true;
                c.beforeSwap();
            } else if (op == FX::FileOperation::Flush && item == mDir.path() && swapped) {
                c.afterSwap();
                swapped = false;
            }
            return 0;
        });
        FileFailure failure;
        EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), package, &failure, &expected));
        FX::SetFileOperationHookForTesting({});
        EXPECT_TRUE(failure.Failed());
        EXPECT_NE(ReadFile(package + u"/quiz.xml"_s), "B");
        Empty();
    }
}
