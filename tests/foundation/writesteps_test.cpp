// Every step of a write path that moves, makes or deletes an item goes through the file operations
// (foundation/fileoperations.cpp), the one place that reads a lost reply. This reads the program's
// sources for a call that goes around it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Sources outside every write path: the process's own temporary area and what lives in it (the
// working copies, a PDF read through a file), and the one place itself.
const QStringList kOutsideWritePaths = {
    u"foundation/fileoperations.cpp"_s,
    u"foundation/tempfolders.cpp"_s,
    u"foundation/systemcalls.cpp"_s,
    u"model/tempstorage.cpp"_s,
};

// Calls found that make nothing, by source and the call as found, with why.
const std::pair<QString, QString> kMakeNothing[] = {
    // Opens the descriptor that the one place made.
    {u"foundation/folderitemextensions.cpp"_s, u"->open(fd, QIODevice::WriteOnly"_s},
};

// Calls that move, make or delete an item, by the system, by Qt or by the standard library: a file
// is made also by opening it for writing.
const QRegularExpression kDirectCall(
    uR"((?<![\w.>])::(rename|renameat2?|mkdir|mkdirat|mkdtemp|mkstemp|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|creat)\s*\()"
    uR"(|(?<![\w.>])(::)?open(at)?(64)?\s*\([^;]*O_CREAT)"
    uR"(|(\.|->)open\s*\([^;]*?\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly))"
    uR"(|\bfopen\s*\([^;]*"[^"]*[wa+][^"]*")"
    uR"(|\bstd::w?o?fstream\b|\bQTemporaryFile\b|\bQLockFile\b)"
    uR"(|(\.|->)save\s*\(\s*[^)\s])"
    uR"(|QFile::(rename|remove|link|copy)\s*\()"
    uR"(|\.(mkdir|mkpath|rmdir|rmpath|removeRecursively|commit)\s*\()"
    uR"(|std::filesystem::(rename|remove|remove_all|create_directory|create_directories|copy|copy_file)\s*\()"_s);

// The calls in the text that go around the one place, each with its line.
QStringList CallsAround(const QString& text)
{
    QStringList found;
    for (auto match = kDirectCall.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch call = match.next();
        const qsizetype line = text.left(call.capturedStart()).count(u'\n') + 1;
        found.append(QString::number(line) + u": "_s + call.captured().simplified());
    }
    return found;
}

// Whatever the way a file is made, moved or deleted, the scan sees it; reading, and writing to
// memory, it leaves.
TEST(WriteStepsTest, TheScanSeesEveryWayToMakeAFile)
{
    const QString seen[] = {
        u"QFile file(path);\nif (!file.open(QIODevice::WriteOnly))"_s,
        u"QSaveFile out(target);\nout.open(QFile::WriteOnly | QFile::Text);"_s,
        u"log->open(QIODeviceBase::Append)"_s,
        u"file.open(QIODevice::ReadWrite | QIODevice::NewOnly)"_s,
        u"const int fd = open(path, O_WRONLY | O_CREAT, 0600);"_s,
        u"::openat(dir, name, O_RDWR | O_CREAT | O_EXCL, 0600)"_s,
        u"FILE* f = fopen(name, \"wb\");"_s,
        u"std::ofstream out(path);"_s,
        u"QTemporaryFile copy(folder + u\"/x\");"_s,
        u"image.save(path, \"PNG\")"_s,
        u"::rename(from, to)"_s,
        u"QDir(folder).mkpath(u\"x\"_s)"_s,
    };
    for (const QString& text : seen)
        EXPECT_EQ(CallsAround(text).size(), 1) << text.toStdString();
    const QString unseen[] = {
        u"file.open(QIODevice::ReadOnly)"_s,
        u"::open(path, O_RDONLY | O_NOFOLLOW)"_s,
        u"QDataStream out(&bytes, QIODevice::WriteOnly);"_s,
        u"FILE* f = fopen(name, \"r\");"_s,
        u"painter.save();"_s,
        u"Ops::OpenSaveFile(file)"_s,
        u"const int fd = OpenNew(path, O_WRONLY | O_CREAT, 0600);"_s,
    };
    for (const QString& text : unseen)
        EXPECT_EQ(CallsAround(text), QStringList()) << text.toStdString();
}

TEST(WriteStepsTest, NoStepThatMovesMakesOrDeletesGoesAroundTheOnePlaceThatReadsALostReply)
{
    const QString root = QStringLiteral(VT_SOURCE_DIR);
    QStringList around;
    QList<std::pair<QString, QString>> madeNothingFound;
    int read = 0;
    QDirIterator it(root, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        const QString top = relative.section(u'/', 0, 0);
        if (top == u"tests" || top == u"bench" || top == u"tools" || top.startsWith(u"build")
            || kOutsideWritePaths.contains(relative))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        for (const QString& call : CallsAround(QString::fromUtf8(file.readAll()))) {
            const QString found = call.section(u": "_s, 1);
            const auto makesNothing = std::find(std::begin(kMakeNothing), std::end(kMakeNothing),
                                                std::pair(relative, found));
            if (makesNothing != std::end(kMakeNothing))
                madeNothingFound.append(*makesNothing);
            else
                around.append(relative + u':' + call);
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(around.isEmpty()) << around.join(u'\n').toStdString();
    // A call marked as making nothing that is gone takes its mark with it.
    for (const auto& marked : kMakeNothing)
        EXPECT_TRUE(madeNothingFound.contains(marked)) << marked.second.toStdString();
}

} // namespace
