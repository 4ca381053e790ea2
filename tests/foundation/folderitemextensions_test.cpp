#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderstate.h"
#include "foundation/savenotes.h"
#include "foundation/versioncontent.h"
#include "tests/foundation/scratchfiles.h"
#include "tests/support/scripteddialogservice.h"

#include <QDir>
#include <QSet>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

bool Exists(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

class FolderTest : public ::testing::Test
{
protected:
    ~FolderTest() override { FX::SetFileOperationHookForTesting({}); }

    QString P(const QString& relative) const { return mDir.path() + u'/' + relative; }
    // Makes every operation of that kind on an item that matches fail with error, as a locked
    // folder would whoever runs the test (root ignores file modes); counts the failed calls.
    void FailWhere(FX::FileOperation operation, int error, std::function<bool(const QString&)> matches)
    {
        FX::SetFileOperationHookForTesting([=, this](FX::FileOperation op, const QString& item) {
            if (op != operation || !matches(item))
                return 0;
            ++mFailedCalls;
            return error;
        });
    }

    // Every item under the temporary folder, hidden ones included, by its path inside it.
    QStringList Tree() const
    {
        QStringList items;
        QDirIterator it(mDir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(QDir(mDir.path()).relativeFilePath(it.next()));
        items.sort();
        return items;
    }

    // Removes everything under the temporary folder, for the next case.
    void Empty() { EmptyFolder(mDir.path()); }

    QTemporaryDir mDir;
    ScriptedDialogService mDialogs;
    int mFailedCalls = 0;
};

} // namespace

TEST(FolderItemNames, SplitBaseNameAndExtensionAtTheLastDot)
{
    struct Case { QString item; QString base; QString ext; qsizetype dot; };
    const Case cases[] = {
        {u"/x/quiz"_s, u"quiz"_s, u""_s, 0},
        {u"/x/.hidden"_s, u""_s, u".hidden"_s, 1},
        {u"/x/a.b.c"_s, u"a.b"_s, u".c"_s, 4},
        {u"/x/quiz.vtd"_s, u"quiz"_s, u".vtd"_s, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(FX::GetBaseName(c.item), c.base);
        EXPECT_EQ(FX::GetExtension(c.item), c.ext);
        EXPECT_EQ(FX::FindLastDotPosition(FX::ItemName(c.item)), c.dot);
    }
    EXPECT_EQ(FX::NameWithNewExtension(u"/x/a.b.c"_s, u"vtdp"_s), u"a.b.vtdp"_s);
    EXPECT_EQ(FX::NameWithNewExtension(u"/x/notes"_s, u".txt"_s), u"notes.txt"_s);
    EXPECT_EQ(FX::StartExtensionWithPeriod(QString()), u"."_s);
    EXPECT_EQ(FX::AppendExtension(QString(), u".jpg"_s), u".jpg"_s);
    EXPECT_EQ(FX::AppendExtension(u".jpg"_s, u".gif"_s), u".jpg;.gif"_s);
}

TEST(FolderItemNames, GetFolderItemWithExtensionKeepsOrNamesTheSibling)
{
    EXPECT_EQ(FX::GetFolderItemWithExtension(u"/q/Quiz.vtdp"_s, u"vtdp"_s), u"/q/Quiz.vtdp"_s);
    EXPECT_EQ(FX::GetFolderItemWithExtension(u"/q/Quiz"_s, u".vtdp"_s), u"/q/Quiz.vtdp"_s);
    EXPECT_EQ(FX::GetFolderItemWithExtension(QString(), u".vtdp"_s), QString());
    // The extension is compared as every name is, without regard to case.
    EXPECT_EQ(FX::GetFolderItemWithExtension(u"/q/Quiz.VTDP"_s, u"vtdp"_s), u"/q/Quiz.VTDP"_s);
    EXPECT_TRUE(FX::Equals(u"/q/../q/a"_s, u"/q/a"_s));
    EXPECT_TRUE(FX::Equals(u"/q/a/"_s, u"/q/a"_s));
    EXPECT_FALSE(FX::Equals(u"/q/a"_s, u"/q/b"_s));
    EXPECT_FALSE(FX::Equals(u"/q/a"_s, QString()));
}

TEST_F(FolderTest, TypeTestReadsFoldAsFolderAndTextAsPlainFile)
{
    QDir().mkdir(P(u"Test.vtdp"_s));
    WriteFile(P(u"plain/Test.vtdp"_s));
    WriteFile(P(u"pic.JPEG"_s));
    const FileType& project = VeltraneTypes::VeltraneProject();
    EXPECT_TRUE(FX::ItemIsOfType(P(u"Test.vtdp"_s), project, true));
    EXPECT_FALSE(FX::ItemIsOfType(P(u"plain/Test.vtdp"_s), project, true));
    EXPECT_TRUE(FX::ItemIsOfType(P(u"plain/Test.vtdp"_s), project, false));
    EXPECT_TRUE(FX::ItemIsOfType(P(u"pic.JPEG"_s), MultimediaFileTypes::ImageFileJPEG(), false));
    EXPECT_FALSE(FX::ItemIsOfType(P(u"pic.JPEG"_s), MultimediaFileTypes::ImageFilePNG(), false));
    WriteFile(P(u"doc.vtd"_s));
    EXPECT_TRUE(FX::ItemIsOfType(P(u"doc.vtd"_s), VeltraneTypes::VeltraneDoc(), true));
}

TEST_F(FolderTest, DeletingNothingOrAMissingItemSucceeds)
{
    EXPECT_EQ(FX::DeleteFolderItemIfExists(QString(), 0), 0);
    EXPECT_EQ(FX::DeleteFolderItemIfExists(P(u"missing"_s), 0), 0);
}

TEST_F(FolderTest, DeletingATreeStopsAtTheNestingLimitLeavingDeeperItems)
{
    WriteFile(P(u"top/a/b/deep.txt"_s));
    WriteFile(P(u"top/z.txt"_s));
    EXPECT_EQ(FX::DeleteFolderItemIfExists(P(u"top"_s), 0), FX::kErrTooDeep);
    EXPECT_FALSE(Exists(P(u"top/z.txt"_s)));  // later in the order, deleted first
    EXPECT_TRUE(Exists(P(u"top/a/b/deep.txt"_s)));
}

TEST_F(FolderTest, DeletingNeverFollowsSymbolicLinks)
{
    WriteFile(P(u"outside/keep.txt"_s));
    WriteFile(P(u"tree/file.txt"_s));
    ASSERT_TRUE(QFile::link(P(u"outside"_s), P(u"tree/link"_s)));
    EXPECT_EQ(FX::DeleteFolderItemIfExists(P(u"tree"_s), 0), 0);
    EXPECT_FALSE(Exists(P(u"tree"_s)));
    EXPECT_TRUE(Exists(P(u"outside/keep.txt"_s)));

    // A link named as the item is removed itself, not what it points at.
    ASSERT_TRUE(QFile::link(P(u"outside"_s), P(u"alias"_s)));
    EXPECT_EQ(FX::DeleteFolderItemIfExists(P(u"alias"_s), 0), 0);
    EXPECT_TRUE(Exists(P(u"outside/keep.txt"_s)));
}

TEST_F(FolderTest, DeletingInALockedFolderStopsThereAndReportsTheCode)
{
    struct Case
    {
        const char* name;
        int error;
        int code;
        int tries;
    };
    const Case cases[] = {
        {"no permission", EACCES, FX::kErrAccessDenied, 1},
        {"in use: five tries", EBUSY, FX::kErrInUse, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"tree/locked/file.txt"_s));
        WriteFile(P(u"tree/z.txt"_s));
        FailWhere(FX::FileOperation::Remove, c.error,
                  [&](const QString& item) { return QFileInfo(item).absolutePath() == P(u"tree/locked"_s); });
        mFailedCalls = 0;
        EXPECT_EQ(FX::DeleteFolderItemIfExists(P(u"tree"_s), 0), c.code);
        EXPECT_EQ(mFailedCalls, c.tries);
        EXPECT_TRUE(Exists(P(u"tree/locked/file.txt"_s)));
        EXPECT_FALSE(Exists(P(u"tree/z.txt"_s))) << "deleted before the locked folder was reached";
        FX::SetFileOperationHookForTesting({});
        ASSERT_EQ(FX::DeleteFolderItemIfExists(P(u"tree"_s), 0), 0);
    }
}

TEST_F(FolderTest, CopyReplacesTheDestinationOnlyWhenComplete)
{
    WriteFile(P(u"src/quiz.xml"_s), "new");
    WriteFile(P(u"src/multimedia/mm_1.jpg"_s), "pic");
    WriteFile(P(u"dest/old-only.txt"_s), "old");
    ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
    EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "new");
    EXPECT_EQ(ReadFile(P(u"dest/multimedia/mm_1.jpg"_s)), "pic");
    EXPECT_FALSE(Exists(P(u"dest/old-only.txt"_s)));
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"dest"_s, u"src"_s}));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(FolderTest, ACopyThatFailsLeavesTheDestinationAsItWas)
{
    WriteFile(P(u"src/a/b/too-deep.txt"_s));
    WriteFile(P(u"dest/kept.txt"_s), "old");
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
    EXPECT_EQ(ReadFile(P(u"dest/kept.txt"_s)), "old");
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"dest"_s, u"src"_s}));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

