// The built-in engine's whole check of a quiz without misspellings (1,000 and 10,000 mixed
// questions of 30 words) against SuggestSpelling on the same words in a plain loop.

#include "bench/spellcheck/spellcheckbench.h"
#include "bench/support/answeringdialogs.h"
#include "bench/support/benchapp.h"

#include "docwindow/mainwindow.h"
#include "spellcheck/builtinspellingthread.h"
#include "spelling/dictionaryspellphon.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace SpellcheckBench;

std::map<int, MainWindow*> gWindows;
Timings gTimings;

MainWindow* WindowOf(int count)
{
    MainWindow*& window = gWindows[count];
    if (!window) {
        static const QStringList words = CorrectWords(
            [](const QString& word) { return !DictionarySpellPhon::SuggestSpelling(word); }, 5000);
        window = NewWindowWithQuiz(count, words);
    }
    return window;
}

void BM_BuiltInCheck(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowOf(count);
    const qsizetype words = WordsOfTheWalk(*window).size();
    double seconds = 0;
    for (auto _ : state) {
        const double run = SecondsOfCheck(new BuiltInSpellingThread(*window));
        state.SetIterationTime(run);
        seconds += run;
    }
    gTimings.check[count] = seconds / double(state.iterations());
    gTimings.words[count] = words;
    state.counters["per_word"] = benchmark::Counter(double(words), benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}

void BM_BuiltInPlainLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList words = WordsOfTheWalk(*WindowOf(count));
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        for (const QString& word : words)
            benchmark::DoNotOptimize(DictionarySpellPhon::SuggestSpelling(word));
        const double run = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(run);
        seconds += run;
    }
    gTimings.loop[count] = seconds / double(state.iterations());
    state.counters["per_word"] = benchmark::Counter(double(words.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                             | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BuiltInPlainLoop)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltInCheck)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    // The check of a quiz without misspellings ends with its message, answered at once.
    AnsweringDialogs dialogs(false);
    SetDialogs(&dialogs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary("Built-in engine", gTimings);
    benchmark::Shutdown();
    SetDialogs(nullptr);
    return 0;
}
