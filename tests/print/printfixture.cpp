/*
 * Lets tests print quizzes from document windows into PDF files and read the pages back as
 * positioned words. DocumentParts wraps the production window parts, so that dialogs get scripted
 * answers and each print call leaves its scratch folder in mScratchFolders. A test makes a window
 * with QuizWindow and hands it a PDF printer through UsePdfPrinter, which has to come before Print
 * for the output to land in that file. ReadPdf and PdfPictures then run the poppler command line
 * tools on the file.
 */
#include "tests/print/printfixture.h"

#include "program/compositionroot.h"
#include "docwindow/mainwindow.h"
#include "foundation/pagesetup.h"
#include "model/modeltypes.h"
#include "print/editprintpreviewmessage.h"
#include "print/marginsdialog.h"
#include "print/printpreviewwindow.h"
#include "print/printwindows.h"
#include "app/app.h"

#include <QApplication>
#include <QCheckBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A missing tool fails the running test, but a run over 60 seconds just gives an empty string,
// which the callers turn into empty lists.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " (poppler-utils) is needed";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void PrintFixture::SetUp()
{
    // Both settings are static, so without these lines a value left by an earlier test in the same
    // process would carry over.
    PrintPreviewWindow::ResetEditNoticeForTesting();
    MarginsDialog::cMeasurementUnits = u"Inches"_s;
    DocWindowFixture::SetUp();
}

DocWindowParts PrintFixture::DocumentParts()
{
    PrintDialogRunners runners;
    runners.showEditNotice = [this](EditPrintPreviewMessage& notice) {
        ++mNoticesShown;
        if (mCheckHideNotice)
            QTest::mouseClick(notice.CheckBox1(), Qt::LeftButton);
        notice.close();
    };
    runners.showMargins = [this](MarginsDialog& sheet) {
        if (mMarginsScript)
            mMarginsScript(sheet);
    };
    DocWindowParts parts = MakeDocumentWindowParts(runners);
    // The init-capture copies the existing print function before parts.print is replaced. Calling
    // parts.print from inside the lambda would lead back to the lambda.
    parts.print = [this, print = parts.print](MainWindow& window, const QString& html, const QString& scratchFolder,
                                              std::shared_ptr<QPrinter> printerSetup,
                                              std::shared_ptr<PageSetup> pageSetup, bool preview) {
        mScratchFolders.append(scratchFolder);
        print(window, html, scratchFolder, std::move(printerSetup), std::move(pageSetup), preview);
    };
    return parts;
}

MainWindow* PrintFixture::QuizWindow(int questions)
{
    MainWindow* window = NewWindow();
    if (!window)
        return nullptr;
    QStringList texts;
    for (int n = 1; n <= questions; ++n)
        texts.append(u"Question %1 asks which of the words is spelled right"_s.arg(n));
    AddQuestions(window, texts, Globals::AnswerType::Multiple);
    return window;
}

QString PrintFixture::UsePdfPrinter(MainWindow* window, const QString& name)
{
    const QString file = TempPath(name);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    // 18 points are a quarter inch, so a Letter sheet of 612 by 792 points keeps a printable area
    // of 576 by 756.
    EXPECT_TRUE(printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                   QMarginsF(18, 18, 18, 18), QPageLayout::Point)));
    window->Act_SetPageSetup(printer, std::make_shared<PageSetup>(printer->pageLayout()));
    return file;
}

PrintPreviewWindow* PrintFixture::OpenPreview()
{
    // A preview closed with deleteLater stays among the top-level widgets until its deferred
    // delete is delivered, and would still be found here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<PrintPreviewWindow*>(widget))
            return preview;
    }
    return nullptr;
}

void PrintFixture::Print(bool withAlt)
{
    App().mReadKeyboardModifiers = [withAlt] { return withAlt ? Qt::AltModifier : Qt::NoModifier; };
    EXPECT_TRUE(Choose("FilePrint"));
    // The override is cleared right after the command, so later commands in the test do not see
    // the Alt state chosen here.
    App().mReadKeyboardModifiers = nullptr;
}

QList<PrintedPage> PrintFixture::ReadPdf(const QString& file)
{
    QList<PrintedPage> pages;
    const QString html = RunTool(u"pdftotext"_s, {u"-bbox"_s, file, u"-"_s});
    // A match of the page alternative leaves the groups empty; a word fills groups 1 to 4 with its
    // box and 5 with its text. Entities such as &amp; stay undecoded in the text.
    static const QRegularExpression element(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    for (const QRegularExpressionMatch& m : element.globalMatch(html)) {
        if (m.captured(0) == u"<page ") {
            pages.append(PrintedPage());
            continue;
        }
        if (pages.isEmpty())
            continue;
        pages.last().append(PrintedWord{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pages;
}

QStringList PrintFixture::PdfPictures(const QString& file)
{
    // Two heading lines, then one line per picture.
    QStringList lines = RunTool(u"pdfimages"_s, {u"-list"_s, file}).split(u'\n', Qt::SkipEmptyParts);
    // With two lines or fewer, mid(2) gives an empty list, so a file without pictures has none.
    return lines.mid(2);
}

QStringList PrintFixture::Words(const PrintedPage& page)
{
    QStringList words;
    for (const PrintedWord& word : page)
        words.append(word.text);
    return words;
}