// A destination goes whole or stays whole: one that could be deleted only in part (an item at
// the nesting limit, a folder inside that cannot be emptied) is not replaced, and that is told.
TEST_F(FolderTest, ADestinationThatCannotBeDeletedWholeIsKeptWholeAndTheFailureTold)
{
    struct Case { const char* name; QString lockedFolder; int error; QString failedFolder; };
    const Case kCases[] = {
        {"an item at the nesting limit", QString(), ELOOP, P(u"dest"_s)},
        {"a folder that cannot be emptied", P(u"dest/b.vtdp/multimedia"_s), EACCES, P(u"dest/b.vtdp/multimedia"_s)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"src/quiz.xml"_s), "new");
        WriteFile(P(u"dest/a.vtdp/quiz.xml"_s), "a");
        WriteFile(P(u"dest/b.vtdp/quiz.xml"_s), "b");
        if (c.lockedFolder.isEmpty())
            WriteFile(P(u"dest/b.vtdp/multimedia/map.jpg"_s), "map");
        else
            ASSERT_TRUE(QDir().mkpath(c.lockedFolder));
        FailWhere(FX::FileOperation::CheckWritable, EACCES, [&](const QString& item) { return item == c.lockedFolder; });
        const QStringList before = Tree();

        mDialogs.mShownMessages.clear();
        EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message, u"Folder Copy Error -- Couldn't Delete Pre-Existing Folder"_s);
        EXPECT_EQ(Tree(), before);

        FileFailure failure;
        EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
        EXPECT_EQ(failure.error, c.error);
        EXPECT_EQ(failure.folder, c.failedFolder);
        EXPECT_EQ(Tree(), before);
        EXPECT_EQ(ReadFile(P(u"dest/b.vtdp/quiz.xml"_s)), "b");

        FX::SetFileOperationHookForTesting({});
        ASSERT_EQ(FX::DeleteFolderItemIfExists(P(u"dest/b.vtdp/multimedia"_s), 0), 0);
        ASSERT_EQ(FX::DeleteFolderItemIfExists(P(u"dest"_s), 0), 0);
    }
}

// An item that cannot be removed (another user's file under the sticky bit, an immutable file)
// shows itself only while the old destination is deleted: what was moved aside by then comes
// back, the new copy goes, and nothing hidden is left, whether or not the file system can swap.
TEST_F(FolderTest, ADestinationWithAnItemThatCannotBeRemovedComesBackWhole)
{
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "moved aside");
        WriteFile(P(u"src/quiz.txt"_s), "new");
        WriteFile(P(u"dest/index.html"_s), "old page");
        WriteFile(P(u"dest/shared/mine.txt"_s), "mine");
        WriteFile(P(u"dest/shared/theirs.txt"_s), "theirs");
        WriteFile(P(u"dest/z.txt"_s), "z");
        const QStringList before = Tree();
        FX::SetFileOperationHookForTesting([swaps](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Exchange && !swaps)
                return EINVAL;
            return op == FX::FileOperation::Remove && item.endsWith(u"/shared/theirs.txt"_s) ? EPERM : 0;
        });

        FileFailure failure;
        EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
        EXPECT_EQ(failure.error, EPERM);
        EXPECT_EQ(failure.folder, P(u"dest/shared"_s));
        EXPECT_EQ(Tree(), before);
        EXPECT_EQ(ReadFile(P(u"dest/index.html"_s)), "old page");
        EXPECT_EQ(ReadFile(P(u"dest/shared/mine.txt"_s)), "mine");
        EXPECT_EQ(ReadFile(P(u"src/quiz.txt"_s)), "new");

        mDialogs.mShownMessages.clear();
        EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message, u"Folder Copy Error -- Couldn't Delete Pre-Existing Folder"_s);
        EXPECT_EQ(Tree(), before);

        FX::SetFileOperationHookForTesting({});
        ASSERT_EQ(FX::DeleteFolderItemIfExists(P(u"dest"_s), 0), 0);
        ASSERT_EQ(FX::DeleteFolderItemIfExists(P(u"src"_s), 0), 0);
    }
}

// The new copy is in place and the old one could neither be deleted whole nor put back: the save
// stands, and what is left of the old one is kept in its holding folder, which the user is told of
// in every case and which no later replace deletes.
TEST_F(FolderTest, WhatCannotBePutBackIsKeptNamedAndNeverDeletedWhileTheSaveStands)
{
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "moved aside");
        for (const bool told : {false, true}) {
            SCOPED_TRACE(told ? "told" : "recorded");
            WriteFile(P(u"src/quiz.txt"_s), "new");
            WriteFile(P(u"dest/index.html"_s), "old page");
            WriteFile(P(u"dest/shared/mine.txt"_s), "mine");
            WriteFile(P(u"dest/shared/theirs.txt"_s), "theirs");
            // theirs.txt cannot move, so everything goes back; mine.txt cannot.
            FX::SetFileOperationHookForTesting([swaps](FX::FileOperation op, const QString& item) {
                if (op == FX::FileOperation::Exchange && !swaps)
                    return EINVAL;
                if (op == FX::FileOperation::Rename && item.endsWith(u"/shared/mine.txt"_s))
                    return EIO;
                return op == FX::FileOperation::Remove && item.endsWith(u"/shared/theirs.txt"_s) ? EPERM : 0;
            });

            FileFailure failure;
            mDialogs.mShownMessages.clear();
            EXPECT_TRUE(told ? FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0)
                             : FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
            EXPECT_FALSE(failure.Failed());
            FX::SetFileOperationHookForTesting({});
            const QStringList holds = Tree().filter(QRegularExpression(u"^\\.vthold-dest-\\d+$"_s));
            ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
            const QString hold = P(holds[0]);
            bool mineKept = false;
            for (const QString& item : Tree().filter(holds[0] + u'/'))
                mineKept = mineKept || (QFileInfo(P(item)).isFile() && ReadFile(P(item)) == "mine");
            EXPECT_TRUE(mineKept);
            EXPECT_TRUE(ReadFile(hold + u"/names"_s).contains("\tshared/mine.txt\n"));
            EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
            EXPECT_EQ(ReadFile(hold + u"/tree/shared/theirs.txt"_s), "theirs");
            ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
            EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(hold)) << mDialogs.mShownMessages[0].message.toStdString();

            // Later replaces keep it, and name it no more.
            WriteFile(P(u"src/quiz.txt"_s), "newer");
            ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
            FX::SettleLeftoversBeside(P(u"dest"_s));
            EXPECT_EQ(ReadFile(hold + u"/tree/shared/theirs.txt"_s), "theirs");
            EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
            Empty();
        }
    }
}

// A folder kept for the user whose mark cannot be written or flushed: the save stands, and the
// message that names the folder says that it could not be marked as kept.
TEST_F(FolderTest, AKeptFolderWhoseMarkCannotBeMadeToLastIsToldSo)
{
    struct Case
    {
        const char* name;
        FX::FileOperation op;
    };
    const Case kCases[] = {{"the mark cannot be written", FX::FileOperation::Write},
                           {"its folder cannot be flushed", FX::FileOperation::Flush}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"src/quiz.txt"_s), "new");
        WriteFile(P(u"dest/shared/mine.txt"_s), "mine");
        WriteFile(P(u"dest/shared/theirs.txt"_s), "theirs");
        // As above: theirs.txt cannot move and mine.txt cannot go back, so the old version is kept.
        FX::SetFileOperationHookForTesting([&c](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Rename && item.endsWith(u"/shared/mine.txt"_s))
                return EIO;
            if (op == FX::FileOperation::Remove && item.endsWith(u"/shared/theirs.txt"_s))
                return EPERM;
            const bool mark = c.op == FX::FileOperation::Write ? item.endsWith(u"/kept"_s)
                                                               : QFileInfo::exists(item + u"/kept"_s);
            return op == c.op && mark ? ENOSPC : 0;
        });
        mDialogs.mShownMessages.clear();
        EXPECT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
        const QStringList holds = Tree().filter(QRegularExpression(u"^\\.vthold-dest-\\d+$"_s));
        ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        const QString told = mDialogs.mShownMessages[0].message;
        EXPECT_TRUE(told.contains(P(holds[0]))) << told.toStdString();
        EXPECT_TRUE(told.contains(u"could not be marked as kept (the disk is full)"_s)) << told.toStdString();
        Empty();
    }
}

// A save whose folder cannot be flushed once the new version is at its name has landed: it is
// told as done, and the user is told that the disk did not confirm it.
TEST_F(FolderTest, ASaveWhoseFolderCannotBeFlushedIsDoneAndToldSo)
{
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "over a package" : "to a new name");
        WriteFile(P(u"src/quiz.txt"_s), "new");
        if (over)
            WriteFile(P(u"dest/quiz.txt"_s), "old");
        FX::SetFileOperationHookForTesting([this](FX::FileOperation op, const QString& item) {
            return op == FX::FileOperation::Flush && item == mDir.path() ? EIO : 0;
        });
        mDialogs.mShownMessages.clear();
        FileFailure failure;
        EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(
            u"\"dest\" was saved, but the disk did not confirm that it was written"_s))
            << mDialogs.mShownMessages[0].message.toStdString();
        Empty();
    }
}

