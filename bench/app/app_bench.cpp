// The application's start and its menu update pass.
//
// Start: one process from the application object through Open to the first window shown,
// against one that only makes a QApplication and shows a QMainWindow with the same menus;
// both run as child processes of this one (a process holds one application object), in rounds;
// the summary prints the ratio of their medians.
// Update pass: MenuRouter::UpdateMenus with 1, 10 and 100 document windows, against
// setting each command item's enabled state once.
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "bench/support/roundspread.h"
#include "bench/support/runtimesreporter.h"
#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"
#include "program/compositionroot.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Child modes: each ends its process as soon as its first window is on screen.
int RunChild(const char* mode, int argc, char** argv)
{
    if (std::strcmp(mode, "--start-app") == 0) {
        class App app(argc, argv);
        app.SetParts(MakeApplicationParts());
        app.Startup();
        app.Event_Open();
        QWidget* window = app.GetTopMainWindow()->GetWindow();
        QTimer::singleShot(0, &app, [window] { std::_Exit(window->isVisible() ? 0 : 1); });
        return app.exec();
    }
    QApplication app(argc, argv);
    QMainWindow window;
    MainMenuBar().InstallIn(&window);
    window.resize(640, 377);
    window.show();
    QTimer::singleShot(0, &app, [&window] { std::_Exit(window.isVisible() ? 0 : 1); });
    return app.exec();
}

QString gSelf;

void RunProcess(benchmark::State& state, const char* mode)
{
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(gSelf, {QString::fromLatin1(mode)});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("the child did not start");
    }
}

void BM_StartBare(benchmark::State& state) { RunProcess(state, "--start-bare"); }
void BM_StartApp(benchmark::State& state) { RunProcess(state, "--start-app"); }
BENCHMARK(BM_StartBare)->Apply([](auto* b) { InRounds(b, 5)->Unit(benchmark::kMillisecond)->Iterations(8); });
BENCHMARK(BM_StartApp)->Apply([](auto* b) { InRounds(b, 5)->Unit(benchmark::kMillisecond)->Iterations(8); });

void OpenWindows(int count)
{
    while (int(App().DocumentWindowsFrontToBack().size()) < count)
        App().HandleNew();
}

void BM_UpdatePass(benchmark::State& state)
{
    OpenWindows(int(state.range(0)));
    for (auto _ : state)
        MenuRouter::Instance().UpdateMenus();
    state.SetLabel(std::to_string(App().DocumentWindowsFrontToBack().size()) + " windows");
}

// Setting each command item and each Window-menu entry once: the least an update can do.
void BM_SetEachItemOnce(benchmark::State& state)
{
    OpenWindows(int(state.range(0)));
    const QList<QAction*> items = MainMenuBar().CommandItems() + WindowMenu()->actions();
    bool enabled = false;
    for (auto _ : state) {
        enabled = !enabled;
        for (QAction* item : items)
            item->setEnabled(enabled);
    }
}

// Windows only ever open, so each count runs both before the next count.
BENCHMARK(BM_SetEachItemOnce)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatePass)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetEachItemOnce)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatePass)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetEachItemOnce)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatePass)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--start-", 8) == 0)
        return RunChild(argv[1], argc, argv);
    gSelf = QString::fromLocal8Bit(argv[0]);
    BenchApp app(argc, argv);
    gSelf = QCoreApplication::applicationFilePath();
    app.OpenRun(QString());
    RunBenchmarksWithSummary(argc, argv, [](const RunTimesReporter& times) {
        const double ratio = times.Ratio("BM_StartApp", "BM_StartBare");
        if (ratio > 0)
            std::printf("\nStart to the first window, against the bare window (medians): %.2fx (goal at most 1.3x): %s\n",
                        ratio, ratio <= 1.3 ? "ok" : "TOO SLOW");
        std::printf("%s\n", MachineLoad().c_str());
    });
    return 0;
}
