// The Blackboard export and import of synthetic quizzes against saving and opening the same quiz
// as a document, and the delimited-text tokenizer against QString::split at line ends and commas.
#include "interchange/csvimporter.h"
#include "interchange/exportengine.h"
#include "interchange/importengine.h"
#include "interchange/importwindow.h"

#include "markup/ubermemoryblock.h"
#include "model/quiz.h"

#include <QGuiApplication>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

using Clock = std::chrono::steady_clock;

// The least an import needs: a quiz to fill. The calls to refresh views, mark changes and discard
// do nothing, so the measured time holds no interface work.
class BenchWindow final : public ImportWindow
{
public:
    BenchWindow() : mQuiz(std::make_unique<Quiz>()) {}
    // The destructor body runs before the members are destroyed, so the quiz is still whole here;
    // mQuiz frees it afterwards.
    ~BenchWindow() override { mQuiz->PrepareForDestruction(); }
    Quiz& GetQuiz() override { return *mQuiz; }
    void UpdateDataViews() override {}
    void SetDirtyFlag() override {}
    void Discard() override {}

    std::unique_ptr<Quiz> mQuiz;
};

// The fastest of a few runs, in seconds; prepare runs before each, untimed.
double Best(const std::function<void()>& prepare, const std::function<void()>& work, int rounds = 3)
{
    // Starts far above any real run, so the first round always replaces it. Rounds of 12, 9 and 10
    // ms give 9 ms: the minimum drops the rounds that other work on the machine slowed down.
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Adds count questions, taking the four kinds in turn, so 1,000 questions hold 250 of each.
// Question 6 has 6 % 4 = 2 and becomes a short answer with the text "Answer 6". True-false and
// essay questions keep the answer that AddQuestion gave them.
void FillQuiz(Quiz& quiz, int count)
{
    static const AnswerType kinds[] = {AnswerType::Multiple, AnswerType::TrueFalse, AnswerType::Short,
                                       AnswerType::Essay};
    for (int n = 0; n < count; ++n) {
        const AnswerType kind = kinds[n % 4];
        const QuestionPtr q = quiz.AddQuestion(nullptr, kind);
        // Nested tags, accented letters, an entity and a line break give the converters more to do
        // than plain text would.
        q->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\">Question <b>number "_s + QString::number(n)
                       + u"</b> with accents é, ü &amp; a tab</font><br />and a second line."_s);
        if (kind == AnswerType::Multiple) {
            auto data = std::make_shared<MultipleChoiceData>(qint32(4));
            for (qint32 i = 0; i < 4; ++i) {
                data->SetAnswerChoiceText(i, Globals::MCOptionComponent::Text, u"Option "_s + QString::number(i));
                data->SetAnswerChoiceText(i, Globals::MCOptionComponent::Explanation, u"Because of "_s + QString::number(i));
            }
            q->mAnswer->SetMultipleChoiceData(data);
        } else if (kind == AnswerType::Short) {
            q->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
            q->mAnswer->GetShortAnswerData()->mText = u"Answer "_s + QString::number(n);
        }
    }
}

// Emptied by main: a quiz goes before the application object and the model's statics.
std::map<int, std::unique_ptr<Quiz>>& SharedQuizzes()
{
    static std::map<int, std::unique_ptr<Quiz>> quizzes;
    return quizzes;
}

// Looking up a new count inserts a null pointer, which is then filled; later calls find the same
// quiz. Export and import at one size therefore work on the same questions, and a benchmark that
// changed them would change the input of those after it.
Quiz& SharedQuiz(int count)
{
    auto& quiz = SharedQuizzes()[count];
    if (!quiz) {
        quiz = std::make_unique<Quiz>();
        FillQuiz(*quiz, count);
    }
    return *quiz;
}

// Into memory kept ready, as a file system would take it: a growing QByteArray behind
// QTextStream is resized to the exact size at every flush.
QByteArray Export(const Quiz& quiz)
{
    QByteArray bytes;
    // About 400 bytes a question, so 400,000 for 1,000 questions. It is only a starting capacity:
    // a longer export still grows the array.
    bytes.reserve(qsizetype(quiz.GetQuestionCount()) * 400);
    QTextStream stream(&bytes);
    IXPort::HandleExportCore(quiz, stream, IXPort::IXPortType::Blackboard);
    // The stream holds text in its own buffer, so without this flush the end of the export could
    // be missing from the returned bytes.
    stream.flush();
    return bytes;
}

// Wraps what HandleSave writes in the outer element, giving the text that BM_BlackboardImport
// hands to HandleOpen.
QString Document(Quiz& quiz)
{
    UberMemoryBlock block(TextEncoding::UTF8);
    quiz.HandleSave(block);
    return u"<VeltraneDoc version=\"2.5.14\">\n"_s + block.ToString() + u"</VeltraneDoc>\n"_s;
}