// A folder of the path that is a symbolic link (a Documents folder linked to a data disk, a class
// folder linked into the home) is the user's folder: a save there, of a package or a save file, is
// flushed through it and told as done with no warning, wherever in the path the links stand.
TEST_F(FolderTest, ASaveInAFolderReachedThroughLinksIsConfirmed)
{
    struct Case
    {
        const char* name;
        // Each link's path and what it leads to, relative to the case's folder where it starts
        // without a slash; then the folder saved in, through them.
        QList<std::pair<QString, QString>> links;
        QString folder;
    };
    const Case cases[] = {
        {"the folder itself", {{u"docs"_s, u"/disk/docs"_s}}, u"docs"_s},
        {"a folder above it", {{u"home"_s, u"/disk/home"_s}}, u"home/class"_s},
        {"a link to a link, relative", {{u"rel"_s, u"rel2"_s}, {u"rel2"_s, u"/disk/r"_s}}, u"rel"_s},
        {"every level",
         {{u"a"_s, u"/disk/a"_s}, {u"disk/a/b"_s, u"/disk/b"_s}, {u"disk/b/c"_s, u"/disk/c"_s}},
         u"a/b/c"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = P(QString::fromLatin1(c.name).replace(u' ', u'-').remove(u','));
        ASSERT_TRUE(QDir().mkpath(base + u"/disk"_s));
        for (const auto& [link, target] : c.links) {
            const bool onDisk = target.startsWith(u'/');
            const QString to = onDisk ? base + target : target;
            if (onDisk)
                ASSERT_TRUE(QDir().mkpath(to));
            ASSERT_TRUE(QFile::link(to, base + u'/' + link)) << link.toStdString();
        }
        const QString folder = base + u'/' + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const bool over : {false, true}) {
            SCOPED_TRACE(over ? "over a package" : "to a new name");
            const QString dest = folder + (over ? u"/over"_s : u"/new"_s);
            WriteFile(base + u"/src/quiz.txt"_s, "new");
            if (over)
                WriteFile(dest + u"/quiz.txt"_s, "old");
            mDialogs.mShownMessages.clear();
            FileFailure failure;
            EXPECT_TRUE(FX::MoveFolderItemTo(base + u"/src"_s, dest, &failure));
            EXPECT_EQ(ReadFile(dest + u"/quiz.txt"_s), "new");
            EXPECT_TRUE(mDialogs.MessagesShown().isEmpty()) << mDialogs.MessagesShown().join(u'\n').toStdString();
        }
        QSaveFile file(folder + u"/results.txt"_s);
        ASSERT_EQ(FileFlush::Open(file), 0);
        file.write("results");
        int unflushed = -1;
        EXPECT_EQ(FileFlush::Commit(file, &unflushed), 0);
        EXPECT_EQ(unflushed, 0);
        EXPECT_EQ(ReadFile(folder + u"/results.txt"_s), "results");
    }
}

// Where the disk cannot swap, the copy cannot take the name, the old version cannot go back, and
// the copy's whole record cannot be taken back: the message names the copy as the last version,
// which is what the next open puts at the name.
TEST_F(FolderTest, ACopyStillRecordedWholeIsTheVersionNamedWhereTheNameIsMissing)
{
    WriteFile(P(u"src/quiz.txt"_s), "new");
    WriteFile(P(u"dest/quiz.txt"_s), "old");
    FX::SetFileOperationHookForTesting([this](FX::FileOperation op, const QString& item) {
        if (op == FX::FileOperation::Exchange)
            return EINVAL;
        if (op == FX::FileOperation::Rename && item == P(u"dest"_s))
            return EIO;
        return op == FX::FileOperation::Remove && item.endsWith(u"/whole"_s) ? EIO : 0;
    });
    mDialogs.mShownMessages.clear();
    FileFailure failure;
    EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
    FX::SetFileOperationHookForTesting({});
    const QStringList holds = Tree().filter(QRegularExpression(u"^\\.vthold-dest-\\d+$"_s));
    ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"its last version is at \""_s + P(holds[0]) + u"/new\""_s))
        << mDialogs.mShownMessages[0].message.toStdString();
    FX::SettleLeftoversBeside(P(u"dest"_s));
    EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
}

TEST_F(FolderTest, AReplaceThatCannotHoldItsFolderChangesNothing)
{
    WriteFile(P(u"src/quiz.txt"_s), "new");
    WriteFile(P(u"dest/index.html"_s), "old page");
    const QStringList before = Tree();
    FailWhere(FX::FileOperation::Lock, EWOULDBLOCK, [](const QString& item) { return item.contains(u"/.vthold-"_s); });
    FileFailure failure;
    EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
    EXPECT_EQ(failure.error, EWOULDBLOCK);
    EXPECT_EQ(mFailedCalls, 1);
    EXPECT_EQ(Tree(), before);
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
    EXPECT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(Tree(), before);
}

// A copy beside a destination whose path is already near the system's limit cannot be named:
// that is the cause told, not a name already taken.
TEST_F(FolderTest, ADestinationTooDeepForACopyBesideItTellsThePathIsTooLong)
{
    QString parent = mDir.path();
    // Room for the destination's name, none for a copy's longer one.
    const qsizetype length = PATH_MAX - 20;
    while (parent.size() < length - 2)
        parent += u'/' + QString(std::min<qsizetype>(200, length - parent.size() - 1), u'd');
    ASSERT_TRUE(QDir().mkpath(parent));
    WriteFile(P(u"src/quiz.xml"_s), "new");
    FileFailure failure;
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), parent + u"/Q.vtdp"_s, 0, &failure));
    EXPECT_EQ(failure.error, ENAMETOOLONG);
    EXPECT_TRUE(failure.Describe().contains(u"longer than the system allows"_s)) << failure.Describe().toStdString();
}

TEST_F(FolderTest, CopiedFilesKeepEveryByteAndTheirPermissions)
{
    // Larger than one round of the copy loop, with every byte value.
    QByteArray bytes;
    for (int i = 0; i < 700 * 1024; ++i)
        bytes.append(char((i * 7 + i / 256) & 0xFF));
    WriteFile(P(u"src/multimedia/big.mp3"_s), bytes);
    WriteFile(P(u"src/empty.txt"_s), QByteArray());
    ASSERT_TRUE(QFile::setPermissions(P(u"src/multimedia/big.mp3"_s),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
    EXPECT_EQ(ReadFile(P(u"dest/multimedia/big.mp3"_s)), bytes);
    EXPECT_TRUE(Exists(P(u"dest/empty.txt"_s)));
    EXPECT_EQ(ReadFile(P(u"dest/empty.txt"_s)), QByteArray());
    EXPECT_EQ(QFile::permissions(P(u"dest/multimedia/big.mp3"_s)),
              QFile::permissions(P(u"src/multimedia/big.mp3"_s)));
}

TEST_F(FolderTest, CopyingAFileGivesItTheDestinationsName)
{
    WriteFile(P(u"a.txt"_s), "text");
    ASSERT_TRUE(FX::CopyFolderItemTo(P(u"a.txt"_s), P(u"b.txt"_s), 0));
    EXPECT_EQ(ReadFile(P(u"b.txt"_s)), "text");
    EXPECT_FALSE(FX::CopyFolderItemTo(QString(), P(u"b.txt"_s), 0));
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"missing"_s), P(u"c.txt"_s), 0));
    EXPECT_FALSE(Exists(P(u"c.txt"_s)));
}

TEST_F(FolderTest, CopyingIntoAnUnwritablePlaceFailsWithAMessage)
{
    WriteFile(P(u"src/a.txt"_s));
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"no/such/folder/dest"_s), 0));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Invalid File or Folder -- "_s));
}

TEST_F(FolderTest, ADestinationThatCannotBeRemovedIsReportedAsSuchAndKept)
{
    WriteFile(P(u"src/a.txt"_s), "new");
    WriteFile(P(u"locked/dest/old.txt"_s), "old");
    FailWhere(FX::FileOperation::CheckWritable, EACCES, [&](const QString& item) { return item == P(u"locked"_s); });
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"locked/dest"_s), 0));
    EXPECT_EQ(mFailedCalls, 1);
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message, u"Folder Copy Error -- Couldn't Delete Pre-Existing Folder"_s);
    EXPECT_EQ(ReadFile(P(u"locked/dest/old.txt"_s)), "old");
    EXPECT_EQ(QDir(P(u"locked"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"dest"_s});
}

TEST_F(FolderTest, ACopyThatCannotBePutInPlacePutsTheOldDestinationBack)
{
    WriteFile(P(u"src/quiz.xml"_s), "new");
    WriteFile(P(u"dest/quiz.xml"_s), "old");
    // Only the copy's move into place fails; moving the old destination back still works.
    bool refused = false;
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if ((op != FX::FileOperation::Rename && op != FX::FileOperation::Exchange) || item != P(u"dest"_s) || refused)
            return 0;
        refused = true;
        return EXDEV;
    });
    EXPECT_FALSE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "old");
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"dest"_s, u"src"_s}));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"Invalid File or Folder -- "_s));
}

