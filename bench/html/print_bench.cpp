// Prints a quiz's HTML to PDF through the print preview window, beside QTextDocument::print of
// the same HTML, and times one scroll step of the shown preview beside one PrintPages layout of
// the same document. Prints the ratios and the growth from 100 to 1,000 questions.
#include "bench/support/answeringdialogs.h"
#include "bench/support/benchapp.h"
#include "bench/support/runtimesreporter.h"

#include "app/app.h"
#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "foundation/pagesetup.h"
#include "html/htmlcanvas.h"
#include "html/paintergraphics.h"
#include "html/safepagebreak.h"
#include "print/printpreviewwindow.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The print form of a quiz: numbered question text, a fill-in blank, four choices, a safe
// page break after each question.
QString QuizHTML(int questions)
{
    QString html = u"<html><body><h2>Quiz</h2>"_s;
    for (int n = 1; n <= questions; ++n) {
        html += u"<p><font face=\"Helvetica\" size=12><b>"_s + QString::number(n)
                + u".</b> Which of these words is spelled the way the dictionary spells it, question "_s
                + QString::number(n) + u"?</font> <input type=\"text\" size=\"12\"><ul>"_s;
        // The items have no closing tag: in HTML the next li, or the end of the list, closes each
        // one.
        for (int c = 0; c < 4; ++c)
            html += u"<li>choice "_s + QString::number(c + 1) + u" of question "_s + QString::number(n);
        html += u"</ul>"_s + SafePageBreak::GetTag();
    }
    return html + u"</body></html>"_s;
}

// What the benchmarks share. Members are destroyed in reverse order, so this struct lets go of the
// printer before folder removes the directory that quiz.pdf is written to.
struct PrintRun
{
    MainWindow* window = nullptr;
    QTemporaryDir folder;
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<PageSetup> pageSetup;
};

// Set up on the first call rather than at static initialisation, because a QPrinter needs the
// application object that main makes. A non-null window marks the setup as done, and later calls
// return the same run.
PrintRun& TheRun()
{
    static PrintRun run;
    if (!run.window) {
        run.window = dynamic_cast<MainWindow*>(App().HandleNew());
        run.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        run.printer->setOutputFormat(QPrinter::PdfFormat);
        run.printer->setOutputFileName(run.folder.filePath(u"quiz.pdf"_s));
        // Letter is 612 by 792 points, so margins of 18 points on each side leave 576 by 756 for
        // the content.
        run.printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                               QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        // Taken from the printer's own layout, so it has to follow setPageLayout; before that call
        // it would describe the printer's default page.
        run.pageSetup = std::make_shared<PageSetup>(run.printer->pageLayout());
    }
    return run;
}

// Builds a preview over the shared window, printer and page setup, then carries out the deletions
// that are waiting. The result is null if the preview itself was among them, so only callers that
// pass shown as true go on to use it.
PrintPreviewWindow* MakePreview(const QString& html, bool shown)
{
    PrintRun& run = TheRun();
    ProgressDialog().Init(u"Please Wait"_s);
    // A QPointer turns null when its object is destroyed, where a plain pointer would be left
    // dangling by the next statement.
    QPointer<PrintPreviewWindow> preview =
        new PrintPreviewWindow(*run.window, html, QString(), run.printer, run.pageSetup, shown);
    // Deferred deletions normally wait for an event loop, and none runs between iterations.
    // Sending them here, for every receiver, keeps finished windows from piling up and counts
    // their destruction in the time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return preview;
}

void BM_PrintThroughPreview(benchmark::State& state)
{
    const QString html = QuizHTML(int(state.range(0)));
    for (auto _ : state)
        MakePreview(html, false);
}

void BM_QTextDocumentPrint(benchmark::State& state)
{
    const QString html = QuizHTML(int(state.range(0)));
    // Fetched before the loop, so that a first-time setup of the run is not timed.
    PrintRun& run = TheRun();
    for (auto _ : state) {
        // A new document in each iteration makes the parse and the layout count every time, as
        // they do for a new preview.
        QTextDocument document;
        document.setHtml(html);
        document.print(run.printer.get());
    }
}

