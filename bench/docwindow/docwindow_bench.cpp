// The question list's refresh (QuestionList::UpdateUI) with 1,000 and 10,000 questions, against
// filling a bare QTreeWidget of the same size with the same row texts. The label of each
// UpdateUI run gives its ratio to the bare fill of the same count; the end prints both ratios
// and the growth from 1,000 to 10,000 questions beside the bare fill's.
// Apart: opening a document of one question of 1, 5 and 17 MB into a window, its text in lines
// of about 200 characters or in one paragraph; and a keystroke at the end of such a question of
// 1 and 5 MB in lines (the field, its undo step, the question list and the spelling marks),
// against a keystroke in a bare QTextEdit holding the same document followed by its toHtml().
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "docwindow/mainwindow.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/questionlist.h"
#include "markup/xmltoolbox.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

QString QuestionHTML(int i)
{
    return QStringLiteral("<font face=\"Verdana\" size=\"3\">Which of these is <b>number %1</b> of the list?</font>").arg(i);
}

// One window per count, its quiz filled once.
MainWindow* WindowWith(int count)
{
    static std::map<int, MainWindow*> windows;
    MainWindow*& window = windows[count];
    if (!window) {
        window = dynamic_cast<MainWindow*>(App().HandleNew());
        Quiz& quiz = *window->GetQuiz();
        for (int i = 0; i < count; ++i)
            quiz.AddQuestion(nullptr, Globals::AnswerType::Multiple)->SetHTMLText(QuestionHTML(i));
        quiz.MoveToQuestionAbsolute(count / 2);
    }
    return window;
}

std::map<int, double> gBareSeconds;
std::map<int, double> gUpdateSeconds;

void BM_BareTreeWidgetFill(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowWith(count);
    QStringList texts;
    Quiz& quiz = *window->GetQuiz();
    for (int i = 0; i < count; ++i)
        texts.append(QTextDocumentFragment::fromHtml(quiz.GetQuestionNumberText(i) + QuestionHTML(i)).toPlainText());
    QTreeWidget tree(window->ContentArea());
    tree.setGeometry(window->QList()->geometry());
    tree.show();
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        tree.clear();
        QList<QTreeWidgetItem*> items;
        for (const QString& text : texts)
            items.append(new QTreeWidgetItem(QStringList{text}));
        tree.addTopLevelItems(items);
        tree.setCurrentItem(tree.topLevelItem(count / 2));
        seconds += timer.nsecsElapsed() / 1e9;
    }
    gBareSeconds[count] = seconds / double(state.iterations());
}

void BM_QuestionListUpdateUI(benchmark::State& state)
{
    const int count = int(state.range(0));
    MainWindow* window = WindowWith(count);
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : state) {
        timer.start();
        window->QList()->UpdateUI();
        seconds += timer.nsecsElapsed() / 1e9;
    }
    const double perRun = seconds / double(state.iterations());
    gUpdateSeconds[count] = perRun;
    if (gBareSeconds.count(count))
        state.SetLabel("ratio to bare fill " + std::to_string(perRun / gBareSeconds[count]));
}

// The document body of one essay question of about that many megabytes.
QString LongQuestionDocument(int megabytes, bool paragraphs)
{
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog again and again ");
    QString text = QStringLiteral("<font face='Helvetica' size='12' color='#000000'>");
    for (int i = 0; text.size() < qsizetype(megabytes) * 1024 * 1024; ++i) {
        text += words;
        if (paragraphs && i % 3 == 2)
            text += QStringLiteral("<br />");
    }
    text += QStringLiteral("</font>");
    return QStringLiteral("<QuizName>Long</QuizName>\n<QAPair>\n<Question>") + XMLToolbox::XMLEncode(text)
        + QStringLiteral("</Question>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n");
}

void BM_OpenLongQuestion(benchmark::State& state)
{
    const QString document = LongQuestionDocument(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
        if (!window || !window->HandleOpen(document, QString()))
            state.SkipWithError("open failed");
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB, " + (state.range(1) ? "lines" : "one paragraph"));
}

// The median of single keystrokes, each with the events it leaves.
template <class Type>
double MedianKeystrokeMs(int keystrokes, Type type)
{
    std::vector<double> times;
    for (int i = 0; i < keystrokes; ++i) {
        QElapsedTimer timer;
        timer.start();
        type();
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

void PrintLongTextKeystrokes()
{
    std::printf("\nMedian keystroke at the end of one long question (ms)   window     bare   ratio\n");
    for (const int megabytes : {1, 5}) {
        auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
        if (!window || !window->HandleOpen(LongQuestionDocument(megabytes, true), QString()))
            return;
        UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        const double ours = MedianKeystrokeMs(9, [field] { QTest::keyClick(field, Qt::Key_X); });
        QTextEdit bare;
        bare.setUndoRedoEnabled(false);
        bare.setDocument(field->document()->clone(&bare));
        bare.resize(field->size());
        bare.show();
        bare.moveCursor(QTextCursor::End);
        const double base = MedianKeystrokeMs(9, [&bare] {
            QTest::keyClick(&bare, Qt::Key_X);
            benchmark::DoNotOptimize(bare.toHtml());
        });
        std::printf("%d MB in lines                                      %9.1f %8.1f %7.2f\n", megabytes, ours, base,
                    ours / base);
        // The typing is no change to keep: the window closes without its question.
        window->GetUndoState()->SetLastSaveUndoStackPosition();
        window->ClearDirtyFlag();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BENCHMARK(BM_OpenLongQuestion)
    ->ArgsProduct({{1, 5, 17}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BareTreeWidgetFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestionListUpdateUI)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintLongTextKeystrokes();
    for (const int count : {1000, 10000}) {
        if (gBareSeconds.count(count) && gUpdateSeconds.count(count)) {
            const double ratio = gUpdateSeconds[count] / gBareSeconds[count];
            std::printf("UpdateUI, %d questions, against the bare fill: ratio %.2f (limit 3x): %s\n", count, ratio,
                        ratio <= 3 ? "ok" : "TOO SLOW");
        }
    }
    if (gUpdateSeconds.count(1000) && gUpdateSeconds.count(10000) && gBareSeconds.count(1000) && gBareSeconds.count(10000))
        std::printf("UpdateUI growth 1,000 -> 10,000 questions: %.2fx the time (the bare fill: %.2fx)\n",
                    gUpdateSeconds[10000] / gUpdateSeconds[1000], gBareSeconds[10000] / gBareSeconds[1000]);
    benchmark::Shutdown();
    return 0;
}
