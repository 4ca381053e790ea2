// What a copy killed before the end of a save file left beside it (Qt's temporary copy, on a disk
// that names it) goes at the next save file in that folder: only what its mark proves left.
#include "foundation/fileflush.h"
#include "foundation/folderitemextensions.h"
#include "foundation/holderrecord.h"
#include "tests/foundation/killedcopy.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray InodeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? QByteArray::number(qulonglong(info.st_ino))
                                                                     : QByteArray();
}

// Writes the file through a save file; 0 or the errno.
int Save(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (const int error = FileFlush::Open(file); error != 0)
        return error;
    file.write(text);
    return FileFlush::Commit(file);
}

// Every name in the folder, hidden ones too.
std::string Names(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(u' ')
        .toStdString();
}

} // namespace

// Run by the test below in a process of its own, killed where it is told.
TEST(SaveFileChild, DISABLED_Run)
{
    const QString folder = qEnvironmentVariable("VT_KILL_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    ASSERT_EQ(Save(folder + u"/out.txt"_s, "new"), 0);
}

// A copy writing a file (an export, a results text, the preferences) killed right after each call
// that changes a name in the folder, Qt's included, on a disk with unnamed temporary files and on
// one without (a network disk); then another file is written there, or a package saved or opened:
// nothing is left beside the files and the package, and the first file holds its old text or its
// new one.
TEST(FileFlushTest, ACopyKilledAtAnyStepOfASaveFileLeavesNothingTheNextSaveThereKeeps)
{
    namespace FX = FolderItemExtensions;
    struct Next
    {
        const char* name;
        std::function<void(const QDir&)> run;
        const char* names; // what the folder holds after it
    };
    const Next kNexts[] = {
        {"a file written", [](const QDir& dir) { EXPECT_EQ(Save(dir.filePath(u"other.txt"_s), "other"), 0); },
         "other.txt out.txt"},
        {"a package saved",
         [](const QDir& dir) {
             WriteFile(dir.filePath(u"src/quiz.xml"_s), "p");
             EXPECT_TRUE(FX::MoveFolderItemTo(dir.filePath(u"src"_s), dir.filePath(u"p.vtdp"_s)));
         },
         "out.txt p.vtdp"},
        {"a package opened", [](const QDir& dir) { FX::SettleLeftoversBeside(dir.filePath(u"p.vtdp"_s)); },
         "out.txt"},
    };
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "disk with unnamed temporary files" : "disk without them");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!unnamed)
            env.insert(u"VT_NO_UNNAMED"_s, u"1"_s);
        for (const Next& next : kNexts) {
            SCOPED_TRACE(next.name);
            bool saved = false;
            for (int after = 1; !saved && after < 100; ++after) {
                SCOPED_TRACE(after);
                QTemporaryDir dir;
                WriteFile(dir.filePath(u"out.txt"_s), "old");
                saved = RunKilledAfter(dir.path(), after, u"SaveFileChild.DISABLED_Run"_s, env);
                next.run(QDir(dir.path()));
                EXPECT_EQ(Names(dir.path()), next.names);
                const QByteArray out = ReadFile(dir.filePath(u"out.txt"_s));
                EXPECT_TRUE(out == "new" || (!saved && out == "old")) << out.toStdString();
            }
            EXPECT_TRUE(saved);
        }
    }
}