void BM_PreviewScrollStep(benchmark::State& state)
{
    // Made once, outside the timing, and then scrolled by every iteration.
    PrintPreviewWindow* preview = MakePreview(QuizHTML(int(state.range(0))), true);
    HTMLCanvas* canvas = preview->PrintPreviewCanvas();
    // One step: the wheel's scroll and the paint it asks for, drawn into a picture of the canvas.
    int step = 0;
    for (auto _ : state) {
        // Remainders 0 to 9 give 1 and 10 to 19 give -1. Steps 1 to 9 go one way, 10 to 19 the
        // other, and step 20 turns again, so each 20 steps add up to zero and the view stays
        // around the same stretch however many iterations run.
        preview->HandleMouseWheel(0, ++step % 20 < 10 ? 1 : -1);
        // grab() paints the canvas at once, which puts the paint inside the timed step instead of
        // leaving it to a later event.
        benchmark::DoNotOptimize(canvas->grab());
    }
    // Read before close(), since the preview may be gone once the deletions below have run.
    state.counters["pages"] = canvas->PageCountOfLastLayout();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PrintPagesLayout(benchmark::State& state)
{
    PrintPreviewWindow* preview = MakePreview(QuizHTML(int(state.range(0))), true);
    PrintRun& run = TheRun();
    for (auto _ : state) {
        // Beginning a painter on the printer starts a new PDF and end() finishes it, so both are
        // part of each timed layout.
        QPainter painter(run.printer.get());
        {
            // The inner scope destroys g while its painter is still active, before painter.end().
            PainterGraphics g(painter);
            preview->PrintPreviewCanvas()->PrintPages(g, 0, 0, run.pageSetup->mWidth, run.pageSetup->mHeight);
        }
        painter.end();
    }
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// PrintSummary looks the times up by these names and arguments, as in
// "BM_PrintThroughPreview/100", so a change here needs the same change there.
BENCHMARK(BM_PrintThroughPreview)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocumentPrint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewScrollStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPagesLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The ratios and the growth, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    const auto t = [&runs](const std::string& name) { return runs.Millis(name); };
    std::printf("\n");
    for (const char* n : {"100", "1000"}) {
        const double preview = t(std::string("BM_PrintThroughPreview/") + n);
        const double qt = t(std::string("BM_QTextDocumentPrint/") + n);
        const double step = t(std::string("BM_PreviewScrollStep/") + n);
        const double layout = t(std::string("BM_PrintPagesLayout/") + n);
        // A pair is printed only when both times are above zero, which also keeps the ratio from
        // dividing by zero.
        if (preview > 0 && qt > 0)
            std::printf("%4s questions: print through the preview %.1f ms, QTextDocument::print %.1f ms, "
                        "ratio %.2f (limit 2)\n", n, preview, qt, preview / qt);
        if (step > 0 && layout > 0)
            std::printf("%4s questions: scroll step %.1f ms, one PrintPages layout %.1f ms, ratio %.2f "
                        "(limit 1.3)\n", n, step, layout, step / layout);
    }
    const double t100 = t("BM_PrintThroughPreview/100");
    const double t1000 = t("BM_PrintThroughPreview/1000");
    // Ten times the questions would take 10x the time if growth were linear; 12x leaves a fifth on
    // top. The limits are printed for the reader and do not affect the exit code.
    if (t100 > 0 && t1000 > 0)
        std::printf("growth 100 -> 1,000 questions: %.2fx the time (limit 12x)\n", t1000 / t100);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QString());
    AnsweringDialogs dialogs(true);
    SetDialogs(&dialogs);
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    // dialogs lives on main's stack, so the pointer to it is withdrawn before it is destroyed.
    SetDialogs(nullptr);
    return 0;
}
