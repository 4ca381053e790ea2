// Opening and saving synthetic quizzes of mixed kinds, against one QXmlStreamReader token pass
// over the same bytes.
#include "model/modelrandom.h"
#include "model/quiz.h"

#include "markup/ubermemoryblock.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

using Clock = std::chrono::steady_clock;

QString StyledText(int n)
{
    return u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">Question <b>number "_s + QString::number(n)
        + u"</b> with <i>styled</i> text &amp; accents: é, ü, 日本</font><br />"
          "<font face=\"Times\" size=\"14\" color=\"#FF0000\">A second line that makes the text longer.</font>"_s;
}

void FillQuiz(Quiz& quiz, int count)
{
    for (int n = 0; n < count; ++n) {
        const QuestionPtr q = quiz.AddQuestion(nullptr, AnswerType(1 + n % 7));
        switch (q->mAnswer->mType) {
        case AnswerType::FillIn:
        case AnswerType::Cloze:
            q->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">The <u>cat</u> sat on the "
                           "<u>mat</u> near <u>Zürich</u> in question "_s + QString::number(n) + u".</font>"_s);
            break;
        case AnswerType::Short:
            q->SetHTMLText(StyledText(n));
            q->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
            q->mAnswer->GetShortAnswerData()->mText = u"Answer "_s + QString::number(n);
            break;
        case AnswerType::Multiple: {
            q->SetHTMLText(StyledText(n));
            auto data = std::make_shared<MultipleChoiceData>(qint32(4));
            for (qint32 i = 0; i < 4; ++i)
                data->SetAnswerChoiceText(i, Globals::MCOptionComponent::Explanation,
                                          u"Because \"option\" "_s + QString::number(i) + u" is so & so"_s);
            q->mAnswer->SetMultipleChoiceData(data);
            break;
        }
        default:
            q->SetHTMLText(StyledText(n));
            break;
        }
    }
}

QString Body(int count)
{
    static std::map<int, QString> bodies;
    auto& body = bodies[count];
    if (body.isEmpty()) {
        ModelRandom::Seed(1);
        Quiz quiz;
        FillQuiz(quiz, count);
        UberMemoryBlock block(TextEncoding::UTF8);
        quiz.HandleSave(block);
        body = u"<VeltraneDoc version=\"2.5.14\">\n"_s + block.ToString() + u"</VeltraneDoc>\n"_s;
    }
    return body;
}

double XmlPassSeconds(const QString& text)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        QXmlStreamReader reader(text);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void BM_OpenQuiz(benchmark::State& state)
{
    const QString text = Body(int(state.range(0)));
    const double megabytes = double(text.toUtf8().size()) / 1e6;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto quiz = std::make_unique<Quiz>();
        state.ResumeTiming();
        const auto start = Clock::now();
        quiz->HandleOpen(QString(), text);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(quiz->GetQuestionCount());
        state.PauseTiming();
        quiz.reset();
        state.ResumeTiming();
    }
    const double mean = total / double(state.iterations());
    const double xmlPass = XmlPassSeconds(text);
    state.counters["MB"] = megabytes;
    state.counters["MB_per_s"] = megabytes / mean;
    state.counters["open_ms"] = mean * 1e3;
    state.counters["xml_pass_ms"] = xmlPass * 1e3;
    state.counters["open_to_xml_pass"] = mean / xmlPass;
}

void BM_SaveQuiz(benchmark::State& state)
{
    Quiz quiz;
    quiz.HandleOpen(QString(), Body(int(state.range(0))));
    double megabytes = 0;
    double total = 0;
    for (auto _ : state) {
        UberMemoryBlock block(TextEncoding::UTF8);
        const auto start = Clock::now();
        quiz.HandleSave(block);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        megabytes = double(block.Size()) / 1e6;
    }
    const double mean = total / double(state.iterations());
    state.counters["MB"] = megabytes;
    state.counters["MB_per_s"] = megabytes / mean;
    state.counters["save_ms"] = mean * 1e3;
}

// The first save of a quiz just filled, which has kept nothing from an earlier save: with what
// it derives from the texts read ahead on worker threads first (second argument 1), or read as
// the save goes (0). Printing is asked for too, as a web quiz's save asks.
void BM_FirstSaveTexts(benchmark::State& state)
{
    const bool prepare = state.range(1) != 0;
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto quiz = std::make_unique<Quiz>();
        FillQuiz(*quiz, int(state.range(0)));
        UberMemoryBlock block(TextEncoding::UTF8);
        state.ResumeTiming();
        if (prepare)
            quiz->PrepareDerivedTexts(true);
        quiz->HandleSave(block);
        benchmark::DoNotOptimize(quiz->ToHTML(false).size());
        state.PauseTiming();
        megabytes = double(block.Size()) / 1e6;
        quiz.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = megabytes;
}

BENCHMARK(BM_FirstSaveTexts)
    ->ArgsProduct({{50, 200, 1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenQuiz)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveQuiz)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