// A rename or swap that a network disk did but whose reply was lost (the call answers an error):
// what stands at the name decides. The replace lands, is told as done with nothing shown, and
// leaves nothing beside its destination; a file too.
TEST_F(FolderTest, AStepDoneButAnsweredWithAnErrorCountsAsDone)
{
    struct Case
    {
        const char* name;
        bool over;   // a destination is there before
        bool swaps;  // the disk swaps in one step
        FX::FileOperation op;
        QString item; // the name the lost call gave
        bool file;   // the source is a file
    };
    const Case kCases[] = {
        {"a new name", false, true, FX::FileOperation::Rename, u"dest"_s, false},
        {"the swap", true, true, FX::FileOperation::Exchange, u"dest"_s, false},
        {"the old version's rename aside", true, false, FX::FileOperation::Rename, u"tree"_s, false},
        {"the copy's rename onto the name", true, false, FX::FileOperation::Rename, u"dest"_s, false},
        {"the old version's first item moved into the holding folder", true, true, FX::FileOperation::Rename,
         u"0"_s, false},
        {"a file's swap", true, true, FX::FileOperation::Exchange, u"dest"_s, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const int error : {ENOENT, EIO}) {
            SCOPED_TRACE(error);
            WriteFile(P(c.file ? u"src"_s : u"src/quiz.xml"_s), "new");
            if (c.over)
                WriteFile(P(c.file ? u"dest"_s : u"dest/quiz.xml"_s), "old");
            int lost = 0;
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                if (op == FX::FileOperation::Exchange && !c.swaps)
                    return EINVAL;
                if (op != c.op || !item.endsWith(u'/' + c.item))
                    return 0;
                ++lost;
                return FX::LostReply(error);
            });
            mDialogs.mShownMessages.clear();
            FileFailure failure;
            EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure)) << failure.Describe().toStdString();
            FX::SetFileOperationHookForTesting({});
            EXPECT_EQ(lost, 1);
            EXPECT_EQ(ReadFile(P(c.file ? u"dest"_s : u"dest/quiz.xml"_s)), "new");
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            EXPECT_EQ(Tree().filter(QRegularExpression(u"^\\.vt"_s)), QStringList());
            Empty();
        }
    }
}

// Each listing and each delete of a save failed once in turn, to a new name and over a package,
// of a moved scratch folder and of a copied one (the web quiz's):
// whatever the save leaves beside the destination keeps its records, so that the next open
// settles it (deleting what was superseded or never landed) or names it; nothing is left that
// neither settles nor names.
TEST_F(FolderTest, ASaveWithOneFailedListingOrDeleteLeavesNothingTheNextOpenCannotSettle)
{
    struct Kind
    {
        const char* name;
        bool over;
        bool moved;
    };
    const Kind kKinds[] = {{"moved to a new name", false, true},
                           {"moved over a package", true, true},
                           {"copied to a new name", false, false},
                           {"copied over a package", true, false}};
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const bool over = kind.over;
        const bool moved = kind.moved;
        for (const FX::FileOperation faulted : {FX::FileOperation::List, FX::FileOperation::Remove}) {
            SCOPED_TRACE(faulted == FX::FileOperation::List ? "listing" : "delete");
            int calls = 0;
            int failAt = -1;
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) {
                return op == faulted && calls++ == failAt ? EIO : 0;
            });
            for (int at = 0;; ++at) {
                SCOPED_TRACE(at);
                WriteFile(P(u"src/quiz.xml"_s), "new");
                WriteFile(P(u"src/multimedia/mm_0.jpg"_s), "picture");
                if (over)
                    WriteFile(P(u"dest/quiz.xml"_s), "old");
                calls = 0;
                failAt = at;
                mDialogs.mShownMessages.clear();
                FileFailure failure;
                const bool saved = moved ? FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure)
                                         : FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0, &failure);
                const bool faultedOne = calls > at;
                failAt = -1;
                FX::SettleLeftoversBeside(P(u"dest"_s));
                EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), saved ? "new" : (over ? "old" : ""));
                QString told;
                for (const auto& shown : mDialogs.mShownMessages)
                    told += shown.message;
                // A lock's own file that could not be deleted goes by its maker's mark once this copy is gone.
                for (const QString& left : Tree().filter(QRegularExpression(u"^\\.vt(?!lock-)[a-z]+-[^/]*$"_s)))
                    EXPECT_TRUE(told.contains(P(left))) << left.toStdString() << ' ' << Tree().join(u' ').toStdString();
                Empty();
                if (!faultedOne)
                    break;
            }
        }
    }
    FX::SetFileOperationHookForTesting({});
}

TEST_F(FolderTest, AFileCopiedToANewPathKeepsItsBytesAndNeverReplacesAnything)
{
    WriteFile(P(u"a.jpg"_s), "picture");
    ASSERT_EQ(::chmod(QFile::encodeName(P(u"a.jpg"_s)).constData(), 0640), 0);
    ASSERT_TRUE(FX::CopyFileToNewPath(P(u"a.jpg"_s), P(u"b.jpg"_s)));
    EXPECT_EQ(ReadFile(P(u"b.jpg"_s)), "picture");
    EXPECT_EQ(QFileInfo(P(u"b.jpg"_s)).permissions(), QFileInfo(P(u"a.jpg"_s)).permissions());
    WriteFile(P(u"c.jpg"_s), "taken");
    EXPECT_FALSE(FX::CopyFileToNewPath(P(u"a.jpg"_s), P(u"c.jpg"_s)));
    EXPECT_EQ(ReadFile(P(u"c.jpg"_s)), "taken");
    EXPECT_FALSE(FX::CopyFileToNewPath(P(u"missing.jpg"_s), P(u"d.jpg"_s)));
    EXPECT_FALSE(Exists(P(u"d.jpg"_s)));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(FolderTest, AMovedFolderTakesThePlaceWithNewFolderPermissionsOrIsCopiedOrGivenBack)
{
    const auto entries = [this] {
        return QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Same file system: moved whole, with the permissions of a new folder, not the source's.
    WriteFile(P(u"src/quiz.xml"_s), "new");
    WriteFile(P(u"dest/old.txt"_s), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(P(u"src"_s)).constData(), 0700), 0);
    ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
    EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "new");
    EXPECT_EQ(entries(), QStringList{u"dest"_s});
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(P(u"dest"_s)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);

    // No move possible (another file system): copied, the source stays.
    WriteFile(P(u"src/quiz.xml"_s), "newer");
    bool crossed = false;
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if (crossed || op != FX::FileOperation::Rename || !item.contains(u".vthold"_s))
            return 0;
        crossed = true;
        return EXDEV;
    });
    ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
    EXPECT_TRUE(crossed);
    EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "newer");
    EXPECT_EQ(entries(), (QStringList{u"dest"_s, u"src"_s}));

    // Moved but not put in place: the source is given back, the destination kept.
    WriteFile(P(u"src/quiz.xml"_s), "newest");
    bool refused = false;
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if ((op != FX::FileOperation::Rename && op != FX::FileOperation::Exchange) || item != P(u"dest"_s) || refused)
            return 0;
        refused = true;
        return EXDEV;
    });
    EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
    FX::SetFileOperationHookForTesting({});
    EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "newer");
    EXPECT_EQ(ReadFile(P(u"src/quiz.xml"_s)), "newest");
    EXPECT_EQ(entries(), (QStringList{u"dest"_s, u"src"_s}));
}

TEST_F(FolderTest, IsValidTellsWhyAnItemIsMissing)
{
    WriteFile(P(u"here"_s));
    EXPECT_TRUE(FX::IsValid(P(u"here"_s), true));
    EXPECT_FALSE(FX::IsValid(P(u"gone"_s), false));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    EXPECT_FALSE(FX::IsValid(P(QString(300, u'n')), true));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message,
              u"Invalid File or Folder -- Bad Name '"_s + QString(300, u'n') + u"'"_s);
    EXPECT_EQ(FX::InvalidItemMessage(u"x"_s, 101), u"Invalid File or Folder -- Error # 101"_s);
}

TEST_F(FolderTest, TextFileIsCreatedEmptyAndOpenForWriting)
{
    WriteFile(P(u"notes.txt"_s), "previous");
    auto file = FX::CreateTextFileWithCreator(P(u"notes.txt"_s), QString());
    ASSERT_TRUE(file);
    file->write("new");
    file->close();
    EXPECT_EQ(ReadFile(P(u"notes.txt"_s)), "new");
    EXPECT_FALSE(FX::CreateTextFileWithCreator(P(u"missing/notes.txt"_s), u"VtRn"_s));
}

TEST_F(FolderTest, JpegIsWrittenAndItsFailureReturned)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(FX::SaveAsHighQualityJPEG(P(u"pic.jpg"_s), picture, 768));
    QImageReader reader(P(u"pic.jpg"_s));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(20, 10));
    EXPECT_FALSE(FX::SaveAsHighQualityJPEG(P(u"missing/pic.jpg"_s), picture, 768));
    EXPECT_FALSE(FX::SaveAsHighQualityJPEG(P(u"null.jpg"_s), QImage(), 768));
    EXPECT_FALSE(Exists(P(u"null.jpg"_s)));
}

