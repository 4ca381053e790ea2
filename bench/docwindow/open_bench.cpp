// File > Open of a package whose quiz.xml holds 1,000, 10,000 or 50,000 questions of mixed kinds,
// until the window has shown it, against one QXmlStreamReader pass over the same file, in turns so
// that both meet the same load; and the resident memory that opening 10,000 and 50,000 questions
// adds, after the open and at its peak, as a multiple of the size of quiz.xml, each round in a
// fresh process of its own (this program, run with --open-memory). The end prints the spread of
// each ratio over the rounds and the machine's load.
#include "app/app.h"
#include "app/documentwindow.h"
#include "bench/support/benchapp.h"
#include "bench/support/benchquiz.h"
#include "bench/support/roundspread.h"
#include "platform/systemspellchecker.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMemoryRounds = 5;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A figure of the process's memory in bytes ("VmRSS", "VmHWM"), from /proc.
qint64 StatusBytes(const QByteArray& field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // Files in /proc have no size, so they are read to the end rather than tested for it.
    const QByteArray key = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts the peak of resident memory ("VmHWM") anew from what is resident now.
void ResetPeakResident()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

QTemporaryDir& Work()
{
    static QTemporaryDir work;
    return work;
}

// A package of count questions, written once; the text it was made from is let go.
QString Package(int count)
{
    const QString package = Work().filePath(u"Quiz %1.vtdp"_s.arg(count));
    if (!QFileInfo::exists(package)) {
        QDir().mkpath(package);
        QFile file(QDir(package).filePath(u"quiz.xml"_s));
        file.open(QIODevice::WriteOnly);
        file.write(BenchQuiz::Document(count).toUtf8());
    }
    return package;
}

QString QuizFile(int count)
{
    return QDir(Package(count)).filePath(u"quiz.xml"_s);
}

double XmlPassSeconds(const QString& path)
{
    const auto start = Clock::now();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    benchmark::DoNotOptimize(BenchQuiz::ReadAllTokens(reader));
    return Seconds(start);
}

// Opens the package as File > Open does and lets the window show it.
DocumentWindow* OpenInWindow(const QString& package)
{
    App().HandleOpen(package);
    QApplication::processEvents();
    for (DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
        if (window->GetProjectFolder() == package)
            return window;
    }
    return nullptr;
}

// Closes the window and leaves an untitled one, as after start-up, so the application never
// runs out of windows.
void Close(DocumentWindow* window)
{
    App().HandleNew();
    window->GetWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ratio of each round's open to its XML pass.
std::map<int, std::vector<double>> gOpenToPass;

void BM_FileOpenInWindow(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString package = Package(count);
    for (auto _ : state) {
        const auto start = Clock::now();
        DocumentWindow* window = OpenInWindow(package);
        const double open = Seconds(start);
        if (!window) {
            state.SkipWithError("the package did not open");
            break;
        }
        Close(window);
        gOpenToPass[count].push_back(open / XmlPassSeconds(QuizFile(count)));
        state.SetIterationTime(open);
    }
}

BENCHMARK(BM_FileOpenInWindow)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_FileOpenInWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The child's part of a memory round: opens the package once in this fresh process and prints
// the resident memory that the open added, after it and at its peak, in bytes. A package of one
// question is opened and closed first, so that what the first open of a run loads for good (the
// spelling dictionary, fonts) is not counted, and the heap is trimmed, so that what that left free
// is not counted as reused.
int PrintOpenMemory(int argc, char** argv, const QString& package)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    if (DocumentWindow* warmUp = OpenInWindow(Package(1)))
        Close(warmUp);
    // The dictionary loads in the background: wait for it, so that it is not counted either.
    SystemSpellChecker::Shared().HasDictionary();
    malloc_trim(0);
    const qint64 before = StatusBytes("VmRSS");
    ResetPeakResident();
    DocumentWindow* window = OpenInWindow(package);
    const qint64 after = StatusBytes("VmRSS");
    const qint64 peak = StatusBytes("VmHWM");
    if (!window)
        return 1;
    Close(window);
    std::printf("%lld %lld\n", after - before, peak - before);
    return 0;
}

// The resident memory added by opening count questions, after the open and at its peak, over the
// size of quiz.xml, one fresh process a round.
void MemoryRounds(int count, std::vector<double>& after, std::vector<double>& peak)
{
    const QString package = Package(count);
    const double size = double(QFileInfo(QuizFile(count)).size());
    for (int round = 0; round < kMemoryRounds; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {u"--open-memory"_s, package});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 2)
            continue;
        after.push_back(double(figures[0].toLongLong()) / size);
        peak.push_back(double(figures[1].toLongLong()) / size);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--open-memory")
        return PrintOpenMemory(argc, argv, QString::fromLocal8Bit(argv[2]));
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [count, ratios] : gOpenToPass)
        std::printf("File > Open of %d questions over one QXmlStreamReader pass over quiz.xml: %s (%zu rounds)\n",
                    count, MinMedianMax(ratios).c_str(), ratios.size());
    for (const int count : {10000, 50000}) {
        std::vector<double> after;
        std::vector<double> peak;
        MemoryRounds(count, after, peak);
        std::printf("resident memory added by opening %d questions, over the size of quiz.xml: after the open %s; "
                    "at its peak %s (%zu rounds)\n",
                    count, MinMedianMax(after).c_str(), MinMedianMax(peak).c_str(), after.size());
    }
    std::printf("%s\n", MachineLoad().c_str());
    benchmark::Shutdown();
    return 0;
}
