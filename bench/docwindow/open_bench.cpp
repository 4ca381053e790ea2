// File > Open of a package whose quiz.xml holds 10,000 or 50,000 questions of mixed kinds, until
// the window has shown it, against one QXmlStreamReader pass over the same file, in turns so that
// both meet the same load. The end prints the ratio of the best of each and the resident memory
// that the first open of the largest quiz added, as a multiple of the size of quiz.xml.
#include "app/app.h"
#include "app/documentwindow.h"
#include "bench/support/benchapp.h"
#include "bench/support/benchquiz.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargest = 50000;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident memory in bytes, from /proc.
qint64 ResidentBytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // Files in /proc have no size, so they are read to the end rather than tested for it.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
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

std::map<int, std::pair<double, double>> gOpenAndPass;

void BM_FileOpenInWindow(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString package = Package(count);
    double bestOpen = 1e9;
    double bestPass = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        DocumentWindow* window = OpenInWindow(package);
        const double open = Seconds(start);
        if (!window) {
            state.SkipWithError("the package did not open");
            break;
        }
        Close(window);
        bestOpen = std::min(bestOpen, open);
        bestPass = std::min(bestPass, XmlPassSeconds(QuizFile(count)));
        state.SetIterationTime(open);
    }
    gOpenAndPass[count] = {bestOpen, bestPass};
    state.counters["open_to_xml_pass"] = bestOpen / bestPass;
}

BENCHMARK(BM_FileOpenInWindow)->Arg(10000)->Arg(kLargest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The resident memory that the first open in this process adds, over the size of quiz.xml. The
// heap is trimmed first, so that what making the package left free is not counted as reused.
double FirstOpenMemoryRatio(int count)
{
    const QString package = Package(count);
    malloc_trim(0);
    const qint64 before = ResidentBytes();
    DocumentWindow* window = OpenInWindow(package);
    const qint64 after = ResidentBytes();
    if (!window)
        return 0.0;
    Close(window);
    return double(after - before) / double(QFileInfo(QuizFile(count)).size());
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    benchmark::Initialize(&argc, argv);
    const double memory = FirstOpenMemoryRatio(kLargest);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [count, times] : gOpenAndPass)
        std::printf("File > Open of %d questions: %.1f ms, one QXmlStreamReader pass over quiz.xml: %.1f ms, "
                    "ratio %.2f (best of each; limit 1.2)\n",
                    count, times.first * 1e3, times.second * 1e3, times.first / times.second);
    std::printf("resident memory added by opening %d questions: %.2fx the size of quiz.xml (limit 4x)\n", kLargest,
                memory);
    benchmark::Shutdown();
    return 0;
}