// A pipe, or a link to one, with the name of what a killed save file left, as anyone may put
// there: the next save file in that folder is never held up by it.
TEST(FileFlushTest, APipeWithTheNameOfALeftSaveFileNeverHoldsUpTheNextOne)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a pipe" : "a pipe");
        QTemporaryDir dir;
        const QString pipe = dir.filePath(u"pipe"_s);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString left = dir.filePath(u".vtsave-"_s + GoneNameMark() + u"-x1"_s);
        ASSERT_TRUE(linked ? QFile::link(pipe, left) : QFile::rename(pipe, left));
        auto save = std::async(std::launch::async, [&] { return Save(dir.filePath(u"out.txt"_s), "the export"); });
        if (save.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << "held up by the pipe";
            // A writer lets the save go on.
            ::close(::open(QFile::encodeName(left).constData(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(save.get(), 0);
        EXPECT_EQ(ReadFile(dir.filePath(u"out.txt"_s)), "the export");
    }
}

// A mark file that older builds wrote beside Qt's temporary copy, naming it by name and inode: the
// next save file there removes the mark that a killed copy provably left, and never the file it
// names, which may by now be the user's.
TEST(FileFlushTest, TheNextSaveFileRemovesOnlyTheMarkAKilledCopyProvablyLeft)
{
    BecomeComputer(u"room-12-pc-3"_s);
    const QString elsewhere = HolderRecord::NameMark();
    BecomeComputer(QString());
    struct Left
    {
        const char* name;
        QString maker;  // the mark's maker; no mark when empty
        QString named;  // the file the mark names, with its inode now
        bool markStays;
    };
    const Left kLeft[] = {
        {"left by a copy killed before its commit", GoneNameMark(), u"out.txt.iCuBLv"_s, false},
        {"naming a file of the user's", GoneNameMark(), u"notes.txt"_s, false},
        {"of a copy on another computer", elsewhere, u"out.txt.iCuBLv"_s, true},
        {"a file of the user's with no mark", QString(), u"out.txt.iCuBLv"_s, false},
        {"of this copy, still written", HolderRecord::NameMark(), u"out.txt.iCuBLv"_s, true},
    };
    for (const Left& left : kLeft) {
        SCOPED_TRACE(left.name);
        QTemporaryDir dir;
        const QString named = dir.filePath(left.named);
        WriteFile(named, "the user's words");
        const QString mark = dir.filePath(u".vtsave-"_s + left.maker + u"-x1"_s);
        if (!left.maker.isEmpty())
            WriteFile(mark, QFile::encodeName(left.named) + '\n' + InodeOf(named) + '\n');
        QSaveFile file(dir.filePath(u"out.txt"_s));
        ASSERT_EQ(FileFlush::Open(file), 0);
        file.write("the export");
        EXPECT_EQ(FileFlush::Commit(file), 0);
        EXPECT_EQ(ReadFile(dir.filePath(u"out.txt"_s)), "the export");
        EXPECT_EQ(ReadFile(named), "the user's words");
        EXPECT_EQ(QFileInfo::exists(mark), left.markStays && !left.maker.isEmpty());
        // Nothing of this save is left beside it.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(u"out.txt"_s);
        names.removeAll(left.named);
        names.removeAll(QFileInfo(mark).fileName());
        EXPECT_EQ(names, QStringList());
    }
}

// The save file's last rename onto its name done, but answered with an error (a network disk's
// lost reply): what stands at the name decides, and the save file is told as written.
TEST(FileFlushTest, ASaveFileWhoseLastRenameLostItsReplyIsWritten)
{
    namespace FX = FolderItemExtensions;
    for (const int error : {ENOENT, EIO}) {
        SCOPED_TRACE(error);
        QTemporaryDir dir;
        const QString out = dir.filePath(u"out.txt"_s);
        WriteFile(out, "old");
        FX::SetFileOperationHookForTesting([&](FX::FileOperation op, const QString& item) {
            return op == FX::FileOperation::Rename && item == out ? FX::LostReply(error) : 0;
        });
        EXPECT_EQ(Save(out, "new"), 0);
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(ReadFile(out), "new");
        EXPECT_EQ(Names(dir.path()), "out.txt");
    }
}

// A save file that cannot be written (a folder in its place, a folder that takes no new item) is
// refused with the cause and Qt's words for it, and leaves nothing beside it.
TEST(FileFlushTest, ASaveFileThatCannotBeWrittenIsRefusedLeavingNothing)
{
    namespace FX = FolderItemExtensions;
    struct Case
    {
        const char* name;
        bool folderInPlace;
        int error;
    };
    const Case kCases[] = {{"a folder in its place", true, EISDIR}, {"a folder that takes no new item", false, EACCES}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (c.folderInPlace)
            ASSERT_TRUE(QDir(dir.path()).mkdir(u"out.txt"_s));
        FX::SetFileOperationHookForTesting(
            [](FX::FileOperation op, const QString&) { return op == FX::FileOperation::MakeFolder ? EACCES : 0; });
        QSaveFile file(dir.filePath(u"out.txt"_s));
        EXPECT_EQ(FileFlush::Open(file), c.error);
        FX::SetFileOperationHookForTesting({});
        EXPECT_FALSE(file.errorString().isEmpty());
        EXPECT_EQ(Names(dir.path()), c.folderInPlace ? "out.txt" : "");
    }
}
