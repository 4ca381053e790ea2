// Parses and lays out the print HTML of a quiz into Letter pages, beside Qt's own
// QTextDocument layout and pagination of comparable HTML. Prints pages per second, the
// growth from 1,000 to 5,000 questions and the ratio of the two layouts.
#include "bench/support/runtimesreporter.h"

#include "html/htmlitemholder.h"
#include "html/htmlparser.h"
#include "html/htmlrenderer.h"
#include "html/measuregraphics.h"
#include "html/safepagebreak.h"
#include "html/utilities.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 576;   // Letter, quarter-inch margins
constexpr int kContentHeight = 756;
constexpr int kFooter = 10;

// Words drawn from a fixed list by a fixed sequence, so that every question has text of
// its own as real quizzes do and every run sees the same text.
class Words
{
public:
    QString Next(int count)
    {
        static const char* const kWords[] = {
            "which", "word", "spelled", "right", "read", "every", "choice", "before", "answer", "write",
            "blank", "river", "mountain", "teacher", "student", "history", "science", "number", "planet",
            "ocean", "forest", "library", "question", "because", "although", "measure", "distance", "energy",
            "island", "capital", "country", "language", "picture", "minute", "second", "quickly", "carefully",
            "between", "through", "during", "after", "under", "around", "against", "without", "within"};
        QString text;
        for (int k = 0; k < count; ++k) {
            mState = mState * 1103515245u + 12345u;
            if (k > 0)
                text += u' ';
            text += QLatin1StringView(kWords[(mState >> 16) % std::size(kWords)]);
        }
        return text;
    }

private:
    quint32 mState = 12345u;
};

// What a quiz writes for printing: styled question text, a fill-in blank, choices in a
// list and a safe page break after every question. Without safe breaks, with the blank
// as text and sizes in pixels (as the engine's units) it is the comparable HTML for
// QTextDocument.
QString QuizHTML(int questions, bool forQt)
{
    Words words;
    QString html = u"<html><body><h2>Quiz</h2>"_s;
    html.reserve(questions * 500);
    const QString font = forQt ? u"<span style=\"font-family:Helvetica; font-size:12px\">"_s
                               : u"<font face=\"Helvetica\" size=12>"_s;
    const QString endFont = forQt ? u"</span>"_s : u"</font>"_s;
    for (int n = 1; n <= questions; ++n) {
        html += u"<p>"_s + font + u"<b>"_s + QString::number(n) + u".</b> "_s + words.Next(20 + n % 20) + u": "_s
                + endFont;
        html += forQt ? u"____________"_s : u"<input type=\"text\" size=\"12\">"_s;
        html += u"<ul>"_s;
        for (int c = 0; c < 4; ++c)
            html += u"<li>"_s + words.Next(1 + c);
        html += u"</ul>"_s;
        if (!forQt)
            html += SafePageBreak::GetTag();
    }
    return html + u"</body></html>"_s;
}

class ListHolder final : public HTMLItemHolder
{
public:
    void AddPageItem(std::unique_ptr<HTMLItem> item) override { mItems.push_back(std::move(item)); }
    HTMLItem* GetLastPageItem() override { return mItems.empty() ? nullptr : mItems.back().get(); }
    void RecordHTMLParsingProgress(int, int) override {}
    HTMLItemList mItems;
};

int LayOutVeltrane(const QString& html)
{
    // A fresh measuring context every time: nothing measured in one run helps the next.
    MeasureGraphics measuring;
    Utilities::SetTempGraphics(&measuring);
    ListHolder holder;
    HTMLParser parser{QString()};
    parser.ParseHTML(html, holder);
    MeasureGraphics printer(612, 792, true);
    HTMLRenderer renderer(kContentWidth, kContentHeight, 0, kFooter, true);
    renderer.SetOrigin(18, 18);
    renderer.SetTop(18);
    renderer.HardReset(&holder.mItems);
    renderer.Render(printer, holder.mItems, 0);
    Utilities::SetTempGraphics(nullptr);
    return renderer.mCurrentPage + 1;
}

int LayOutQt(const QString& html)
{
    QTextDocument document;
    QFont font(u"Helvetica"_s);
    font.setPixelSize(12);
    document.setDefaultFont(font);
    document.setHtml(html);
    document.setPageSize(QSizeF(kContentWidth, kContentHeight - kFooter));
    return document.pageCount();
}

void BM_VeltraneLayout(benchmark::State& state)
{
    const QString html = QuizHTML(int(state.range(0)), false);
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = LayOutVeltrane(html));
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_QTextDocumentLayout(benchmark::State& state)
{
    const QString html = QuizHTML(int(state.range(0)), true);
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = LayOutQt(html));
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_VeltraneLayout)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocumentLayout)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The ratios and the growth, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    const auto t = [&runs](const std::string& name) { return runs.Millis(name); };
    std::printf("\n");
    for (const char* n : {"100", "1000", "5000"}) {
        const double ours = t(std::string("BM_VeltraneLayout/") + n);
        const double qt = t(std::string("BM_QTextDocumentLayout/") + n);
        if (ours > 0 && qt > 0)
            std::printf("%5s questions: engine %.1f ms, QTextDocument %.1f ms, engine/Qt time ratio %.2f\n", n,
                        ours, qt, ours / qt);
    }
    const double t1 = t("BM_VeltraneLayout/1000");
    const double t5 = t("BM_VeltraneLayout/5000");
    if (t1 > 0 && t5 > 0)
        std::printf("growth 1,000 -> 5,000 questions: %.2fx the time (limit 6x): %s\n", t5 / t1,
                    t5 <= 6 * t1 ? "linear" : "TOO SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    return 0;
}
