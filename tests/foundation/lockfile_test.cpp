// The lock file that saves into one folder take turns by: what holds a folder is told, with the
// way out; one that cannot be deleted never makes a save wait past its limit; disks that refuse
// hard links get it another way; what a copy killed while making it left goes at the next save.
#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/savekinds.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

class LockFileTest : public ::testing::Test
{
protected:
    LockFileTest() { FX::SetReplaceWaitForTesting(200, [this] { ++mWaits; }); }
    ~LockFileTest() override
    {
        FX::SetFileOperationHookForTesting({});
        FX::SetReplaceWaitForTesting(10000);
    }

    QString P(const QString& relative) const { return mDir.path() + u'/' + relative; }

    // The hidden names in the test's folder, one a line.
    QString Hidden() const
    {
        return QDir(mDir.path()).entryList({u".vt*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System).join(u'\n');
    }

    // Saves "new" over the package p.vtdp, as Save does; the failure says why not.
    bool Save(FileFailure& failure)
    {
        WriteFile(P(u"src/quiz.xml"_s), "new");
        return SaveKinds(mDir.path()).front().run(failure);
    }

    QTemporaryDir mDir;
    ScriptedDialogService mDialogs;
    int mWaits = 0;
};

} // namespace

// A lock file that no copy of this computer is seen to hold keeps the folder: the first save says
// which file (its whole path), who left it and when, and when deleting it is safe; the open does
// not wait for it. One left by a copy of this computer that stopped, which cannot be deleted (a
// shared folder with the sticky bit), makes each save wait no longer than its limit. One of a
// copy of this computer that runs is named too, and a folder at that name, which no wait makes
// go, is told at once and never to be deleted.
TEST_F(LockFileTest, WhatHoldsTheFolderIsToldAtTheFirstSave)
{
    struct Case
    {
        const char* name;
        QByteArray lockFile;
        int deleting; // the error of deleting it
        QStringList told;
        QStringList untold = {};
        bool folder = false; // a folder stands at the name instead
        bool openWaits = false;
    };
    const QString file = FileFailure::Quoted(P(u".vtlock"_s));
    const QString held = u"the folder "_s + FileFailure::Quoted(mDir.path()) + u" is held by the file "_s + file;
    const Case kCases[] = {
        {"left on another computer", ElsewhereHolderRecord(), 0,
         {held, u"which a copy of Veltrane on the computer room-12-pc-3 made on "_s,
          u"Once the quiz is closed on room-12-pc-3, deleting that file is safe"_s}},
        {"empty", QByteArray(), 0,
         {held, u"which names no running copy of Veltrane"_s,
          u"Once no copy of Veltrane is saving in that folder, deleting that file is safe"_s}},
        {"cut short", ElsewhereHolderRecord().chopped(4), 0, {held, u"which names no running copy"_s}},
        {"left by a copy that stopped, cannot be deleted", GoneHolderRecord(), EACCES,
         {held, u"which a copy of Veltrane that stopped left there and which cannot be deleted (there is no "
                 "permission); its owner can delete it safely"_s}},
        {"a running copy of this computer's", RunningHolderRecord(), 0,
         {u"another running copy of Veltrane is saving in the folder "_s + FileFailure::Quoted(mDir.path())
          + u", holding the file "_s + file}, {u"delet"_s}, false, true},
        {"of this computer, naming no process", HolderRecordNaming(" "), 0,
         {held, u"which a copy of Veltrane on this computer made on "_s, u"names no process that can be looked up"_s}},
        {"a folder", QByteArray(), 0,
         {u"the folder "_s + FileFailure::Quoted(mDir.path()) + u" is held by the folder "_s + file,
          u"once that folder has another name or has been moved elsewhere"_s},
         {u"delet"_s}, true},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
            if (c.folder)
                QDir().mkpath(P(u".vtlock/work"_s));
            else
                WriteFile(P(u".vtlock"_s), c.lockFile);
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                return op == FX::FileOperation::Remove && item == P(u".vtlock"_s) ? c.deleting : disk.For(op);
            });
            mWaits = 0;
            FX::SettleLeftoversBeside(P(u"p.vtdp"_s));
            EXPECT_EQ(mWaits > 0, c.openWaits);
            FileFailure failure;
            EXPECT_FALSE(Save(failure));
            FX::SetFileOperationHookForTesting({});
            EXPECT_EQ(mWaits > 0, !c.folder);
            EXPECT_EQ(failure.error, EWOULDBLOCK);
            for (const QString& part : c.told)
                EXPECT_TRUE(failure.Describe().contains(part)) << failure.Describe().toStdString();
            for (const QString& part : c.untold)
                EXPECT_FALSE(failure.Describe().contains(part, Qt::CaseInsensitive))
                    << failure.Describe().toStdString();
            EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "old");
            EXPECT_EQ(Hidden(), u".vtlock"_s);
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            EmptyFolder(mDir.path());
        }
    }
}