TEST(Resize, ReturnsThePictureItselfWhenNothingIsToBeDone)
{
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    EXPECT_EQ(FX::Resize(picture, 8, 4).cacheKey(), picture.cacheKey());
    EXPECT_EQ(FX::Resize(picture, 0, 4).cacheKey(), picture.cacheKey());
    const QImage resized = FX::Resize(picture, 16, 2);
    EXPECT_EQ(resized.size(), QSize(16, 2));
    EXPECT_EQ(resized.format(), picture.format());
}

namespace {

struct Killed
{
};

// The version held at a path: the text of its quiz.txt and of its picture.
QByteArray VersionAt(const QString& folder)
{
    return QByteArray(ReadFile(folder + u"/quiz.txt"_s) + '+' + ReadFile(folder + u"/multimedia/mm_0.jpg"_s));
}

// A replace that expects the item as it is now.
FX::ExpectedDestination Expecting(const QString& item)
{
    FX::ExpectedDestination expected;
    expected.state = FolderState::Of(item);
    return expected;
}

const QRegularExpression kHold(u"^\\.vthold-dest-\\d+$"_s);
// A version put beside the destination under a name of its own.
const QRegularExpression kBeside(u"^dest \\([^/]*\\)$"_s);

} // namespace

// A replace killed at each of its steps in turn, where the file system can swap two folders and
// where it cannot. The next open settles what it left: the destination holds a whole version,
// old or new; the other, when it is not there, was superseded by a save that had landed, or never
// written whole, or is kept in a hidden folder that a message names; later saves keep that folder.
TEST_F(FolderTest, AReplaceKilledAtAnyStepLosesNoSavedVersion)
{
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "renamed");
        const auto setUp = [this] {
            WriteFile(P(u"src/quiz.txt"_s), "new");
            WriteFile(P(u"src/multimedia/mm_0.jpg"_s), "new picture");
            WriteFile(P(u"dest/quiz.txt"_s), "old");
            WriteFile(P(u"dest/multimedia/mm_0.jpg"_s), "old picture");
        };
        // The folder of the program's notes of saves in flight is made by the first save only:
        // made here, so that every save below takes the same steps.
        SaveNotes::Note{P(u"warm-up"_s)};
        int steps = 0;
        int step = 0;
        int killAt = -1;
        // A listing changes nothing: no step.
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) {
            if (op != FX::FileOperation::List && step++ == killAt)
                throw Killed();
            return op == FX::FileOperation::Exchange && !swaps ? EINVAL : 0;
        });
        setUp();
        ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
        steps = step;
        Empty();
        for (killAt = 0; killAt < steps; ++killAt) {
            SCOPED_TRACE(killAt);
            setUp();
            step = 0;
            EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)), Killed);
            const int savedKillAt = killAt;
            killAt = -1;
            mDialogs.mShownMessages.clear();

            FX::SettleLeftoversBeside(P(u"dest"_s));
            const QByteArray at = VersionAt(P(u"dest"_s));
            ASSERT_TRUE(at == "old+old picture" || at == "new+new picture") << Tree().join(u' ').toStdString();
            EXPECT_EQ(Tree().filter(u".vtcopy"_s), QStringList());
            const QStringList holds = Tree().filter(kHold);
            const QStringList beside = Tree().filter(kBeside);
            ASSERT_LE(holds.size() + beside.size(), 1) << Tree().join(u' ').toStdString();
            QString kept;
            if (!holds.isEmpty() || !beside.isEmpty()) {
                kept = P(holds.isEmpty() ? beside[0] : holds[0]);
                const QByteArray other = at == "new+new picture" ? "old+old picture" : "new+new picture";
                EXPECT_TRUE(VersionAt(kept + u"/tree"_s) == other || VersionAt(kept + u"/new"_s) == other
                            || VersionAt(kept) == other)
                    << Tree().join(u' ').toStdString();
                ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
                EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(kept));
            } else {
                EXPECT_EQ(mDialogs.mShownMessages.size(), 0);
            }

            WriteFile(P(u"src/quiz.txt"_s), "newer");
            WriteFile(P(u"src/multimedia/mm_0.jpg"_s), "newer picture");
            ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
            EXPECT_EQ(VersionAt(P(u"dest"_s)), "newer+newer picture");
            EXPECT_EQ(Tree().filter(kHold), holds);
            killAt = savedKillAt;
            Empty();
        }
        FX::SetFileOperationHookForTesting({});
    }
}

// Another program changes the destination after the last look before the swap: the swap takes
// its version away, and it goes back in place, the save's copy back where it came from. A swap
// back that fails leaves the save in place and keeps that version, named, never deleted.
TEST_F(FolderTest, AVersionChangedAtTheSwapGoesBackOrIsKeptAndNamed)
{
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "renamed");
        for (const bool backFails : {false, true}) {
            SCOPED_TRACE(backFails ? "swap back fails" : "swapped back");
            WriteFile(P(u"src/quiz.txt"_s), "new");
            WriteFile(P(u"dest/quiz.txt"_s), "old");
            FX::ExpectedDestination expected = Expecting(P(u"dest"_s));
            bool changed = false;
            FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
                if (op == FX::FileOperation::Exchange && !changed) {
                    changed = true;
                    WriteFile(P(u"dest/quiz.txt"_s), "changed elsewhere");
                    return swaps ? 0 : EINVAL;
                }
                const bool swapBack = op == FX::FileOperation::Exchange
                                      || (op == FX::FileOperation::Rename && item.endsWith(u"/new"_s));
                return swapBack && backFails ? EIO : (op == FX::FileOperation::Exchange && !swaps ? EINVAL : 0);
            });
            mDialogs.mShownMessages.clear();
            FileFailure failure;
            const bool saved = FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure, &expected);
            FX::SetFileOperationHookForTesting({});
            EXPECT_FALSE(failure.Failed()) << failure.Describe().toStdString();
            if (!backFails) {
                EXPECT_FALSE(saved);
                EXPECT_TRUE(expected.changed);
                EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "changed elsewhere");
                EXPECT_EQ(ReadFile(P(u"src/quiz.txt"_s)), "new");
                EXPECT_EQ(Tree(), (QStringList{u"dest"_s, u"dest/quiz.txt"_s, u"src"_s, u"src/quiz.txt"_s}));
                EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
            } else {
                EXPECT_TRUE(saved);
                EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
                const QStringList holds = Tree().filter(kHold);
                ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
                ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
                EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(P(holds[0])));
                WriteFile(P(u"src/quiz.txt"_s), "newer");
                ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
                const QStringList keptFiles = Tree().filter(holds[0] + u'/');
                bool changedKept = false;
                for (const QString& item : keptFiles)
                    changedKept = changedKept || ReadFile(P(item)) == "changed elsewhere";
                EXPECT_TRUE(changedKept) << keptFiles.join(u' ').toStdString();
            }
            Empty();
        }
    }
}

// Replaces of one destination that run into one another, staged inside each other's steps.
TEST_F(FolderTest, AReplaceNeverTakesApartOrDiscardsAnothersVersion)
{
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "renamed");
        const auto plain = [swaps](FX::FileOperation op) { return op == FX::FileOperation::Exchange && !swaps ? EINVAL : 0; };

        // A is between its swap and its look at what the swap took away when B replaces the
        // destination as it finds it: B leaves what A swapped out alone and lands; A's copy is no
        // longer at the name, and A is not told as done.
        WriteFile(P(u"dest/quiz.txt"_s), "old");
        WriteFile(P(u"a/quiz.txt"_s), "a");
        WriteFile(P(u"b/quiz.txt"_s), "b");
        FX::ExpectedDestination forA = Expecting(P(u"dest"_s));
        bool bSaved = false;
        bool bRan = false;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Flush && item == mDir.path() && !bRan) {
                bRan = true;
                FX::ExpectedDestination forB = Expecting(P(u"dest"_s));
                bSaved = FX::MoveFolderItemTo(P(u"b"_s), P(u"dest"_s), nullptr, &forB);
            }
            return plain(op);
        });
        FileFailure failure;
        EXPECT_FALSE(FX::MoveFolderItemTo(P(u"a"_s), P(u"dest"_s), &failure, &forA));
        EXPECT_EQ(failure.error, EWOULDBLOCK);
        EXPECT_TRUE(bRan);
        EXPECT_TRUE(bSaved);
        EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "b");
        EXPECT_EQ(Tree(), (QStringList{u"dest"_s, u"dest/quiz.txt"_s}));
        Empty();

        // Three: B looked before A swapped and swaps once A is done; C replaces B's save as it
        // finds it before B looks at what its swap took away (A's save, not what B expected).
        // B's look finds C's copy where its own was: it takes nothing back, A's save, which B's
        // swap took away, is kept and named, and B's save, not at the name, is told as failed.
        WriteFile(P(u"dest/quiz.txt"_s), "old");
        WriteFile(P(u"a/quiz.txt"_s), "a");
        WriteFile(P(u"b/quiz.txt"_s), "b");
        WriteFile(P(u"c/quiz.txt"_s), "c");
        FX::ExpectedDestination forB = Expecting(P(u"dest"_s));
        bool aRan = false;
        bool aSaved = false;
        bool cRan = false;
        bool cSaved = false;
        int exchanges = 0;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Exchange && ++exchanges == 1) {
                aRan = true;
                FX::ExpectedDestination forA = Expecting(P(u"dest"_s));
                aSaved = FX::MoveFolderItemTo(P(u"a"_s), P(u"dest"_s), nullptr, &forA);
            } else if (op == FX::FileOperation::Flush && item == mDir.path() && aRan && !cRan
                       && ReadFile(P(u"dest/quiz.txt"_s)) == "b") {
                cRan = true;
                FX::ExpectedDestination forC = Expecting(P(u"dest"_s));
                cSaved = FX::MoveFolderItemTo(P(u"c"_s), P(u"dest"_s), nullptr, &forC);
            }
            return plain(op);
        });
        mDialogs.mShownMessages.clear();
        const bool bSavedToo = FX::MoveFolderItemTo(P(u"b"_s), P(u"dest"_s), nullptr, &forB);
        FX::SetFileOperationHookForTesting({});
        EXPECT_TRUE(aSaved);
        EXPECT_TRUE(cSaved);
        EXPECT_FALSE(bSavedToo);
        EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "c");
        const QStringList holds = Tree().filter(kHold);
        ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
        bool aKept = false;
        for (const QString& item : Tree().filter(holds[0] + u'/'))
            aKept = aKept || ReadFile(P(item)) == "a";
        EXPECT_TRUE(aKept) << Tree().join(u' ').toStdString();
        ASSERT_EQ(mDialogs.mShownMessages.size(), 2);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(P(holds[0])));
        EXPECT_TRUE(mDialogs.mShownMessages[1].message.contains(u"did not land"_s));
        Empty();
    }
}

