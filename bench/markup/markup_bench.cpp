// Throughput of the cipher against a bare TEA block loop, and growth of the XML and HTML
// conversions with the size of their text. After Google Benchmark's own table, a summary
// prints the figures that matter, from the best of its runs: MB/s, the cipher's cost ratio, the
// cost of a pasted reply against the bare run, and time ratios at 10x text.
#include "markup/styledtextextensions.h"
#include "markup/tea.h"
#include "markup/xmltoolbox.h"

#include "bench/support/runtimesreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kKB = 1000;
constexpr qsizetype kMB = 1000 * kKB;

QString QuizText(qsizetype size)
{
    static const QString chunk = u"Question 12: Is 3 < 4 & \"café\" > naïve?\tAnswer:\r\nyes — 😀 "_s;
    QString text;
    text.reserve(size + chunk.size());
    while (text.size() < size)
        text += chunk;
    text.truncate(size);
    return text;
}

StyledText QuizStyledText(qsizetype size)
{
    static const QString words = u"The quick brown fox & the <lazy> dog\nnext line é 😀 "_s;
    StyledText text;
    qsizetype total = 0;
    for (int i = 0; total < size; ++i) {
        StyleRun run;
        run.mText = words;
        run.mFont = i % 5 == 0 ? u"Times"_s : u"Helvetica"_s;
        run.mSize = i % 7 == 0 ? 18 : 12;
        run.mBold = i % 2 == 0;
        run.mItalic = i % 3 == 0;
        run.mTextColor = i % 11 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
        total += run.mText.size();
        text.AppendStyleRun(run);
    }
    return text;
}

// Three runs of each, of which the summary takes the best: a single run of 10 MB pays for fresh
// memory on a busy machine.
void BestOfThree(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(3)->ComputeStatistics("min", BestOfRuns)->ReportAggregatesOnly(true);
}

const TEAKey& Key()
{
    static const TEAKey key(u"teacher's password"_s);
    return key;
}

// The same bytes through a plain TEA block loop (16 cycles, key words k0 k1 k0 k1): each
// block read, enciphered and written back, with no framing, hex coding or checksum.
void BareTEALoop(QByteArray& bytes)
{
    const TEAKey::Words& k = Key().GetKey();
    uchar* p = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
        quint32 y = (quint32(p[i]) << 24) | (quint32(p[i + 1]) << 16) | (quint32(p[i + 2]) << 8) | p[i + 3];
        quint32 z = (quint32(p[i + 4]) << 24) | (quint32(p[i + 5]) << 16) | (quint32(p[i + 6]) << 8) | p[i + 7];
        quint32 sum = 0;
        for (int round = 0; round < 16; ++round) {
            sum += 0x9E3779B9u;
            y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
            z += ((y << 4) + k[0]) ^ (y + sum) ^ ((y >> 5) + k[1]);
        }
        for (int b = 0; b < 4; ++b) {
            p[i + b] = uchar(y >> (24 - 8 * b));
            p[i + 4 + b] = uchar(z >> (24 - 8 * b));
        }
    }
    benchmark::DoNotOptimize(p);
}