// Where the disk refuses hard links (SMB, FAT-like disks), the lock file is made by an exclusive
// create: Save, Save As and the web quiz land, and nothing is left. Where that fails too, the
// cause is told as what it is.
TEST_F(LockFileTest, SavesLandWhereTheDiskRefusesHardLinks)
{
    for (const int refused : {EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(refused);
        for (const DiskLocks& disk : kDiskLocks) {
            SCOPED_TRACE(disk.name);
            for (const SaveKind& save : SaveKinds(mDir.path())) {
                SCOPED_TRACE(save.name);
                WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
                WriteFile(P(u"web/quiz.xml"_s), "old");
                WriteFile(P(u"src/quiz.xml"_s), "new");
                FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) {
                    return op == FX::FileOperation::Link ? refused : disk.For(op);
                });
                FileFailure failure;
                EXPECT_TRUE(save.run(failure)) << failure.Describe().toStdString();
                FX::SetFileOperationHookForTesting({});
                EXPECT_EQ(ReadFile(P(save.at + u"/quiz.xml"_s)), "new");
                EXPECT_EQ(Hidden(), QString());
                EmptyFolder(mDir.path());
            }
        }
    }
    WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        return op == FX::FileOperation::Link                                     ? EPERM
               : op == FX::FileOperation::Write && item == P(u".vtlock"_s) ? ENOSPC
                                                                                 : kNetworkDisk.For(op);
    });
    FileFailure failure;
    EXPECT_FALSE(Save(failure));
    FX::SetFileOperationHookForTesting({});
    EXPECT_EQ(failure.Describe(), u"the disk is full (the folder "_s + FileFailure::Quoted(mDir.path()) + u')');
    EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "old");
    EXPECT_EQ(Hidden(), QString());
}

// The files that copies make to take the lock file are named with their maker's mark: one that a
// copy killed before it wrote its record left goes at the next save; one of a copy that may still
// run (this one, one on another computer, one of an older build that no mark tells of) stays.
TEST_F(LockFileTest, WhatACopyKilledWhileMakingTheLockFileLeftGoesAtTheNextSave)
{
    BecomeComputer(u"room-12-pc-3"_s);
    const QString elsewhere = HolderRecord::NameMark();
    BecomeComputer(QString());
    struct Left
    {
        QString name;
        bool stays;
    };
    const Left kLeft[] = {
        {u".vtlock-"_s + GoneNameMark() + u"-a1"_s, false},
        {u".vtlock-"_s + HolderRecord::NameMark() + u"-b2"_s, true},
        {u".vtlock-"_s + elsewhere + u"-c3"_s, true},
        {u".vtlock-d4"_s, true},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
        QStringList staying;
        for (const Left& left : kLeft) {
            WriteFile(P(left.name), QByteArray());
            if (left.stays)
                staying.append(left.name);
        }
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) { return disk.For(op); });
        FileFailure failure;
        EXPECT_TRUE(Save(failure)) << failure.Describe().toStdString();
        FX::SetFileOperationHookForTesting({});
        staying.sort();
        EXPECT_EQ(Hidden(), staying.join(u'\n'));
        EmptyFolder(mDir.path());
    }
}

// A lock file that this copy's own save left stands for no other copy: where its delete failed
// (EIO, as network disks give: its record is found there at the next save, locked or not, made by
// a link or by an exclusive create) or where its link was made while the call said the name was
// taken (NFS resends a link whose answer was lost), the next save takes the folder at once and
// lands, and nothing is left beside the package.
TEST_F(LockFileTest, ALockFileThisCopyLeftIsItsOwnAtTheNextSave)
{
    struct Case
    {
        const char* name;
        int link; // the error that refuses hard links; 0 where they work
        QByteArray left;
        bool linkAnswerLost;
    };
    const Case kCases[] = {
        {"its delete failed", 0, HolderRecord::Own(false), false},
        {"its delete failed, the file locked", 0, HolderRecord::Own(true), false},
        {"its delete failed where links are refused", EPERM, HolderRecord::Own(true), false},
        {"its link's answer was lost", 0, QByteArray(), true},
    };
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
            if (!c.left.isEmpty())
                WriteFile(P(u".vtlock"_s), c.left);
            bool lost = false;
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                if (op != FX::FileOperation::Link || item != P(u".vtlock"_s))
                    return disk.For(op);
                if (c.link != 0)
                    return c.link;
                if (!c.linkAnswerLost || lost)
                    return 0;
                lost = true;
                return FX::LostReply(EEXIST);
            });
            mWaits = 0;
            FileFailure failure;
            EXPECT_TRUE(Save(failure)) << failure.Describe().toStdString();
            FX::SetFileOperationHookForTesting({});
            EXPECT_EQ(lost, c.linkAnswerLost);
            EXPECT_EQ(mWaits, 0);
            EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "new");
            EXPECT_EQ(Hidden(), QString());
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            EmptyFolder(mDir.path());
        }
    }
}