// A replace in another running copy holds the folder: this one waits for it, a bounded time, and
// then fails without changing anything, saying that another copy is saving in that folder.
TEST_F(FolderTest, AReplaceWaitsForAnotherCopysReplaceInTheSameFolder)
{
    WriteFile(P(u"src/quiz.txt"_s), "new");
    WriteFile(P(u"dest/quiz.txt"_s), "old");
    const QStringList before = Tree();
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int fd = ::open(QFile::encodeName(mDir.path()).constData(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_EX);
        ::write(ready[1], "r", 1);
        char c;
        ::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    FX::SetReplaceWaitForTesting(100);
    FileFailure failure;
    EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
    EXPECT_EQ(failure.error, EWOULDBLOCK);
    EXPECT_EQ(failure.Describe(),
              u"another running copy of Veltrane is saving in the folder \"%1\"; try again once it has finished"_s.arg(
                  mDir.path()));
    EXPECT_EQ(Tree(), before);

    // Let go of while this one waits: it goes on.
    bool letGo = false;
    FX::SetReplaceWaitForTesting(10000, [&] {
        if (!letGo)
            letGo = ::write(release[1], "g", 1) == 1;
    });
    EXPECT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
    FX::SetReplaceWaitForTesting(10000);
    EXPECT_TRUE(letGo);
    ::waitpid(other, nullptr, 0);
    EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

// Where the file system refuses locks on folders (NFS emulates them by a lock on the whole file,
// which needs a descriptor open for writing; a mount may have no lock service; some FUSE disks
// have no locks), replaces go on, taking turns by a lock file, and what a dead replace left is
// settled, without a word. A lock that another holds still keeps a replace out.
TEST_F(FolderTest, ReplacesGoOnWhereTheFileSystemRefusesFolderLocks)
{
    struct Case
    {
        const char* name;
        int error;
        bool lands;
    };
    const Case kCases[] = {
        {"EBADF", EBADF, true},   {"ENOLCK", ENOLCK, true}, {"EOPNOTSUPP", EOPNOTSUPP, true},
        {"ENOSYS", ENOSYS, true}, {"held", EWOULDBLOCK, false},
    };
    FX::SetReplaceWaitForTesting(50);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"src/quiz.txt"_s), "new");
        WriteFile(P(u"dest/quiz.txt"_s), "old");
        WriteFile(P(u".vtcopy-dest-5/destination"_s), "dest\n");
        WriteFile(P(u".vtcopy-dest-5/new/quiz.txt"_s), "a dead save's copy");
        mFailedCalls = 0;
        FailWhere(FX::FileOperation::Lock, c.error, [](const QString&) { return true; });
        mDialogs.mShownMessages.clear();
        // A save over a package, and one to a new name.
        FileFailure failure;
        EXPECT_EQ(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure), c.lands) << failure.Describe().toStdString();
        WriteFile(P(u"src/quiz.txt"_s), "other");
        EXPECT_EQ(FX::MoveFolderItemTo(P(u"src"_s), P(u"new dest"_s), &failure), c.lands);
        FX::SetFileOperationHookForTesting({});
        EXPECT_GT(mFailedCalls, 0);
        if (c.lands) {
            EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");
            EXPECT_EQ(ReadFile(P(u"new dest/quiz.txt"_s)), "other");
            EXPECT_EQ(Tree().filter(QRegularExpression(u"^\\.vt"_s)), QStringList());
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
        } else {
            EXPECT_EQ(failure.error, EWOULDBLOCK);
            EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "old");
            EXPECT_FALSE(Exists(P(u"new dest"_s)));
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
        }
        Empty();
    }
    FX::SetReplaceWaitForTesting(10000);
}

// Each file and folder of the copy reaches the disk before the swap, and the swap itself after
// it; a flush that fails fails the replace, which then changes nothing.
TEST_F(FolderTest, TheCopyIsFlushedBeforeTheSwapAndTheFolderAfter)
{
    WriteFile(P(u"src/quiz.txt"_s), "new");
    WriteFile(P(u"src/multimedia/mm_0.jpg"_s), "picture");
    WriteFile(P(u"dest/quiz.txt"_s), "old");
    QStringList steps;
    FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
        if (op == FX::FileOperation::Flush)
            steps.append(u"flush "_s + QFileInfo(item).fileName());
        if (op == FX::FileOperation::Exchange)
            steps.append(u"swap"_s);
        return 0;
    });
    ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
    const qsizetype swap = steps.indexOf(u"swap"_s);
    ASSERT_GE(swap, 0);
    for (const QString& flushed : {u"flush quiz.txt"_s, u"flush mm_0.jpg"_s, u"flush multimedia"_s, u"flush new"_s})
        EXPECT_LT(steps.indexOf(flushed), swap) << steps.join(u", "_s).toStdString();
    EXPECT_EQ(steps.indexOf(u"flush "_s + QFileInfo(mDir.path()).fileName(), swap), swap + 1)
        << steps.join(u", "_s).toStdString();

    WriteFile(P(u"src/quiz.txt"_s), "newer");
    const QStringList before = Tree();
    FailWhere(FX::FileOperation::Flush, EIO, [](const QString& item) { return item.endsWith(u"quiz.txt"_s); });
    FileFailure failure;
    EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
    EXPECT_EQ(failure.error, EIO);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(ReadFile(P(u"src/quiz.txt"_s)), "newer");
}

