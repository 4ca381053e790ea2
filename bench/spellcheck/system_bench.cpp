// The system engine's whole check of a quiz without misspellings (1,000 and 10,000 mixed
// questions of 30 words) against enchant_dict_check on the same words in a plain loop.

#include "bench/spellcheck/spellcheckbench.h"
#include "bench/support/answeringdialogs.h"
#include "bench/support/benchapp.h"

#include "docwindow/mainwindow.h"
#include "platform/systemspellchecker.h"
#include "spellcheck/cocoaspellingthread.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <enchant.h>

#include <map>
#include <memory>

namespace {

using namespace SpellcheckBench;

std::map<int, MainWindow*> gWindows;
Timings gTimings;

MainWindow* WindowOf(int count)
{
    MainWindow*& window = gWindows[count];
    if (!window) {
        static const QStringList words = CorrectWords(
            [](const QString& word) { return SystemSpellChecker::Shared().IsWordCorrect(word); }, 5000);
        window = NewWindowWithQuiz(count, words);
    }
    return window;
}

void BM_SystemCheck(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowOf(count);
    const qsizetype words = WordsOfTheWalk(*window).size();
    double seconds = 0;
    for (auto _ : state) {
        const double run = SecondsOfCheck(new CocoaSpellingThread(*window));
        state.SetIterationTime(run);
        seconds += run;
    }
    gTimings.check[count] = seconds / double(state.iterations());
    gTimings.words[count] = words;
    state.counters["per_word"] = benchmark::Counter(double(words), benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}

// What an engineer would write instead: Enchant's own judgement of each word, from its text.
void BM_EnchantPlainLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList words = WordsOfTheWalk(*WindowOf(count));
    EnchantBroker* broker = enchant_broker_init();
    EnchantDict* dict = enchant_broker_request_dict(broker, "en_US");
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        for (const QString& word : words) {
            const QByteArray utf8 = word.toUtf8();
            benchmark::DoNotOptimize(enchant_dict_check(dict, utf8.constData(), utf8.size()));
        }
        const double run = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(run);
        seconds += run;
    }
    enchant_broker_free_dict(broker, dict);
    enchant_broker_free(broker);
    gTimings.loop[count] = seconds / double(state.iterations());
    state.counters["per_word"] = benchmark::Counter(double(words.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                             | benchmark::Counter::kInvert);
}

BENCHMARK(BM_EnchantPlainLoop)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemCheck)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    SystemSpellChecker::Shared().SetLanguage(QStringLiteral("en_US"));
    // The check of a quiz without misspellings ends with its message, answered at once.
    AnsweringDialogs dialogs(false);
    SetDialogs(&dialogs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary("System engine (Enchant)", gTimings);
    benchmark::Shutdown();
    SetDialogs(nullptr);
    return 0;
}