// A save whose own lock file has a second name beside the lock file's (NFS renames a file that is
// deleted while open to ".nfs…" rather than deleting it) and whose link finds the lock file's name
// taken, by another computer's save between its two takes, never counts that lock file as its own:
// it waits, and says which computer holds the folder.
TEST_F(LockFileTest, AnotherNameOfItsOwnFileNeverMakesAnotherCopysLockFileItsOwn)
{
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
        const QByteArray elsewhere = ElsewhereHolderRecord();
        bool taken = false;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Flush && item.contains(u"/.vthold-"_s) && !std::exchange(taken, true)) {
                const QStringList own = QDir(mDir.path()).entryList({u".vtlock-*"_s}, QDir::Files | QDir::Hidden);
                EXPECT_EQ(own.size(), 1);
                ::link(QFile::encodeName(P(own.value(0))).constData(), QFile::encodeName(P(u".nfs0001"_s)).constData());
                WriteFile(P(u".vtlock"_s), elsewhere);
            }
            return disk.For(op);
        });
        FileFailure failure;
        EXPECT_FALSE(Save(failure));
        FX::SetFileOperationHookForTesting({});
        EXPECT_TRUE(taken);
        EXPECT_EQ(failure.error, EWOULDBLOCK);
        EXPECT_TRUE(failure.Describe().contains(u"room-12-pc-3"_s)) << failure.Describe().toStdString();
        EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "old");
        EXPECT_EQ(ReadFile(P(u".vtlock"_s)), elsewhere);
        EmptyFolder(mDir.path());
    }
}

// A save writes its record for the lock file once, however often it takes the lock, with a
// destination there or not; nothing of it is left afterwards.
TEST_F(LockFileTest, ASaveWritesItsLockRecordOnce)
{
    for (const DiskLocks& disk : kDiskLocks) {
        SCOPED_TRACE(disk.name);
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(existing ? "over a package" : "a new package");
            if (existing)
                WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
            int records = 0;
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                records += op == FX::FileOperation::Write && item.startsWith(P(u".vtlock"_s));
                return disk.For(op);
            });
            FileFailure failure;
            EXPECT_TRUE(Save(failure)) << failure.Describe().toStdString();
            FX::SetFileOperationHookForTesting({});
            EXPECT_EQ(records, 1);
            EXPECT_EQ(Hidden(), QString());
            EmptyFolder(mDir.path());
        }
    }
}

// The version that a save replaced is deleted only once the folder's lock is let go, so that
// another copy saving there does not wait on deleting a large version; taking it apart (its items
// moved aside, asked as removals of the items) stays under the lock.
TEST_F(LockFileTest, TheVersionASaveReplacedIsDeletedAfterTheLockIsLetGo)
{
    WriteFile(P(u"p.vtdp/quiz.xml"_s), "old");
    WriteFile(P(u"p.vtdp/multimedia/movie.mp4"_s), "old movie");
    int deleted = 0;
    QStringList deletedUnderLock;
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if (op == FX::FileOperation::Remove && item.contains(u"/.vthold-"_s) && !item.contains(u"/tree/"_s)) {
            ++deleted;
            if (QFileInfo::exists(P(u".vtlock"_s)))
                deletedUnderLock.append(item);
        }
        return 0;
    });
    FileFailure failure;
    EXPECT_TRUE(Save(failure)) << failure.Describe().toStdString();
    FX::SetFileOperationHookForTesting({});
    EXPECT_GT(deleted, 0);
    EXPECT_EQ(deletedUnderLock.join(u'\n'), QString());
    EXPECT_EQ(ReadFile(P(u"p.vtdp/quiz.xml"_s)), "new");
    EXPECT_EQ(Hidden(), QString());
}