// The results are the counters, taken from Best. The time in the library's own table covers all
// rounds of both sides together. A ratio above 1 means that the export is slower than the save.
void BM_BlackboardExport(benchmark::State& state)
{
    Quiz& quiz = SharedQuiz(int(state.range(0)));
    double exportSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        exportSeconds = Best([] {}, [&] { benchmark::DoNotOptimize(Export(quiz)); });
        saveSeconds = Best([] {}, [&] {
            UberMemoryBlock block(TextEncoding::UTF8);
            quiz.HandleSave(block);
            // Asking for the size keeps the result in use without building a string from the
            // block, which would add to the save time.
            benchmark::DoNotOptimize(block.Size());
        });
    }
    state.counters["export_ms"] = exportSeconds * 1e3;
    state.counters["save_ms"] = saveSeconds * 1e3;
    state.counters["export_to_save"] = exportSeconds / saveSeconds;
}

void BM_BlackboardImport(benchmark::State& state)
{
    Quiz& source = SharedQuiz(int(state.range(0)));
    const QString text = QString::fromUtf8(Export(source));
    const QString document = Document(source);
    double importSeconds = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        std::unique_ptr<BenchWindow> window;
        // A new window for each round gives every import an empty quiz. Assigning it also destroys
        // the window of the round before, which falls in the untimed part.
        importSeconds = Best([&] { window = std::make_unique<BenchWindow>(); },
                             [&] { IXPort::HandleImport(window.get(), text, IXPort::IXPortType::Blackboard); });
        // Frees the last imported quiz before the opening side is timed.
        window.reset();
        std::unique_ptr<Quiz> opened;
        openSeconds = Best(
            [&] {
                // Null in the first round. Later it holds the quiz of the round before, which is
                // prepared here because the assignment below destroys it.
                if (opened)
                    opened->PrepareForDestruction();
                opened = std::make_unique<Quiz>();
            },
            [&] { opened->HandleOpen(QString(), document); });
        // No further round follows to prepare the last opened quiz, so it is done here before the
        // pointer goes out of scope.
        opened->PrepareForDestruction();
    }
    state.counters["import_ms"] = importSeconds * 1e3;
    state.counters["open_ms"] = openSeconds * 1e3;
    state.counters["import_to_open"] = importSeconds / openSeconds;
}

// About megabytes of comma-separated pairs, a third of the cells quoted with a comma inside.
QString DelimitedText(int megabytes)
{
    QString text;
    const qsizetype target = qsizetype(megabytes) * 1000 * 1000;
    // The loop stops at the first row that reaches the target, so the text runs over by less than
    // one row, and the extra 100 characters take that in without a reallocation.
    text.reserve(target + 100);
    for (int n = 0; text.size() < target; ++n) {
        // Row 3 reads "Question 3, quoted",Answer 3 with the quotes in the text, and row 4 reads
        // Question 4,Answer 4.
        if (n % 3 == 0)
            text += u"\"Question "_s + QString::number(n) + u", quoted\",Answer "_s + QString::number(n) + u"\n"_s;
        else
            text += u"Question "_s + QString::number(n) + u",Answer "_s + QString::number(n) + u"\n"_s;
    }
    return text;
}

void BM_Tokenizer(benchmark::State& state)
{
    const QString text = DelimitedText(int(state.range(0)));
    double tokenizerSeconds = 0;
    double splitSeconds = 0;
    for (auto _ : state) {
        tokenizerSeconds = Best([] {}, [&] { benchmark::DoNotOptimize(CSVImporter::ImportText(text, u","_s).MaxRow()); });
        splitSeconds = Best([] {}, [&] {
            qsizetype cells = 0;
            // The plain split knows nothing of quotes. Row 0 counts as three cells and rows 1 and
            // 2 as two each, and the empty piece after the last line end adds one more. It is a
            // measure of speed, not of the same result.
            for (const QString& line : text.split(u'\n'))
                cells += line.split(u',').size();
            benchmark::DoNotOptimize(cells);
        });
    }
    state.counters["tokenizer_ms"] = tokenizerSeconds * 1e3;
    state.counters["split_ms"] = splitSeconds * 1e3;
    state.counters["tokenizer_to_split"] = tokenizerSeconds / splitSeconds;
}

// Best already repeats the work, so one iteration is enough; with more, the counters would show
// only the last one.
BENCHMARK(BM_BlackboardExport)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BlackboardImport)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Tokenizer)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which chooses its platform plugin when it is
    // constructed. It replaces any value already set, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SharedQuizzes().clear();
    benchmark::Shutdown();
    return 0;
}
