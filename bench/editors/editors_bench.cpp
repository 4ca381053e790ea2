// The window's refresh (MainWindow::UpdateDataViews) of a multiple-choice question with 4, 100
// and 1,000 choices, against filling a bare QTreeWidget and QTextEdit with the same texts. The
// label of each refresh gives its ratio to the bare fill of the same count, and for 1,000
// choices also its ratio to the refresh of 100.
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "controls/questiontexteditfield.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"

#include <QElapsedTimer>
#include <QTextEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Both sides get this same HTML, the window through its question and the bare QTextEdit directly,
// so their times compare like with like.
const QString kQuestionHTML =
    QStringLiteral("<font face=\"Verdana\" size=\"3\">Which of these choices is <b>the right one</b>?</font>");

QString ChoiceText(int i)
{
    return QStringLiteral("Choice number %1 of the list").arg(i);
}

QString Explanation(int i)
{
    return QStringLiteral("Why %1").arg(i);
}

// One shown window per count, holding one multiple-choice question.
MainWindow* WindowWith(int count)
{
    static std::map<int, MainWindow*> windows;
    // The reference is to the map's own slot, null on first use, so the assignment below is kept
    // and both benchmarks share one window per count.
    MainWindow*& window = windows[count];
    if (!window) {
        window = dynamic_cast<MainWindow*>(App().HandleNew());
        Quiz& quiz = *window->GetQuiz();
        std::shared_ptr<Question> question = quiz.AddQuestion(nullptr, Globals::AnswerType::Multiple);
        question->SetHTMLText(kQuestionHTML);
        auto data = std::make_shared<MultipleChoiceData>(0);
        for (int i = 0; i < count; ++i)
            data->AddChoice(-1, std::make_shared<MCOption>(i, ChoiceText(i), false, Explanation(i)));
        data->Set1Answer(0);
        question->mAnswer->SetMultipleChoiceData(data);
        quiz.MoveToQuestionAbsolute(0);
        // This first refresh happens outside any timed section, so BM_UpdateDataViews times a
        // window that has already shown its question.
        window->UpdateDataViews();
    }
    return window;
}

// Mean seconds per iteration, keyed by choice count. The bare fill writes its map first, and the
// refresh reads it for its label.
std::map<int, double> gBareSeconds;
std::map<int, double> gRefreshSeconds;

void BM_BareTreeAndTextFill(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowWith(count);
    auto* page = dynamic_cast<EditorPaneControl*>(window->EditorPane())->MultipleChoiceEditorPane();
    // The bare widgets are children of the same page and take the real ones' geometry, so text
    // wraps at a comparable width. Being locals, they are destroyed before the page and detach
    // from it.
    QTextEdit text(page);
    text.setGeometry(page->QuestionTextEdit()->geometry());
    QTreeWidget tree(page);
    tree.setColumnCount(2);
    tree.setGeometry(page->MCList()->geometry());
    text.show();
    tree.show();
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        text.setHtml(kQuestionHTML);
        // Clearing deletes the previous iteration's items, so from the second iteration on the
        // time includes their destruction.
        tree.clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(count);
        for (int i = 0; i < count; ++i)
            items.append(new QTreeWidgetItem(QStringList{QString(), ChoiceText(i), Explanation(i)}));
        // The tree takes ownership of the items here; the list only holds pointers.
        tree.addTopLevelItems(items);
        seconds += timer.nsecsElapsed() / 1e9;
    }
    // The library may call this function several times while it settles the iteration count; each
    // call overwrites the entry, so the last one stands.
    gBareSeconds[count] = seconds / double(state.iterations());
}

void BM_UpdateDataViews(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowWith(count);
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        window->UpdateDataViews();
        seconds += timer.nsecsElapsed() / 1e9;
    }
    const double perRun = seconds / double(state.iterations());
    gRefreshSeconds[count] = perRun;
    std::string label;
    // A filtered run may have no bare time for this count. With 2 ms bare and 5 ms refresh the
    // ratio is 2.5.
    if (gBareSeconds.count(count))
        label = "ratio to bare fill " + std::to_string(perRun / gBareSeconds[count]) + " (limit 3)";
    // Ten times the choices may take up to 12 times as long, which leaves some room above linear
    // growth.
    if (count == 1000 && gRefreshSeconds.count(100))
        label += "; 1000/100 " + std::to_string(perRun / gRefreshSeconds[100]) + " (limit 12)";
    state.SetLabel(label);
}

// Registration order matters: the bare fills run before the refreshes, and 100 before 1,000, so
// each label finds the times it divides by.
BENCHMARK(BM_BareTreeAndTextFill)->Arg(4)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateDataViews)->Arg(4)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    // This comes before the benchmarks run, as they create their windows through App() on first
    // use.
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
