// What a copy killed before the end of a save file left beside it (Qt's temporary copy, on a disk
// that names it) goes at the next save file in that folder: only what its mark proves left.
#include "foundation/fileflush.h"
#include "foundation/holderrecord.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/foundation/scratchfiles.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray InodeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? QByteArray::number(qulonglong(info.st_ino))
                                                                     : QByteArray();
}

} // namespace

TEST(FileFlushTest, TheNextSaveFileRemovesOnlyWhatAKilledCopyProvablyLeft)
{
    BecomeComputer(u"room-12-pc-3"_s);
    const QString elsewhere = HolderRecord::NameMark();
    BecomeComputer(QString());
    struct Left
    {
        const char* name;
        QString maker;   // the mark's maker; no mark when empty
        bool sameInode;  // whether the mark names the copy as it is now
        bool copyStays;
        bool markStays;
    };
    const Left kLeft[] = {
        {"left by a copy killed before its commit", GoneNameMark(), true, false, false},
        {"of a copy on another computer", elsewhere, true, true, true},
        {"another file by now", GoneNameMark(), false, true, false},
        {"a file of the user's with no mark", QString(), true, true, false},
        {"of this copy, still written", HolderRecord::NameMark(), true, true, true},
    };
    for (const Left& left : kLeft) {
        SCOPED_TRACE(left.name);
        QTemporaryDir dir;
        const QString copy = dir.filePath(u"out.txt.iCuBLv"_s);
        WriteFile(copy, "part of an export");
        const QString mark = dir.filePath(u".vtsave-"_s + left.maker + u"-x1"_s);
        if (!left.maker.isEmpty())
            WriteFile(mark, "out.txt.iCuBLv\n" + (left.sameInode ? InodeOf(copy) : QByteArray("1")) + '\n');
        QSaveFile file(dir.filePath(u"out.txt"_s));
        ASSERT_TRUE(FileFlush::Open(file));
        file.write("the export");
        EXPECT_EQ(FileFlush::Commit(file), 0);
        EXPECT_EQ(ReadFile(dir.filePath(u"out.txt"_s)), "the export");
        EXPECT_EQ(QFileInfo::exists(copy), left.copyStays);
        EXPECT_EQ(QFileInfo::exists(mark), left.markStays && !left.maker.isEmpty());
        // Nothing of this save is left beside it.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(u"out.txt"_s);
        names.removeAll(QFileInfo(copy).fileName());
        names.removeAll(QFileInfo(mark).fileName());
        EXPECT_EQ(names, QStringList());
    }
}
