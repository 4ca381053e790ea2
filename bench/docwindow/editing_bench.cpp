// What a teacher feels while editing one question in a document window, each against a bare
// QTextEdit doing the same work in the same run:
// - pasting 1 MB of text (210,000 words of 10 distinct ones) into the question's field, against
//   QTextEdit::paste() of the same text;
// - the first Undo after that paste (it shows the pasted text again, pauses as every Undo does,
//   then restores the question), against the same bare paste;
// - a keystroke in a question of 1 KB in a window of 100 questions, against a keystroke in a
//   bare QTextEdit holding the same document followed by its toHtml().
// Every measure includes one pass of the events it leaves. The spelling marks of a paste come
// in afterwards; rounds wait for them unmeasured. The summary prints each ratio of medians.
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "bench/support/roundspread.h"
#include "bench/support/runtimesreporter.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString PastedText()
{
    const QString words = u"The teacher asks which planet is teh nearest to our sun "_s;
    QString text;
    for (int line = 0; text.size() < 1024 * 1024; ++line)
        text += words + words + words + words + u'\n';
    return text;
}

// A question of about 1 KB of plain words.
QString KilobyteQuestion()
{
    QString text;
    while (text.size() < 1024)
        text += u"Which planet is nearest to the sun, and how long is its year? "_s;
    return text;
}

// Runs work and one pass of the events it leaves; its seconds.
double Timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A shown document window of essay questions whose current one holds text, its field focused
// with the caret at the end.
struct EssayWindow
{
    EssayWindow(const QString& text, int questions)
    {
        window = dynamic_cast<MainWindow*>(App().HandleNew());
        Quiz& quiz = *window->GetQuiz();
        for (int i = 0; i < questions; ++i)
            quiz.AddQuestion(nullptr, Globals::AnswerType::Essay)->SetHTMLText(u"Question %1"_s.arg(i));
        quiz.GetQuestionAtIndex(questions / 2)->SetHTMLText(text);
        quiz.MoveToQuestionAbsolute(questions / 2);
        window->UpdateDataViews();
        field = window->EditorPane()->GetFieldWithMinorIndex(0);
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
    }
    ~EssayWindow()
    {
        // The edits are no change to keep: the window closes without asking.
        window->GetUndoState()->SetLastSaveUndoStackPosition();
        window->ClearDirtyFlag();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainWindow* window = nullptr;
    UberEditField* field = nullptr;
};

// A bare text area beside the window's field, of its size, with Qt's undo off as in the field.
struct BareEdit
{
    explicit BareEdit(const EssayWindow& model)
    {
        edit.setUndoRedoEnabled(false);
        edit.setDocument(model.field->document()->clone(&edit));
        edit.resize(model.field->size());
        edit.show();
        edit.setFocus();
        edit.moveCursor(QTextCursor::End);
    }

    QTextEdit edit;
};

// Waits until the spelling marks of the last change have come in. A long text is marked from
// its start, so the last line holding the misspelt word of the pasted text is marked last.
void SettleMarks(UberEditField* field)
{
    const auto lastLineMarked = [field] {
        for (QTextBlock block = field->document()->lastBlock(); block.isValid(); block = block.previous()) {
            if (block.text().contains(u" teh "_s))
                return !block.layout()->formats().isEmpty();
        }
        return true;
    };
    if (!QTest::qWaitFor(lastLineMarked, 60000))
        std::fprintf(stderr, "The spelling marks did not come in within a minute; the figures are not fair.\n");
}

void BM_BarePaste(benchmark::State& state)
{
    QApplication::clipboard()->setText(PastedText());
    EssayWindow model(u"Name a planet"_s, 1);
    BareEdit bare(model);
    for (auto _ : state) {
        state.SetIterationTime(Timed([&bare] { bare.edit.paste(); }));
        bare.edit.setPlainText(u"Name a planet"_s);
        bare.edit.moveCursor(QTextCursor::End);
    }
}

// round(window) is one paste and its Undo; it answers the seconds of the part measured.
void RunPasteAndUndo(benchmark::State& state, const std::function<double(EssayWindow&)>& round)
{
    QApplication::clipboard()->setText(PastedText());
    EssayWindow at(u"Name a planet"_s, 1);
    for (auto _ : state) {
        state.SetIterationTime(round(at));
        SettleMarks(at.field);
        at.field->moveCursor(QTextCursor::End);
    }
}

void BM_FieldPaste(benchmark::State& state)
{
    RunPasteAndUndo(state, [](EssayWindow& at) {
        const double seconds = Timed([&at] { at.field->_EditPaste_Action(); });
        SettleMarks(at.field);
        at.window->_EditUndo_Action();
        return seconds;
    });
}

void BM_FieldUndoAfterPaste(benchmark::State& state)
{
    RunPasteAndUndo(state, [](EssayWindow& at) {
        at.field->_EditPaste_Action();
        SettleMarks(at.field);
        return Timed([&at] { at.window->_EditUndo_Action(); });
    });
}

void BM_BareKeystroke(benchmark::State& state)
{
    EssayWindow model(KilobyteQuestion(), 100);
    BareEdit bare(model);
    for (auto _ : state) {
        state.SetIterationTime(Timed([&bare] {
            QTest::keyClick(&bare.edit, Qt::Key_X);
            benchmark::DoNotOptimize(bare.edit.toHtml());
        }));
    }
}

void BM_FieldKeystroke(benchmark::State& state)
{
    EssayWindow at(KilobyteQuestion(), 100);
    for (auto _ : state)
        state.SetIterationTime(Timed([&at] { QTest::keyClick(at.field, Qt::Key_X); }));
}

void Rounds(benchmark::internal::Benchmark* benchmark, int iterations, int rounds)
{
    InRounds(benchmark, rounds)->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BarePaste)->Apply([](auto* b) { Rounds(b, 1, 7); });
BENCHMARK(BM_FieldPaste)->Apply([](auto* b) { Rounds(b, 1, 7); });
BENCHMARK(BM_FieldUndoAfterPaste)->Apply([](auto* b) { Rounds(b, 1, 7); });
BENCHMARK(BM_BareKeystroke)->Apply([](auto* b) { Rounds(b, 200, 5); });
BENCHMARK(BM_FieldKeystroke)->Apply([](auto* b) { Rounds(b, 200, 5); });

void PrintRatio(const RunTimesReporter& times, const char* what, const char* name, const char* base, double goal)
{
    const double ratio = times.Ratio(name, base);
    if (ratio > 0)
        std::printf("%-44s %6.2fx (goal at most %.1fx): %s\n", what, ratio, goal, ratio <= goal ? "ok" : "TOO SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    RunBenchmarksWithSummary(argc, argv, [](const RunTimesReporter& times) {
        std::printf("\nMedians against the bare QTextEdit\n");
        PrintRatio(times, "Paste 1 MB, against the bare paste", "BM_FieldPaste", "BM_BarePaste", 1.5);
        PrintRatio(times, "First Undo after it, against the bare paste", "BM_FieldUndoAfterPaste", "BM_BarePaste", 2);
        PrintRatio(times, "Keystroke in 1 KB, against the bare one", "BM_FieldKeystroke", "BM_BareKeystroke", 1.5);
        std::printf("%s\n", MachineLoad().c_str());
    });
    return 0;
}
