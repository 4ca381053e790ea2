// Every step of a write path that moves, makes or deletes an item goes through the file operations
// (foundation/fileoperations.cpp), the one place that reads a lost reply. This reads the program's
// sources for a call that goes around it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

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

// Calls that move, make or delete an item, by the system, by Qt or by the standard library.
const QRegularExpression kDirectCall(
    uR"((?<![\w.>])::(rename|renameat2?|mkdir|mkdirat|mkdtemp|mkstemp|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|creat)\s*\()"
    uR"(|::open(at)?(64)?\s*\([^;]*O_CREAT)"
    uR"(|QFile::(rename|remove|link|copy)\s*\()"
    uR"(|\.(mkdir|mkpath|rmdir|rmpath|removeRecursively|commit)\s*\()"
    uR"(|std::filesystem::(rename|remove|remove_all|create_directory|create_directories|copy|copy_file)\s*\()"_s);

TEST(WriteStepsTest, NoStepThatMovesMakesOrDeletesGoesAroundTheOnePlaceThatReadsALostReply)
{
    const QString root = QStringLiteral(VT_SOURCE_DIR);
    QStringList around;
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
        const QString text = QString::fromUtf8(file.readAll());
        ++read;
        for (auto match = kDirectCall.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const qsizetype line = text.left(found.capturedStart()).count(u'\n') + 1;
            around.append(relative + u':' + QString::number(line) + u": "_s + found.captured().simplified());
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(around.isEmpty()) << around.join(u'\n').toStdString();
}

} // namespace