void BM_BareTEALoop(benchmark::State& state)
{
    QByteArray bytes = QuizText(10 * kMB).toUtf8();
    for (auto _ : state)
        BareTEALoop(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareTEALoop)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_Encipher(benchmark::State& state)
{
    const QString text = QuizText(10 * kMB);
    for (auto _ : state)
        benchmark::DoNotOptimize(TEA::Encipher(text, Key(), 2));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_Encipher)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_Decipher(benchmark::State& state)
{
    const QString text = QuizText(10 * kMB);
    const QString enciphered = TEA::Encipher(text, Key(), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(TEA::Decipher(enciphered, Key()));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_Decipher)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

// The same digits pasted as a reply: lines of 74 after "> ", then a signature holding digits;
// every line is read for the layout that ends the result.
void BM_DecipherPastedReply(benchmark::State& state)
{
    const QString text = QuizText(10 * kMB);
    const QString enciphered = TEA::Encipher(text, Key(), 2);
    QString reply;
    reply.reserve(enciphered.size() / 74 * 77 + 100);
    for (qsizetype i = 0; i < enciphered.size(); i += 74)
        reply.append(u"> "_s).append(QStringView(enciphered).mid(i, 74)).append(u'\n');
    reply.append(u">\n> Ann Lee, room 12B"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(TEA::Decipher(reply, Key()));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_DecipherPastedReply)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

// Every end at which the same digits read whole, found in one pass: it should cost about one
// Decipher, at 100 KB, 1 MB and 10 MB alike.
void BM_WholeEnds(benchmark::State& state)
{
    const QString text = QuizText(state.range(0));
    const QString enciphered = TEA::Encipher(text, Key(), 2);
    const QStringView afterStart = QStringView(enciphered).sliced(8);
    for (auto _ : state)
        benchmark::DoNotOptimize(TEA::WholeEnds(afterStart, Key(), 2));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_WholeEnds)->Arg(100 * kKB)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_XMLEncode(benchmark::State& state)
{
    const QString text = QuizText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLToolbox::XMLEncode(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XMLEncode)->Arg(100 * kKB)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_XMLDecode(benchmark::State& state)
{
    const QString encoded = XMLToolbox::XMLEncode(QuizText(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLToolbox::XMLDecode(encoded));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XMLDecode)->Arg(100 * kKB)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_ToHTML(benchmark::State& state)
{
    const StyledText text = QuizStyledText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StyledTextExtensions::ToHTML(text, true));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToHTML)->Arg(100 * kKB)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

void BM_HTMLToStyledText(benchmark::State& state)
{
    const QString html = StyledTextExtensions::ToHTML(QuizStyledText(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(StyledTextExtensions::HTMLToStyledText(html, true, std::nullopt));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HTMLToStyledText)->Arg(100 * kKB)->Arg(kMB)->Arg(10 * kMB)->Unit(benchmark::kMillisecond)->Apply(BestOfThree);

// One line of times at the three sizes of a conversion and the growth at ten times the text.
void PrintGrowth(const RunTimesReporter& runs, const std::string& name)
{
    const double t100k = runs.Millis(name + "/" + std::to_string(100 * kKB));
    const double t1m = runs.Millis(name + "/" + std::to_string(kMB));
    const double t10m = runs.Millis(name + "/" + std::to_string(10 * kMB));
    if (t100k > 0 && t1m > 0 && t10m > 0)
        std::printf("%-18s 100 KB %8.2f ms | 1 MB %8.2f ms | 10 MB %9.2f ms | 1MB/100KB %5.2fx | 10MB/1MB %5.2fx\n",
                    name.substr(3).c_str(), t100k, t1m, t10m, t1m / t100k, t10m / t1m);
}

// The throughput, the cipher's cost ratios and the growth, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    const double mb = double(QuizText(10 * kMB).toUtf8().size()) / kMB;
    const double bare = runs.Millis("BM_BareTEALoop");
    const double enc = runs.Millis("BM_Encipher");
    const double dec = runs.Millis("BM_Decipher");
    std::printf("\nSummary\n");
    if (bare > 0 && enc > 0 && dec > 0)
        std::printf("Cipher on %.1f MB of UTF-8: bare TEA loop %.1f ms (%.1f MB/s) | Encipher %.1f ms (%.1f MB/s, "
                    "%.2fx bare) | Decipher %.1f ms (%.1f MB/s, %.2fx bare)\n",
                    mb, bare, mb / bare * 1e3, enc, mb / enc * 1e3, enc / bare, dec, mb / dec * 1e3, dec / bare);
    if (const double reply = runs.Millis("BM_DecipherPastedReply"); reply > 0 && dec > 0)
        std::printf("Decipher of the same pasted as a quoted reply with a signature: %.1f ms (%.2fx the bare run)\n",
                    reply, reply / dec);
    for (const char* name : {"BM_WholeEnds", "BM_XMLEncode", "BM_XMLDecode", "BM_ToHTML", "BM_HTMLToStyledText"})
        PrintGrowth(runs, name);
}

} // namespace

int main(int argc, char** argv)
{
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    return 0;
}
