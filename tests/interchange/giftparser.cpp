/*
 * Runs a Node script on the given file and returns the JSON array that the script prints.
 */
#include "tests/interchange/giftparser.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QJsonArray ParseGIFTFile(const QString& file)
{
    const QString folder = QStringLiteral(GIFT_PARSER_DIR);
    QProcess node;
    node.setWorkingDirectory(folder);
    node.start(u"node"_s, {folder + u"/parse.js"_s, file});
    EXPECT_TRUE(node.waitForFinished(60000));
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    const QJsonDocument document = QJsonDocument::fromJson(node.readAllStandardOutput());
    EXPECT_TRUE(document.isArray());
    // For output that is no array, array() is empty, so callers still get a list after the failed
    // expectation.
    return document.array();
}
