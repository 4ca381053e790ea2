// Opening and saving synthetic quizzes of mixed kinds. Opening is compared with one
// QXmlStreamReader token pass over the same text, in turns; the end prints the ratios.
#include "bench/support/benchquiz.h"
#include "model/quiz.h"

#include "markup/ubermemoryblock.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One QXmlStreamReader token pass over the text.
double XmlPassSeconds(const QString& text)
{
    const auto start = Clock::now();
    QXmlStreamReader reader(text);
    benchmark::DoNotOptimize(BenchQuiz::ReadAllTokens(reader));
    return Seconds(start);
}

// The best open and the best XML pass of each size, taken in turns so that both meet the same load.
std::map<int, std::pair<double, double>> gOpenAndPass;

void BM_OpenQuiz(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString text = BenchQuiz::Document(count);
    const double megabytes = double(text.toUtf8().size()) / 1e6;
    double bestOpen = 1e9;
    double bestPass = 1e9;
    for (auto _ : state) {
        auto quiz = std::make_unique<Quiz>();
        const auto start = Clock::now();
        quiz->HandleOpen(QString(), text);
        const double open = Seconds(start);
        benchmark::DoNotOptimize(quiz->GetQuestionCount());
        quiz.reset();
        bestOpen = std::min(bestOpen, open);
        bestPass = std::min(bestPass, XmlPassSeconds(text));
        state.SetIterationTime(open);
    }
    gOpenAndPass[count] = {bestOpen, bestPass};
    state.counters["MB"] = megabytes;
    state.counters["MB_per_s"] = megabytes / bestOpen;
    state.counters["open_to_xml_pass"] = bestOpen / bestPass;
}

void BM_SaveQuiz(benchmark::State& state)
{
    Quiz quiz;
    quiz.HandleOpen(QString(), BenchQuiz::Document(int(state.range(0))));
    double megabytes = 0;
    double total = 0;
    for (auto _ : state) {
        UberMemoryBlock block(TextEncoding::UTF8);
        const auto start = Clock::now();
        quiz.HandleSave(block);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        megabytes = double(block.Size()) / 1e6;
    }
    const double mean = total / double(state.iterations());
    state.counters["MB"] = megabytes;
    state.counters["MB_per_s"] = megabytes / mean;
    state.counters["save_ms"] = mean * 1e3;
}

// The first save of a quiz just filled, which has kept nothing from an earlier save: with what
// it derives from the texts read ahead on worker threads first (second argument 1), or read as
// the save goes (0). Printing is asked for too, as a web quiz's save asks.
void BM_FirstSaveTexts(benchmark::State& state)
{
    const bool prepare = state.range(1) != 0;
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto quiz = std::make_unique<Quiz>();
        BenchQuiz::Fill(*quiz, int(state.range(0)));
        UberMemoryBlock block(TextEncoding::UTF8);
        state.ResumeTiming();
        if (prepare)
            quiz->PrepareDerivedTexts(true);
        quiz->HandleSave(block);
        benchmark::DoNotOptimize(quiz->ToHTML(false).size());
        state.PauseTiming();
        megabytes = double(block.Size()) / 1e6;
        quiz.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = megabytes;
}

BENCHMARK(BM_FirstSaveTexts)
    ->ArgsProduct({{50, 200, 1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenQuiz)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_SaveQuiz)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [count, times] : gOpenAndPass)
        std::printf("open of %d questions: %.1f ms, one QXmlStreamReader pass: %.1f ms, ratio %.2f (best of each)\n",
                    count, times.first * 1e3, times.second * 1e3, times.first / times.second);
    benchmark::Shutdown();
    return 0;
}