// What a dead replace left, as the next open finds it, told by what its versions hold, whatever its
// records say: a version that holds no quiz that can be read, the version the name holds, and the
// version a landed save replaced go silently; a whole copy that was to replace exactly what the
// name holds takes its place (the save is finished); any other (a copy whole or not, recorded or
// not, its record cut short or naming it by the inode it had before the folder was copied) is put
// beside the package under a name of its own and named once, as the earlier version where the
// name holds the save's copy. A folder already named, and a teacher's folder that merely looks
// like a hidden one, are left as they are, unnamed.
TEST_F(FolderTest, AnOpenSettlesWhatADeadReplaceLeftByWhatItHolds)
{
    const QByteArray atName = "<quiz>at its name</quiz>";
    const QByteArray held = "<quiz>held</quiz>";
    const QString hidden = P(u".vthold-dest-7"_s);
    const auto content = [](const QString& item) { return VersionContent::Digest(item).content; };
    // Beside: as the work of the save; Earlier: as the version it replaced; Landed: at the name.
    enum class After { Gone, Beside, Earlier, Left, Landed };
    struct Case
    {
        const char* name;
        QByteArray quiz; // what the copy's quiz.xml holds
        // The swap and whole records, given what the held copy and the destination hold; none when empty.
        std::function<QByteArray(const QByteArray& copy, const QByteArray& destination)> swap;
        std::function<QByteArray(const QByteArray& copy)> whole;
        After after;
        QString extra = {}; // an item no replace puts there
        bool markedKept = false;
    };
    using Bytes = const QByteArray&;
    const auto none = [](Bytes, Bytes) { return QByteArray(); };
    const auto noWhole = [](Bytes) { return QByteArray(); };
    const auto whole = [](Bytes copy) -> QByteArray { return "content " + copy + '\n'; };
    // A swap record made before the copy went in, and one of the version the copy took the place of.
    const auto beforeSwap = [](Bytes copy, Bytes destination) -> QByteArray {
        return "copy " + copy + "\nold " + destination + '\n';
    };
    const auto swappedOut = [](Bytes copy, Bytes destination) -> QByteArray {
        return "copy " + destination + "\nold " + copy + '\n';
    };
    const Case kCases[] = {
        {"a copy cut off before its quiz began", "qu", none, noWhole, After::Gone},
        {"a copy cut off in its quiz, which the open salvages", "<quiz>he", none, noWhole, After::Beside},
        {"a copy with no quiz at all", {}, none, noWhole, After::Gone},
        {"a complete copy killed before its whole record", held, none, noWhole, After::Beside},
        {"a complete copy with an entity no reader declares, killed before its whole record",
         "<quiz>&nbsp;held</quiz>", none, noWhole, After::Beside},
        {"a whole copy", held, none, whole, After::Beside},
        {"a whole copy whose record names the inode it had before a copy of the folder", held, none,
         [](Bytes) { return QByteArray("copy 2049 1234567\n"); }, After::Beside},
        {"a whole copy whose record does not match", held, none, [](Bytes) { return QByteArray("content 0123\n"); },
         After::Beside},
        {"a swap record cut short", held, [](Bytes, Bytes) { return QByteArray("copy "); }, noWhole, After::Beside},
        {"a whole copy never swapped in, the name holding what it replaces", held, beforeSwap, whole, After::Landed},
        {"a whole copy never swapped in, the name changed since", held,
         [](Bytes copy, Bytes) -> QByteArray { return "copy " + copy + "\nold 0123\n"; }, whole, After::Beside},
        {"a copy never swapped in, not recorded whole", held, beforeSwap, noWhole, After::Beside},
        {"a version swapped out, changed since", held,
         [](Bytes, Bytes destination) -> QByteArray { return "copy " + destination + "\nold 0123\n"; }, noWhole,
         After::Earlier},
        {"a version swapped out as it was at the swap", held, swappedOut, noWhole, After::Gone},
        {"a version swapped out and checked", held,
         [&](Bytes copy, Bytes destination) -> QByteArray { return swappedOut(copy, destination) + "checked\n"; },
         noWhole, After::Gone},
        {"a whole copy swapped back after the check", held,
         [](Bytes copy, Bytes) -> QByteArray { return "copy " + copy + "\nold 0123\nchecked\n"; }, whole,
         After::Beside},
        {"a copy that holds what the name holds", atName, none, whole, After::Gone},
        {"a folder named before", held, none, whole, After::Left, {}, true},
        {"a teacher's folder named like a hidden one, its records forged", held, swappedOut, whole, After::Left,
         u"notes.txt"_s},
        {"a link in place of the copy, to a teacher's folder", held, none, whole, After::Left, u"link"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"dest/quiz.xml"_s), atName);
        WriteFile(P(u"dest/multimedia/mm_0.jpg"_s), "picture");
        WriteFile(hidden + u"/destination"_s, "dest\n");
        WriteFile(hidden + u"/new/multimedia/mm_0.jpg"_s, "picture");
        if (!c.quiz.isEmpty())
            WriteFile(hidden + u"/new/quiz.xml"_s, c.quiz);
        const QByteArray copy = content(hidden + u"/new"_s);
        if (const QByteArray record = c.swap(copy, content(P(u"dest"_s))); !record.isEmpty())
            WriteFile(hidden + u"/swap"_s, record);
        if (const QByteArray record = c.whole(copy); !record.isEmpty())
            WriteFile(hidden + u"/whole"_s, record);
        if (c.markedKept)
            WriteFile(hidden + u"/kept"_s);
        if (c.extra == u"link") {
            QDir(hidden + u"/new"_s).rename(hidden + u"/new"_s, P(u"teacher"_s));
            ASSERT_TRUE(QFile::link(P(u"teacher"_s), hidden + u"/new"_s));
        } else if (!c.extra.isEmpty()) {
            WriteFile(hidden + u'/' + c.extra, "mine");
        }
        const QStringList before = Tree();
        mDialogs.mShownMessages.clear();

        FX::SettleLeftoversBeside(P(u"dest"_s));
        EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), c.after == After::Landed ? c.quiz : atName);
        EXPECT_EQ(Exists(hidden), c.after == After::Left);
        // A link in place of a version is left, and named as a version kept: marked so, once.
        const bool link = c.extra == u"link";
        QStringList leftAsItWas = before;
        if (link)
            leftAsItWas.append(u".vthold-dest-7/kept"_s);
        leftAsItWas.sort();
        if (c.after == After::Left)
            EXPECT_EQ(Tree(), leftAsItWas);
        const bool kept = c.after == After::Beside || c.after == After::Earlier;
        const QString beside = P(c.after == After::Earlier ? u"dest (earlier version)"_s : u"dest (cut-short save)"_s);
        EXPECT_EQ(ReadFile(beside + u"/quiz.xml"_s), kept ? c.quiz : "");
        EXPECT_EQ(ReadFile(beside + u"/multimedia/mm_0.jpg"_s), kept ? "picture" : "");
        ASSERT_EQ(mDialogs.mShownMessages.size(), kept || link ? 1 : 0);
        if (kept || link)
            EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(kept ? beside : hidden));
        FX::SettleLeftoversBeside(P(u"dest"_s));
        EXPECT_EQ(mDialogs.mShownMessages.size(), kept || link ? 1 : 0) << "named once";
        Empty();
    }
}

// The records of a dead replace name its versions by what they hold, which a move of the folder or a
// copy to another disk keeps, though folders there have other sizes and a link another place: the
// version a save replaced still goes silently, and a copy between the two renames of its swap still
// takes its package's name.
TEST_F(FolderTest, AReplacesRecordsStillNameItsVersionsAfterTheFolderMovedOrWentToAnotherDisk)
{
    const QByteArray copy = "<quiz>new</quiz>";
    const QByteArray old = "<quiz>old</quiz>";
    const auto content = [](const QString& item) { return VersionContent::Digest(item).content; };
    // A version whose folder holds a link to a picture beside it, as a teacher may have put there.
    const auto version = [](const QString& at, const QByteArray& quiz) {
        WriteFile(at + u"/quiz.xml"_s, quiz);
        WriteFile(at + u"/multimedia/mm_0.jpg"_s, quiz);
        ASSERT_EQ(::symlink("mm_0.jpg", QFile::encodeName(at + u"/multimedia/shown.jpg"_s).constData()), 0);
    };
    // Another disk's folders: larger than the same folder made fresh here.
    const auto grow = [](const QString& folder) {
        for (int i = 0; i < 200; ++i)
            WriteFile(folder + u"/a file with a rather long name "_s + QString::number(i));
        for (int i = 0; i < 200; ++i)
            QFile::remove(folder + u"/a file with a rather long name "_s + QString::number(i));
    };
    enum class Change { None, OtherDisk, Moved };
    const std::pair<Change, const char*> kChanges[] = {
        {Change::None, "left as it is"}, {Change::OtherDisk, "on a disk that sizes folders otherwise"},
        {Change::Moved, "moved to another folder"}};
    for (const bool betweenRenames : {false, true}) {
        SCOPED_TRACE(betweenRenames ? "killed between the two renames" : "killed once the copy was swapped in");
        for (const auto& [change, changeName] : kChanges) {
            SCOPED_TRACE(changeName);
            const QString hidden = P(u".vthold-dest-7"_s);
            version(hidden + (betweenRenames ? u"/new"_s : u"/tree"_s), copy);
            version(betweenRenames ? hidden + u"/tree"_s : P(u"dest"_s), old);
            const QByteArray copyContent = content(hidden + (betweenRenames ? u"/new"_s : u"/tree"_s));
            const QByteArray oldContent = content(betweenRenames ? hidden + u"/tree"_s : P(u"dest"_s));
            WriteFile(hidden + u"/destination"_s, "dest\n");
            WriteFile(hidden + u"/whole"_s, "content " + copyContent + '\n');
            WriteFile(hidden + u"/swap"_s, "copy " + copyContent + "\nold " + oldContent + '\n');
            if (!betweenRenames) {
                // Swapped in one step: the old version took the copy's place in the hidden folder.
                QDir().rename(P(u"dest"_s), P(u"swapped"_s));
                QDir().rename(hidden + u"/tree"_s, P(u"dest"_s));
                QDir().rename(P(u"swapped"_s), hidden + u"/new"_s);
            }
            QString folder = mDir.path();
            if (change == Change::OtherDisk) {
                for (const QString& grown : QStringList{hidden + u"/new"_s, hidden + u"/new/multimedia"_s,
                                                        betweenRenames ? hidden + u"/tree"_s : P(u"dest"_s)})
                    grow(grown);
            } else if (change == Change::Moved) {
                folder = P(u"moved"_s);
                QDir().mkpath(folder);
                for (const QString& name : QDir(mDir.path()).entryList({u".vthold-*"_s, u"dest"_s},
                                                                       QDir::Dirs | QDir::Hidden))
                    QDir().rename(P(name), folder + u'/' + name);
            }
            mDialogs.mShownMessages.clear();

            FX::SettleLeftoversBeside(folder + u"/dest"_s);
            EXPECT_EQ(ReadFile(folder + u"/dest/quiz.xml"_s), copy);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{u"dest"_s});
            EXPECT_EQ(mDialogs.mShownMessages.size(), 0U);
            Empty();
        }
    }
}

