// The preview's page as a browser shows it: Chromium prints it to a PDF, pdftotext reads it back.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "model/modeltypes.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

constexpr int kBrowserTimeoutMs = 60000;

using BrowserPreviewTest = DocWindowFixture;

// Runs the program to its end; its standard output, or a failure with what it said.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kBrowserTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within " << kBrowserTimeoutMs << " ms: "
                      << process.errorString().toStdString();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (exit code " << process.exitCode() << "): "
                      << QString::fromUtf8(process.readAllStandardError()).right(2000).toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(BrowserPreviewTest, ChromiumShowsEveryQuestionOfThePreview)
{
    // Both tools come from scripts/install-deps.sh --test; a machine without them fails here.
    const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is not installed: run scripts/install-deps.sh --test";
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is not installed: run scripts/install-deps.sh --test";

    MainWindow* window = NewWindow();
    QStringList texts = {u"Which planet is largest?"_s, u"Water boils at sea level."_s,
                         u"Name the capital of Peru."_s, u"Describe a volcano."_s, u"Part Two Geography"_s};
    const AnswerType kinds[] = {AnswerType::Multiple, AnswerType::TrueFalse, AnswerType::Short, AnswerType::Essay,
                                AnswerType::TitleText};
    for (qsizetype i = 0; i < texts.size(); ++i)
        AddQuestions(window, {texts.at(i)}, kinds[i]);
    // Many more than one screen holds: the page must not cut them off.
    QStringList more;
    for (int i = 1; i <= 60; ++i)
        more.append(u"Essay question number "_s + QString::number(i) + u'.');
    AddQuestions(window, more, AnswerType::Essay);
    texts += more;
    App().BringToFront(window);
    ASSERT_TRUE(Choose("FilePreviewQuiz"));
    ASSERT_EQ(mOpenedUrls.size(), 1);
    const QUrl page = mOpenedUrls.last();
    ASSERT_TRUE(page.isLocalFile());
    ASSERT_TRUE(QFileInfo::exists(page.toLocalFile()));

    // A profile of its own keeps the run apart from any other Chromium (which would otherwise
    // take the request over); no GPU and no page header or footer keep the output plain.
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString pdf = TempPath(u"preview.pdf"_s);
    RunTool(chromium, {u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--disable-dev-shm-usage"_s,
                       u"--no-first-run"_s, u"--disable-extensions"_s, u"--no-pdf-header-footer"_s,
                       u"--user-data-dir="_s + profile.path(), u"--print-to-pdf="_s + pdf, page.toString()});
    ASSERT_TRUE(QFileInfo(pdf).size() > 0) << "chromium printed no PDF";

    const QString printed = RunTool(pdftotext, {pdf, u"-"_s}).simplified();
    ASSERT_FALSE(printed.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << " missing from: " << printed.toStdString();
}

} // namespace
