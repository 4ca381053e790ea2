// Printing a quiz-like page to a PDF through QPrinter, read back with pdftotext.
#include "html/htmlcanvas.h"
#include "html/htmlgraphics.h"
#include "html/paintergraphics.h"
#include "html/safepagebreak.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The print HTML of a quiz: a heading, then questions with a fill-in blank and a list of
// choices, each followed by the safe page break.
QString QuizHTML(int questions)
{
    QString html = u"<html><body><h2>Spelling Quiz</h2>"_s;
    for (int n = 1; n <= questions; ++n) {
        const QString k = QString::number(n);
        html += u"<p><font face=\"Helvetica\" size=12><b>"_s + k + u". Question number "_s + k
                + u"</b></font> asks which word is spelled right. Name: <input type=\"text\" size=\"12\">"
                  u"<ul><li>alpha"_s + k + u"<li>beta"_s + k + u"<li>gamma"_s + k + u"<li>end"_s + k + u"</ul>"_s
                + SafePageBreak::GetTag();
    }
    return html + u"</body></html>"_s;
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(PrintTest, QuizPrintsToPdfWithWholeQuestionsOnEachPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"quiz.pdf"_s);

    HTMLCanvas canvas;
    canvas.FormatForPrinter();
    canvas.SetHeaderHeight(0);
    canvas.SetFooterHeight(10);
    canvas.SetHTML(QuizHTML(20));
    int lastPage = -1;
    QObject::connect(&canvas, &HTMLCanvas::PageComplete,
                     [&](HTMLRenderer*, HTMLGraphics* g, int page, bool isLastPage) {
                         g->SetTextFont(QString());
                         g->SetTextSize(12);
                         g->SetForeColor(Qt::black);
                         g->DrawString(u"Page "_s + QString::number(page + 1), 280, 18 + 756 - 2);
                         if (isLastPage)
                             lastPage = page;
                     });
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        PainterGraphics g(painter);
        // Letter with quarter-inch margins: content 576 by 756 at (18, 18).
        canvas.PrintPages(g, -18, -18, 576, 756);
    }
    ASSERT_GE(lastPage, 1);

    const QString text = RunTool(pdftotext, {u"-layout"_s, file, u"-"_s});
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), lastPage + 1);
    EXPECT_TRUE(pages[0].contains(u"Spelling Quiz"_s));
    EXPECT_TRUE(pages[0].contains(u"Page 1"_s));
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const QString k = QString::number(n);
        int found = 0;
        for (const QString& page : pages) {
            const bool head = page.contains(u"Question number "_s + k + u"\n"_s) || page.contains(u"Question number "_s + k + u" "_s);
            if (head) {
                ++found;
                // A question is never split: its last choice is on the page of its heading.
                EXPECT_TRUE(page.contains(u"end"_s + k + u"\n"_s) || page.contains(u"end"_s + k + u" "_s));
            }
        }
        EXPECT_EQ(found, 1); // printed once, not left underneath a re-laid page
    }
}
