// The first show of a new Fonts window (made, filled with the system's fonts, each name in its
// own face, shown and painted) against a new QFontComboBox of the same families opening its
// pop-up (shown and painted). Every run makes and destroys its widget.
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "fonts/fontwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractItemView>
#include <QFontComboBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void ShowFontWindow()
{
    auto* window = new FontWindow;
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    window->repaint();
    QCoreApplication::processEvents();
    delete window;
}

void OpenComboPopup()
{
    auto* combo = new QFontComboBox;
    combo->show();
    (void)QTest::qWaitForWindowExposed(combo);
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    (void)QTest::qWaitForWindowExposed(popup);
    popup->repaint();
    QCoreApplication::processEvents();
    combo->hidePopup();
    delete combo;
}

void BM_FontWindowFirstShow(benchmark::State& state)
{
    for (auto _ : state)
        ShowFontWindow();
}

void BM_FontComboPopup(benchmark::State& state)
{
    for (auto _ : state)
        OpenComboPopup();
}

BENCHMARK(BM_FontWindowFirstShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontComboPopup)->Unit(benchmark::kMillisecond);

double MedianMilliseconds(void (*run)(), int times)
{
    std::vector<double> samples;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(samples.begin(), samples.begin() + long(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both sides once more, warm, then the medians.
    const double window = MedianMilliseconds(ShowFontWindow, 21);
    const double combo = MedianMilliseconds(OpenComboPopup, 21);
    std::printf("\nMedian first show (ms)  Fonts window %.2f  QFontComboBox pop-up %.2f  ratio %.2f\n", window,
                combo, window / combo);
    return 0;
}
