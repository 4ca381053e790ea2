// The picture view's repaint of a 6000 by 4000 picture in the media window's pane, while
// drag-scrolling at 100 % and fitted, against one drawImage of the pane-sized part.
#include "media/imageviewer.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

const QImage& BigPicture()
{
    // The lambda runs once, on the first call; later calls hand out the same picture without
    // drawing it again.
    static const QImage picture = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 6000, 4000);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        return image;
    }();
    return picture;
}

void ChooseZoom(ImageViewer& viewer, const QString& text)
{
    // The action is found by its shown text; a text that no action has triggers nothing, and no
    // error is reported.
    for (QAction* action : viewer.SizeButton()->menu()->actions())
        if (action->text() == text)
            action->trigger();
}

void BM_DrawImageOfThePanePart(benchmark::State& state)
{
    QImage target(410, 164, QImage::Format_RGB32);
    int offset = 0;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), BigPicture(), QRect(1000 + offset, 1000 + offset, 410, 164));
        // Offset runs from 0 to 99 and starts over, so successive draws take different parts; the
        // furthest one ends at 1099 + 410 = 1509 across and 1099 + 164 = 1263 down, well inside
        // the picture.
        offset = (offset + 1) % 100;
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DrawImageOfThePanePart);

void BM_RepaintWhileDragScrollingAt100Percent(benchmark::State& state)
{
    ImageViewer viewer;
    viewer.resize(426, 180);
    ChooseZoom(viewer, QStringLiteral("100%"));
    viewer.SetImage(BigPicture(), 0, 0);
    // Made after the resize and SetImage, so that it takes the pane's size as it then is.
    QImage target(viewer.Pane()->size(), QImage::Format_RGB32);
    int offset = 0;
    for (auto _ : state) {
        viewer.HScroller()->setValue(1000 + offset);
        viewer.VScroller()->setValue(1000 + offset);
        viewer.Pane()->render(&target);
        offset = (offset + 1) % 100;
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintWhileDragScrollingAt100Percent);

void BM_RepaintFitted(benchmark::State& state)
{
    ImageViewer viewer;
    viewer.resize(426, 180);
    viewer.SetImage(BigPicture(), 0, 0);
    QImage target(viewer.Pane()->size(), QImage::Format_RGB32);
    // One repaint before the timed loop keeps work done only on the first one out of the figures.
    viewer.Pane()->render(&target);
    for (auto _ : state) {
        viewer.Pane()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintFitted);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
