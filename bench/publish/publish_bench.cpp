// Deciphering pasted results: 1, 100 and 1,000 results of 2 KB pasted together (and 100 and
// 1,000 pasted each right after the last digits of the one before, or in lines of 76 digits
// with an emoji inside each line), against
// TEA::Decipher of the same results one by one in the same run. The summary after Google
// Benchmark's table prints, from the same runs, the growth from 100 to 1,000 results and the
// cost ratio to the one-by-one deciphering.
#include "markup/tea.h"
#include "markup/teakey.h"
#include "publish/resultsdecipher.h"

#include "bench/support/runtimesreporter.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Photosynthesis7"_s;

// One result as a web quiz sends it: about 2 KB of text, enciphered with the password's key.
QString EncipheredResult(int student)
{
    QString text = u"Student: Student "_s + QString::number(student) + u"\nScore: 17 of 20\n"_s;
    for (int question = 1; text.size() < 2000; ++question)
        text += u"Question "_s + QString::number(question) + u": answered \"chlorophyll\" - right\n"_s;
    text.truncate(2000);
    return TEA::Encipher(text, TEAKey(kPassword), 2);
}

// The first count results; made once, up to 1,000.
QStringList Results(int count)
{
    static QStringList made;
    while (made.size() < count)
        made.append(EncipheredResult(int(made.size()) + 1));
    return made.mid(0, count);
}

// The results pasted one after another, as from several e-mails.
QString Pasted(int count)
{
    return Results(count).join(u"\n\n"_s);
}

// The results pasted each right after the last digits of the one before, on its line, as with
// the caret left at the end of the last paste.
QString PastedEachOnTheLastLineBefore(int count)
{
    QString pasted;
    for (const QString& result : Results(count))
        pasted += result.trimmed();
    return pasted;
}

// The results pasted one after another in lines of 76 digits, an emoji of four UTF-16 units (with
// its skin tone) inside each line, which the reader reads past as one character.
QString PastedWithAnEmojiInEachLine(int count)
{
    constexpr qsizetype kWidth = 76;
    QStringList lines;
    for (const QString& result : Results(count)) {
        for (qsizetype at = 0; at < result.size(); at += kWidth) {
            const QString line = result.mid(at, kWidth);
            lines.append(line.left(kWidth / 2) + u"👍🏽"_s + line.mid(kWidth / 2));
        }
        lines.append(QString());
    }
    return lines.join(u'\n');
}

void DecipherEach(const QStringList& results, const TEAKey& key)
{
    for (const QString& result : results)
        benchmark::DoNotOptimize(TEA::Decipher(result, key));
}

void BM_DecryptPasted(benchmark::State& state)
{
    const QString pasted = Pasted(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsDecipher::Decrypt(pasted, kPassword));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptPasted)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DecryptPastedEachOnTheLastLineBefore(benchmark::State& state)
{
    const QString pasted = PastedEachOnTheLastLineBefore(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsDecipher::Decrypt(pasted, kPassword));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptPastedEachOnTheLastLineBefore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DecryptPastedWithAnEmojiInEachLine(benchmark::State& state)
{
    const QString pasted = PastedWithAnEmojiInEachLine(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsDecipher::Decrypt(pasted, kPassword));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptPastedWithAnEmojiInEachLine)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DecipherOneByOne(benchmark::State& state)
{
    const QStringList results = Results(int(state.range(0)));
    const TEAKey key(kPassword);
    for (auto _ : state)
        DecipherEach(results, key);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecipherOneByOne)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The growth and the ratios, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    std::printf("\nSummary\n");
    for (const int count : {1, 100, 1000}) {
        const std::string n = std::to_string(count);
        const double ratio = runs.Ratio("BM_DecryptPasted/" + n, "BM_DecipherOneByOne/" + n);
        if (ratio > 0)
            std::printf("%5d results (%7.2f MB pasted): Decrypt %9.3f ms | TEA::Decipher one by one %9.3f ms | "
                        "ratio %5.2fx\n",
                        count, double(Pasted(count).size()) / 1e6, runs.Millis("BM_DecryptPasted/" + n),
                        runs.Millis("BM_DecipherOneByOne/" + n), ratio);
    }
    if (const double growth = runs.Ratio("BM_DecryptPasted/1000", "BM_DecryptPasted/100"); growth > 0)
        std::printf("1000 results / 100 results: %5.2fx (10x the results)\n", growth);
    const double emojiGrowth =
        runs.Ratio("BM_DecryptPastedWithAnEmojiInEachLine/1000", "BM_DecryptPastedWithAnEmojiInEachLine/100");
    if (emojiGrowth > 0)
        std::printf("1000 results / 100 results, an emoji in each line: %5.2fx (10x the results)\n", emojiGrowth);
}

} // namespace

int main(int argc, char** argv)
{
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    return 0;
}
