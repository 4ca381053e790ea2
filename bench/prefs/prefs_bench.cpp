// Opening settings: a quiz's settings string of 1,000 and 10,000 Pref blocks, and the
// application's preferences file at 100 KB and 1 MB, read from disk into both stores.
// After Google Benchmark's own table, a summary prints each time (the best of ten runs, so that
// a busy machine weighs less) and the ratio at ten times the size, which must stay at most 12x
// for the reading to count as linear.
#include "prefs/preferences.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include "bench/support/runtimesreporter.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kKB = 1000;
constexpr qsizetype kMB = 1000 * kKB;

// One entry of a mix of kinds, text with markup and nested dictionaries among them.
void AddEntry(Preferences& store, int n)
{
    const QString key = u"Setting"_s + QString::number(n);
    switch (n % 7) {
    case 0: store.SetValue(key, u"Text <b>"_s + QString::number(n) + u"</b> & \"more\" é 😀"_s); break;
    case 1: store.SetValue(key, n); break;
    case 2: store.SetValue(key, n / 7.0); break;
    case 3: store.SetValue(key, n % 2 == 0); break;
    case 4: store.SetValue(key, QColor(n % 256, 128, 255 - n % 256)); break;
    case 5: store.SetValue(key, QDateTime(QDate(2026, 1, 1 + n % 28), QTime(12, 0), QTimeZone(3600))); break;
    case 6:
        store.SetValue(key, Dictionary{{u"name"_s, u"a<b"_s}, {u"count"_s, n},
                                       {u"inner"_s, Dictionary{{u"on"_s, true}, {u"ratio"_s, 0.5}}}});
        break;
    }
}

// A quiz's settings element as a document holds it, with the given number of blocks.
QString QuizSettingsText(int blocks)
{
    Preferences store;
    for (int n = 0; n < blocks; ++n)
        AddEntry(store, n);
    return store.XML(false, true, u"QuizSettings"_s);
}

// A preferences file of about the given size, as the application writes it: the
// application's keys, the default quiz settings as one text value, and further entries.
QString PreferencesFileText(qsizetype size)
{
    Preferences store;
    store.SetValue(u"Version"_s, u"2.5.14"_s);
    store.SetValue(u"ThwartBrowserCaching"_s, true);
    store.SetValue(u"QuizDataFileExtension"_s, u".txt"_s);
    store.SetValue(u"RecentItems"_s, u"/home/teacher/quizzes/week 1.vtq\n/home/teacher/quizzes/week 2.vtq"_s);
    store.SetValue(u"QuizSettings"_s, QuizSettingsText(50));
    qsizetype written = store.XML(true).toUtf8().size();
    for (int n = 0; written < size; ++n) {
        Preferences one;
        AddEntry(one, n);
        written += one.XML(false).toUtf8().size();
        AddEntry(store, n);
    }
    return store.XML(true);
}

// A folder holding "Veltrane prefs/preferences" with the text, for Prefs to load.
class PreferencesFolder
{
public:
    explicit PreferencesFolder(const QString& text)
    {
        QDir(mDir.path()).mkdir(u"Veltrane prefs"_s);
        QFile file(QDir(mDir.path()).filePath(u"Veltrane prefs/preferences"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    QString Path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
};

// As a document is opened: its QuizSettings element found and read.
void OpenQuizSettings(const QString& text)
{
    QuizSettings settings{QString()};
    settings.HandleOpen(text);
    benchmark::DoNotOptimize(settings.HasKey(u"Setting0"_s));
}

void LoadPreferences(const QString& folder)
{
    Prefs::ResetModule(folder);
    Prefs::LoadPreferences();
    benchmark::DoNotOptimize(Prefs::HasKey(u"Version"_s));
}

void BM_OpenQuizSettings(benchmark::State& state)
{
    const QString text = QuizSettingsText(int(state.range(0)));
    const qsizetype bytes = text.toUtf8().size();
    for (auto _ : state)
        OpenQuizSettings(text);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_OpenQuizSettings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(10)->ComputeStatistics("min", BestOfRuns)->ReportAggregatesOnly(true);

void BM_LoadPreferencesFile(benchmark::State& state)
{
    const PreferencesFolder folder(PreferencesFileText(state.range(0)));
    for (auto _ : state)
        LoadPreferences(folder.Path());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadPreferencesFile)->Arg(100 * kKB)->Arg(kMB)->Unit(benchmark::kMillisecond)->Repetitions(10)->ComputeStatistics("min", BestOfRuns)->ReportAggregatesOnly(true);

// One line of the two sizes' times and the ratio at ten times the size.
void PrintGrowth(const RunTimesReporter& runs, const char* name, const char* small, const char* large,
                 const std::string& smallRun, const std::string& largeRun)
{
    const double ratio = runs.Ratio(largeRun, smallRun);
    if (ratio > 0)
        std::printf("%-22s %-14s %9.2f ms | %-14s %9.2f ms | 10x size %5.2fx time (%s)\n", name, small,
                    runs.Millis(smallRun), large, runs.Millis(largeRun), ratio, ratio <= 12.0 ? "linear" : "TOO SLOW");
}

// The growth, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    std::printf("\nSummary\n");
    PrintGrowth(runs, "Open quiz settings", "1,000 blocks", "10,000 blocks", "BM_OpenQuizSettings/1000",
                "BM_OpenQuizSettings/10000");
    PrintGrowth(runs, "Load preferences file", "100 KB", "1 MB", "BM_LoadPreferencesFile/" + std::to_string(100 * kKB),
                "BM_LoadPreferencesFile/" + std::to_string(kMB));
}

} // namespace

int main(int argc, char** argv)
{
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    return 0;
}
