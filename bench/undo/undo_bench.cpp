// Typing into one field (every keystroke merged into one step) and inserting questions, then
// undoing and redoing everything. Reported per action: the cost must not grow with the count.
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/actioneditfield.h"
#include "undo/actionwindow.h"
#include "undo/changequestionaction.h"
#include "undo/emphasisdelay.h"
#include "undo/newquestionaction.h"
#include "undo/undostate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A document window whose views cost nothing, so that only the undo state, the actions and the
// model are measured.
class BenchWindow : public ActionWindow
{
public:
    explicit BenchWindow(Quiz* quiz)
        : mQuiz(quiz)
    {
    }
    Quiz* GetQuiz() override { return mQuiz; }
    void SetDirtyFlag() override {}
    void SetDirtyFlag(bool) override {}
    void UpdateDataViews() override {}
    void UpdateQuestionList() override {}
    void NavigatorMoveToAbsolute(int index) override { mQuiz->MoveToQuestionAbsolute(index); }
    void NavigatorUpdateEnabledState() override {}
    Globals::AnswerType EditorPaneCurrentAnswerType() override { return Globals::AnswerType::Essay; }
    void NoteKeys() override {}
    void ReturnKeys(const StepKeys&) override {}
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return {}; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return {}; }
    bool HandlePageMargins() override { return false; }
    void Act_SetPageSetup(std::shared_ptr<QPrinter>, std::shared_ptr<PageSetup>) override {}

private:
    Quiz* mQuiz;
};

// An append-only field that hands out its text without copying it (the characters typed so far
// never change), so that the figure is the undo machinery's and not a text conversion's.
class BenchField : public ActionEditField
{
public:
    explicit BenchField(int capacity) { mBuffer.reserve(std::size_t(capacity)); }
    void Type(QChar c) { mBuffer.push_back(c); }
    QString GetText(bool, bool) override { return QString::fromRawData(mBuffer.data(), qsizetype(mBuffer.size())); }
    int GetPreviousSelStart() override { return int(mBuffer.size()) - 1; }
    int GetPreviousSelLength() override { return 0; }
    int SelStart() override { return int(mBuffer.size()); }
    int SelLength() override { return 0; }
    void SetSelStart(int) override {}
    void SetSelLength(int) override {}
    void TakeFocus() override {}

private:
    std::vector<QChar> mBuffer;
};

// Times of the three phases, summed over the iterations, in nanoseconds.
struct PhaseTimes
{
    qint64 mDo = 0;
    qint64 mUndo = 0;
    qint64 mRedo = 0;

    // Per action and phase, and per action over all three; setting up and tearing down the quiz
    // (its temporary folder) is left out.
    void Report(benchmark::State& state, int count) const
    {
        const double actions = double(count) * double(state.iterations());
        state.counters["do_ns"] = double(mDo) / actions;
        state.counters["undo_ns"] = double(mUndo) / actions;
        state.counters["redo_ns"] = double(mRedo) / actions;
        state.counters["all_ns"] = double(mDo + mUndo + mRedo) / actions;
    }
};

// Runs one document window through the three phases; doOne(window, quiz, undo, i) does action i.
template <typename DoOne>
void RunPhases(benchmark::State& state, int count, PhaseTimes& times, DoOne doOne)
{
    state.PauseTiming();
    Quiz quiz;
    BenchWindow window(&quiz);
    auto undo = std::make_unique<UndoState>(&window);
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        doOne(window, quiz, *undo, i);
    times.mDo += timer.nsecsElapsed();
    timer.restart();
    while (!undo->UndoListEmpty())
        undo->UndoIt();
    times.mUndo += timer.nsecsElapsed();
    timer.restart();
    while (!undo->RedoListEmpty())
        undo->RedoIt();
    times.mRedo += timer.nsecsElapsed();
    benchmark::DoNotOptimize(quiz.GetQuestionCount());
    state.PauseTiming();
    undo->PrepareForDestruction();
    undo.reset();
    quiz.PrepareForDestruction();
    state.ResumeTiming();
}

void BM_TypingOneFieldThenUndoRedo(benchmark::State& state)
{
    const int count = int(state.range(0));
    EmphasisDelay::SetWaiter([](int) {});
    PhaseTimes times;
    for (auto _ : state) {
        BenchField field(count);
        QuestionPtr question;
        RunPhases(state, count, times, [&](BenchWindow& window, Quiz& quiz, UndoState& undo, int i) {
            if (!question)
                question = quiz.AddQuestion(nullptr, Globals::AnswerType::Essay);
            field.Type(QChar(u'a' + i % 26));
            undo.DoAction(std::make_unique<ChangeQuestionAction>(&window, question, &field));
        });
        benchmark::DoNotOptimize(question->GetHTMLText().size());
    }
    times.Report(state, count);
}

void BM_InsertQuestionsThenUndoRedoAll(benchmark::State& state)
{
    const int count = int(state.range(0));
    EmphasisDelay::SetWaiter([](int) {});
    PhaseTimes times;
    for (auto _ : state) {
        RunPhases(state, count, times, [](BenchWindow& window, Quiz& quiz, UndoState& undo, int) {
            undo.DoAction(std::make_unique<NewQuestionAction>(&window, quiz.GetCurrentIndex() + 1, true,
                Globals::AnswerType::None));
        });
    }
    times.Report(state, count);
}

} // namespace

BENCHMARK(BM_TypingOneFieldThenUndoRedo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertQuestionsThenUndoRedoAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
