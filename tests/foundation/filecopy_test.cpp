// A file copy counts only when whole, and tells how far it has come on its own thread.
#include "foundation/copyprogress.h"
#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <vector>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

constexpr qint64 kMiB = 1 << 20;

class RecordingProgress final : public CopyProgress
{
public:
    std::vector<std::pair<qint64, qint64>> mReports;

protected:
    void Progressed(qint64 done, qint64 total) override { mReports.emplace_back(done, total); }
};

class FileCopyTest : public ::testing::Test
{
protected:
    ~FileCopyTest() override { FX::SetFileOperationHookForTesting({}); }

    QString P(const QString& name) const { return mDir.filePath(name); }
    // A file of that many bytes, none of them alike in a row.
    QString Source(qint64 bytes)
    {
        QByteArray content(bytes, Qt::Uninitialized);
        for (qint64 i = 0; i < bytes; ++i)
            content[i] = char(i * 7 + i / 251);
        QFile file(P(u"source.mov"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == bytes);
        return file.fileName();
    }

    QTemporaryDir mDir;
};

// The copy of a 3 MiB file meets trouble once a piece of it is in: the disk fills, or the
// source changes its size under it. No copy is left and the cause is recorded.
TEST_F(FileCopyTest, ACopyThatCannotBeMadeWholeLeavesNothingAndSaysWhy)
{
    struct Case { const char* name; int error; bool grow; };
    const Case kCases[] = {{"disk full part way", ENOSPC, false}, {"source grows while copied", EIO, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(3 * kMiB);
        const QString copy = P(u"out/copy.mov"_s);
        QDir().mkpath(P(u"out"_s));
        bool grown = false;
        FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString& item) {
            if (operation != FX::FileOperation::Write || QFileInfo(item).size() < kMiB)
                return 0;
            if (!c.grow)
                return c.error;
            QFile more(source);
            if (!grown && more.open(QIODevice::Append))
                grown = more.write("more") == 4;
            return 0;
        });
        EXPECT_FALSE(FX::CopyFileToNewPath(source, copy));
        EXPECT_FALSE(QFileInfo::exists(copy));
        grown = false;
        FileFailure failure;
        EXPECT_FALSE(FX::CopyFolderItemTo(source, copy, 0, &failure));
        EXPECT_EQ(failure.error, c.error);
        EXPECT_EQ(failure.folder, P(u"out"_s));
        EXPECT_EQ(QDir(P(u"out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        FX::SetFileOperationHookForTesting({});
        QDir(P(u"out"_s)).removeRecursively();
    }
}

TEST_F(FileCopyTest, ACopyReportsItsProgressPieceByPieceOnItsOwnThreadOnly)
{
    const QString source = Source(3 * kMiB + 5);
    RecordingProgress progress;
    // A copy on another thread, as a save's worker makes, tells this thread's listener nothing.
    std::async(std::launch::async, [&] { return FX::CopyFileToNewPath(source, P(u"worker.mov"_s)); }).wait();
    EXPECT_TRUE(progress.mReports.empty());
    ASSERT_TRUE(FX::CopyFileToNewPath(source, P(u"here.mov"_s)));
    const qint64 total = 3 * kMiB + 5;
    ASSERT_GE(progress.mReports.size(), 4u);
    qint64 before = 0;
    for (const auto& [done, of] : progress.mReports) {
        EXPECT_EQ(of, total);
        EXPECT_GT(done, before);
        EXPECT_LE(done - before, kMiB);
        before = done;
    }
    EXPECT_EQ(before, total);
    const std::size_t reported = progress.mReports.size();
    {
        RecordingProgress inner;
        ASSERT_TRUE(FX::CopyFileToNewPath(source, P(u"inner.mov"_s)));
        EXPECT_FALSE(inner.mReports.empty());
    }
    EXPECT_EQ(progress.mReports.size(), reported) << "the inner listener took the reports";
    EXPECT_EQ(QFileInfo(P(u"here.mov"_s)).size(), total);
}

} // namespace