// A save killed once its copy was swapped in, whose swap record is gone or names no version here
// (edited, or written by a build that counted versions otherwise): the name holds the copy the
// whole record names, so the version left in the hidden folder is the one that save replaced. It
// is kept beside the package as the earlier version, never offered as the work of the save; where
// nothing tells the copy, it is offered as the work.
TEST_F(FolderTest, AVersionLeftBesideASavedCopyIsNamedTheEarlierVersion)
{
    const QString hidden = P(u".vthold-dest-7"_s);
    const auto content = [](const QString& item) { return VersionContent::Digest(item).content; };
    struct Case
    {
        const char* name;
        QByteArray swap; // "" for none; %copy and %old stand for the two versions' contents
        bool wholeRecord;
        const char* beside;
    };
    const Case kCases[] = {
        {"swap record gone", {}, true, "dest (earlier version)"},
        {"swap record naming other versions", "copy 0123\nold 4567\n", true, "dest (earlier version)"},
        {"swap record cut short", "copy %copy\nold ", true, "dest (earlier version)"},
        {"no record of the copy", {}, false, "dest (cut-short save)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"dest/quiz.xml"_s), "<quiz>new</quiz>");
        WriteFile(hidden + u"/new/quiz.xml"_s, "<quiz>old</quiz>");
        WriteFile(hidden + u"/destination"_s, "dest\n");
        if (c.wholeRecord)
            WriteFile(hidden + u"/whole"_s, "content " + content(P(u"dest"_s)) + '\n');
        if (!c.swap.isEmpty())
            WriteFile(hidden + u"/swap"_s, QByteArray(c.swap)
                                              .replace("%copy", content(P(u"dest"_s)))
                                              .replace("%old", content(hidden + u"/new"_s)));
        mDialogs.mShownMessages.clear();

        FX::SettleLeftoversBeside(P(u"dest"_s));
        EXPECT_EQ(ReadFile(P(u"dest/quiz.xml"_s)), "<quiz>new</quiz>");
        EXPECT_EQ(ReadFile(P(QString::fromLatin1(c.beside) + u"/quiz.xml"_s)), "<quiz>old</quiz>");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(P(QString::fromLatin1(c.beside))));
        EXPECT_FALSE(Exists(hidden));
        Empty();
    }
}

// A version put beside its package takes no name that is there, a teacher's folder named as
// Veltrane names them included, also on a disk that cannot refuse to replace a name (an empty
// folder of the teacher's would otherwise be replaced).
TEST_F(FolderTest, AVersionPutBesideItsPackageTakesNoNameThatIsThere)
{
    for (const bool refuses : {true, false}) {
        SCOPED_TRACE(refuses ? "a disk that refuses to replace" : "a disk that cannot refuse");
        WriteFile(P(u"dest/quiz.xml"_s), "<quiz>at its name</quiz>");
        WriteFile(P(u".vthold-dest-7/destination"_s), "dest\n");
        WriteFile(P(u".vthold-dest-7/new/quiz.xml"_s), "<quiz>held</quiz>");
        WriteFile(P(u"dest (cut-short save)/notes.txt"_s), "mine");
        ASSERT_TRUE(QDir().mkpath(P(u"dest (cut-short save 2)"_s)));
        QSet<QString> asked;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            // Where the disk cannot refuse, each name's first rename is the one that asks it to.
            const bool first = op == FX::FileOperation::Rename && !asked.contains(item);
            asked.insert(item);
            return first && !refuses && item.contains(u"(cut-short save"_s) ? EINVAL : 0;
        });
        FX::SettleLeftoversBeside(P(u"dest"_s));
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(P(u"dest (cut-short save)/notes.txt"_s)), "mine");
        EXPECT_EQ(QDir(P(u"dest (cut-short save 2)"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(ReadFile(P(u"dest (cut-short save 3)/quiz.xml"_s)), "<quiz>held</quiz>");
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(P(u"dest (cut-short save 3)"_s)));
        mDialogs.mShownMessages.clear();
        Empty();
    }
}

// A replace killed while it takes apart the version it replaced, once that version was found to
// be the one expected: the next replace deletes what is left of it, whatever the step it had come
// to, and names nothing. A dozen pictures, so that the numbered pieces do not sort in the order
// they were moved in ("10" before "2").
TEST_F(FolderTest, AVersionKilledWhileTakenApartIsDeletedAsSupersededByTheNextReplace)
{
    const auto setUp = [this] {
        WriteFile(P(u"src/quiz.txt"_s), "new");
        WriteFile(P(u"dest/quiz.txt"_s), "old");
        for (int i = 0; i < 12; ++i)
            WriteFile(P(u"dest/multimedia/mm_%1.jpg"_s.arg(i)), "old picture");
    };
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swapped" : "renamed");
        // A replace removes only while it takes the old version apart and deletes its pieces.
        int removes = 0;
        int killAt = -1;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString&) {
            if (op == FX::FileOperation::Remove && removes++ == killAt)
                throw Killed();
            return op == FX::FileOperation::Exchange && !swaps ? EINVAL : 0;
        });
        setUp();
        ASSERT_TRUE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)));
        const int total = removes;
        Empty();
        for (killAt = 0; killAt < total; ++killAt) {
            SCOPED_TRACE(killAt);
            setUp();
            removes = 0;
            EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)), Killed);
            EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "new");

            mDialogs.mShownMessages.clear();
            WriteFile(P(u"src/quiz.txt"_s), "newer");
            ASSERT_TRUE(FX::CopyFolderItemTo(P(u"src"_s), P(u"dest"_s), 0));
            EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), "newer");
            EXPECT_EQ(Tree().filter(kHold), QStringList());
            EXPECT_TRUE(mDialogs.mShownMessages.isEmpty()) << mDialogs.mShownMessages[0].message.toStdString();
            Empty();
        }
        FX::SetFileOperationHookForTesting({});
    }
}

// A replace that leaves the destination's name empty, killed between its two renames where the
// file system cannot swap or failing both to put its copy there and to put the old version back.
// The next open or replace cannot put the last version (the killed save's whole copy, or the old
// version) in place either: the message says that the destination is missing and where its last
// version is, never to delete it, and a replace fails rather than take the name. The one after
// puts it in place.
TEST_F(FolderTest, AVersionThatCouldNotBePutBackIsPutBackByALaterOpenOrReplace)
{
    struct Case
    {
        const char* name;
        bool killed;
        int error;
        bool byOpen;
    };
    const Case kCases[] = {
        {"killed, then EIO at an open", true, EIO, true},
        {"killed, then EACCES at a replace", true, EACCES, false},
        {"failed with EIO, then at a replace", false, EIO, false},
        {"failed with EACCES, then at an open", false, EACCES, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(P(u"src/quiz.txt"_s), "new");
        WriteFile(P(u"dest/quiz.txt"_s), "old");
        // Every rename onto the destination's name fails, the first one kills when killed.
        int renames = 0;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            if (op == FX::FileOperation::Exchange)
                return EINVAL;
            if (op != FX::FileOperation::Rename || item != P(u"dest"_s))
                return 0;
            if (c.killed && renames++ == 0)
                throw Killed();
            return c.error;
        });
        mDialogs.mShownMessages.clear();
        if (c.killed) {
            EXPECT_THROW(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s)), Killed);
        } else {
            FileFailure failure;
            EXPECT_FALSE(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure));
            EXPECT_EQ(failure.error, c.error);
        }
        ASSERT_FALSE(Exists(P(u"dest"_s)));
        const QStringList holds = Tree().filter(kHold);
        ASSERT_EQ(holds.size(), 1) << Tree().join(u' ').toStdString();
        // Killed, the save's whole copy is the last version; failed (and told), the old one.
        const QString version = P(holds[0] + (c.killed ? u"/new"_s : u"/tree"_s));
        const QByteArray last = c.killed ? "new" : "old";
        EXPECT_EQ(ReadFile(version + u"/quiz.txt"_s), last);

        // An open, or a replace, which lands only once the old version went back.
        const auto tryAgain = [&](bool wayBack) {
            if (c.byOpen) {
                FX::SettleLeftoversBeside(P(u"dest"_s));
                return;
            }
            WriteFile(P(u"src/quiz.txt"_s), "newer");
            FileFailure failure;
            EXPECT_EQ(FX::MoveFolderItemTo(P(u"src"_s), P(u"dest"_s), &failure), wayBack);
            EXPECT_EQ(failure.error, wayBack ? 0 : c.error);
        };
        tryAgain(false);
        EXPECT_FALSE(Exists(P(u"dest"_s)));
        EXPECT_EQ(ReadFile(version + u"/quiz.txt"_s), last);
        EXPECT_FALSE(Exists(P(holds[0] + u"/kept"_s)));
        ASSERT_FALSE(mDialogs.mShownMessages.isEmpty());
        const QString told = mDialogs.mShownMessages.last().message;
        EXPECT_TRUE(told.contains(u"\"dest\" is missing"_s)) << told.toStdString();
        EXPECT_TRUE(told.contains(FileFailure::Quoted(version))) << told.toStdString();
        EXPECT_TRUE(told.contains(FileFailure::Cause(c.error))) << told.toStdString();
        EXPECT_FALSE(told.contains(u"delete"_s, Qt::CaseInsensitive)) << told.toStdString();

        FX::SetFileOperationHookForTesting({});
        mDialogs.mShownMessages.clear();
        tryAgain(true);
        EXPECT_EQ(ReadFile(P(u"dest/quiz.txt"_s)), c.byOpen ? last : "newer");
        EXPECT_EQ(Tree().filter(kHold), QStringList());
        EXPECT_TRUE(mDialogs.mShownMessages.isEmpty()) << mDialogs.mShownMessages[0].message.toStdString();
        Empty();
    }
}
