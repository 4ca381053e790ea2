/*
 * Measures a spelling engine's whole check of a quiz against a plain loop judging the same words,
 * and how the time grows with the number of questions and with the length of a single text. Words
 * that the engine itself accepts are drawn from a word list and dealt out into quizzes.
 * RunEngineBenchmarks opens the application, registers the benchmarks as lambdas over its own
 * locals, runs them and prints the summaries. Those lambdas share the words, the windows and the
 * timings, and the summaries leave out sizes that a filtered run did not measure.
 */
#include "bench/spellcheck/spellcheckbench.h"

#include "app/app.h"
#include "bench/support/answeringdialogs.h"
#include "bench/support/benchapp.h"
#include "docwindow/mainwindow.h"
#include "model/answer.h"
#include "model/question.h"
#include "model/quiz.h"
#include "spellcheck/spellingthread.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"
#include "spelling/wordwalk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

namespace SpellcheckBench {

namespace {

// Accepts 3 to 10 letters from a to z only, so capitals, accents, apostrophes and hyphens are all
// refused: "school" passes, "café" and "it's" do not.
bool IsPlainLowerWord(const QString& word)
{
    if (word.size() < 3 || word.size() > 10)
        return false;
    for (QChar c : word) {
        if (c < u'a' || c > u'z')
            return false;
    }
    return true;
}

// Hands out the words in turn, from the start again after the last.
class WordSource
{
public:
    explicit WordSource(const QStringList& words) : mWords(words) {}
    QString Take(int count)
    {
        QStringList taken;
        for (int i = 0; i < count; ++i) {
            taken.append(mWords.at(mNext));
            // Wraps to the first word after the last, which needs a list that is not empty. The
            // place is kept between calls, so neighbouring texts get different words until the
            // list is used up.
            mNext = (mNext + 1) % mWords.size();
        }
        return taken.join(u' ');
    }

private:
    // Only a reference: the list has to outlive the source.
    const QStringList& mWords;
    qsizetype mNext = 0;
};

} // namespace

// Returns up to count words that the engine accepts, in shuffled order: fewer when the list runs
// out first, and none when the file cannot be opened.
QStringList CorrectWords(const std::function<bool(const QString&)>& accepted, int count)
{
    QFile file(QStringLiteral(VELTRANE_WORD_LIST_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The fixed seed gives the same order, and so the same quiz texts, on each run with the same
    // word list and standard library.
    std::mt19937 random(20261215);
    std::shuffle(words.begin(), words.end(), random);
    QStringList chosen;
    for (const QString& word : std::as_const(words)) {
        if (chosen.size() == count)
            break;
        // The cheap test of the letters goes first, so that the engine is asked only about words
        // that could be chosen.
        if (IsPlainLowerWord(word) && accepted(word))
            chosen.append(word);
    }
    return chosen;
}

void FillQuiz(Quiz& quiz, int questionCount, const QStringList& words)
{
    using Globals::AnswerType;
    WordSource source(words);
    const AnswerType kinds[] = {AnswerType::Multiple, AnswerType::Short, AnswerType::Essay, AnswerType::TrueFalse};
    for (int i = 0; i < questionCount; ++i) {
        // The kinds take turns: questions 0, 4, 8 are multiple choice, 1, 5, 9 short answers, and
        // so on. A multiple choice question holds 10 + 2 * (5 + 5) = 30 words and a short answer
        // one 25 + 5 = 30, spread over several texts.
        const AnswerType kind = kinds[i % 4];
        const QuestionPtr question = quiz.AddQuestion(nullptr, kind);
        if (kind == AnswerType::Multiple) {
            question->SetHTMLText(source.Take(10));
            auto choices = std::make_shared<MultipleChoiceData>(2);
            for (int option = 0; option < 2; ++option) {
                choices->SetAnswerChoiceText(option, Globals::MCOptionComponent::Text, source.Take(5));
                choices->SetAnswerChoiceText(option, Globals::MCOptionComponent::Explanation, source.Take(5));
            }
            question->mAnswer->SetMultipleChoiceData(choices);
        } else if (kind == AnswerType::Short) {
            question->SetHTMLText(source.Take(25));
            auto expected = std::make_shared<ShortAnswerData>();
            expected->mText = source.Take(5);
            question->mAnswer->SetShortAnswerData(expected);
        } else {
            question->SetHTMLText(source.Take(kWordsPerQuestion));
        }
    }
}

MainWindow* NewWindowWithQuiz(int questionCount, const QStringList& words)
{
    // HandleNew's result may be of another type or null; the cast then gives null, which is
    // returned with no quiz filled.
    auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
    if (window)
        FillQuiz(*window->GetQuiz(), questionCount, words);
    return window;
}

// Makes a text of exactly length UTF-16 units from randomly picked words of the script. The seed
// is the same on each call, so with the same words a shorter text is the beginning of a longer
// one, and two lengths differ in length alone.
QString OneScriptText(Script script, int length, const QStringList& latinWords)
{
    static const QStringList japanese = {u"日本語"_s, u"の"_s, u"学校"_s, u"で"_s, u"先生"_s, u"は"_s, u"テスト"_s,
                                         u"を"_s, u"作ります"_s, u"問題"_s, u"答え"_s, u"生徒"_s, u"ひらがな"_s,
                                         u"カタカナ"_s, u"漢字"_s, u"。"_s};
    static const QStringList thai = {u"ภาษา"_s, u"ไทย"_s, u"โรงเรียน"_s, u"นักเรียน"_s, u"ครู"_s,
                                     u"หนังสือ"_s, u"เขียน"_s, u"อ่าน"_s, u"คำถาม"_s, u"คำตอบ"_s};
    const QStringList& words = script == Script::Japanese ? japanese : script == Script::Thai ? thai : latinWords;
    // Japanese and Thai words are run together without a joint, so that the word walk has to find
    // the boundaries itself.
    const QString joint = script == Script::Ascii ? u" "_s : script == Script::LatinNoBreak ? u"\u00A0"_s : QString();
    std::mt19937 random(20261218);
    QString text;
    while (text.size() < length)
        text += words.at(qsizetype(random() % std::uint32_t(words.size()))) + joint;
    text.truncate(length);
    return text;
}

// Collects the words of the window's texts with the walk's own word finder, in order and with
// repeats, so that the plain loop can be given them.
QStringList WordsOfTheWalk(MainWindow& window)
{
    QStringList words;
    for (TextItem item(window); !item.IsPointingEOF(); item.PointNext()) {
        const QString text = item.GetText();
        // Positions count from 1 and start anew for each text. GetNextWord moves the position on,
        // and an empty word means that the text is done.
        int position = 1;
        for (QString word = DictionaryCore::GetNextWord(text, position); !word.isEmpty();
             word = DictionaryCore::GetNextWord(text, position)) {
            // Words of a single character are left out of both the loop and the word count.
            if (word.size() > 1)
                words.append(word);
        }
    }
    return words;
}

namespace {

// Seconds per run of the whole check and of the plain loop, and the words judged, by question count.
struct Timings
{
    // A count has an entry only once its benchmark has run, which PrintSummary relies on to skip
    // the others.
    std::map<int, double> check;
    std::map<int, double> loop;
    std::map<int, qsizetype> words;
};

// Runs the check, which must end without waiting (a quiz without misspellings), and lets go of
// what it left for deletion. Seconds of the check alone.
double SecondsOfCheck(SpellingThread* check)
{
    QElapsedTimer timer;
    timer.start();
    check->Run();
    // Read before the deferred deletions below, so that their cost stays out of the result.
    const double seconds = timer.nsecsElapsed() / 1e9;
    // No event loop runs between iterations, so objects given to deleteLater would pile up from
    // check to check. The check may be among them and must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

void SetPerWord(benchmark::State& state, qsizetype words)
{
    // The rate is words times iterations over the total time, and inverting it gives the time per
    // word: 10 runs over 300,000 words in 6 s are 500,000 words a second, shown as 2 microseconds.
    state.counters["per_word"] = benchmark::Counter(double(words), benchmark::Counter::kIsIterationInvariantRate
                                                                       | benchmark::Counter::kInvert);
}

void PrintSummary(const char* engine, const Timings& timings)
{
    for (const auto& [count, check] : timings.check) {
        if (!timings.loop.count(count) || !timings.words.count(count))
            continue;
        const double words = double(timings.words.at(count));
        // Both times are for one run over the same quiz, so 0.9 s for the check and 0.5 s for the
        // loop give 1.80, within the target.
        const double ratio = check / timings.loop.at(count);
        std::printf("%s, %d questions (%.0f words): check %.3f us/word, plain loop %.3f us/word, ratio %.2f "
                    "(target 2x): %s\n",
                    engine, count, words, check / words * 1e6, timings.loop.at(count) / words * 1e6, ratio,
                    ratio <= 2 ? "ok" : "SLOWER THAN THE TARGET");
    }
    // Ten times the questions should take about ten times as long; the limit of 12 leaves room for
    // noise, while quadratic growth would come near 100.
    if (timings.check.count(1000) && timings.check.count(10000)) {
        const double growth = timings.check.at(10000) / timings.check.at(1000);
        std::printf("%s, 1,000 -> 10,000 questions: %.2fx the time (limit 12x): %s\n", engine, growth,
                    growth <= 12 ? "ok" : "TOO SLOW");
    }
}

} // namespace

int RunEngineBenchmarks(int argc, char** argv, const Engine& engine)
{
    BenchApp app(argc, argv);
    app.OpenRun(QStringLiteral(VELTRANE_RESOURCES_PATH));
    if (engine.prepare)
        engine.prepare();
    // The check of a quiz without misspellings ends with its message, answered at once.
    AnsweringDialogs dialogs(false);
    // Registered before any check runs, and taken back at the end, since dialogs is a local of
    // this function.
    SetDialogs(&dialogs);

    // Made on first use, so that a filtered run makes only what it measures.
    QStringList correctWords;
    std::map<int, MainWindow*> windows;
    const auto windowOf = [&](int count) {
        // The lookup inserts a null pointer for a new count, and the reference lets the window
        // made below be stored in its place. The loop and the check of one count thus share one
        // window.
        MainWindow*& window = windows[count];
        if (!window) {
            if (correctWords.isEmpty())
                correctWords = CorrectWords(engine.isCorrect, 5000);
            window = NewWindowWithQuiz(count, correctWords);
        }
        return window;
    };
    Timings timings;
    // Seconds of the checks' word walk over each script's text, and of the whole check of one
    // question of it, by length.
    const std::pair<Script, const char*> scripts[] = {{Script::Ascii, "ASCII"},
                                                       {Script::Japanese, "Japanese"},
                                                       {Script::Thai, "Thai"},
                                                       {Script::LatinNoBreak, "Latin joined by no-break spaces"}};
    // The same few Latin words at both lengths, so that the growth is the walk's and the check's,
    // not that of judging more distinct words.
    constexpr qsizetype kOneTextWords = 200;
    std::map<Script, std::map<int, double>> oneWalk;
    std::map<Script, std::map<int, double>> oneText;
    for (const auto& [script, name] : scripts) {
        for (const int length : {10000, 40000}) {
            // Script and length are captured by value because the loop variables are gone by the
            // time the benchmark runs. The other locals are captured by reference, so the
            // benchmarks have to run before this function returns.
            benchmark::RegisterBenchmark((std::string("BM_WalkOneText/") + name).c_str(),
                                         [&, script = script, length](benchmark::State& state) {
                if (correctWords.isEmpty())
                    correctWords = CorrectWords(engine.isCorrect, 5000);
                // Taking the first 200 words requires that CorrectWords found at least that many.
                const QString text = OneScriptText(script, length, correctWords.first(kOneTextWords));
                QElapsedTimer timer;
                double seconds = 0;
                for (auto _ : state) {
                    timer.start();
                    // A new scanner for each run, so that nothing it holds is carried over from
                    // the run before; making it is part of the time.
                    DictionaryCore::WordScanner words;
                    for (int position = 1; !words.GetNextWord(text, position).isEmpty();) {
                    }
                    const double run = timer.nsecsElapsed() / 1e9;
                    state.SetIterationTime(run);
                    seconds += run;
                }
                // Google Benchmark may call this function several times while it settles the
                // number of iterations; the mean of the last call stands.
                oneWalk[script][length] = seconds / double(state.iterations());
            })->Arg(length)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("BM_CheckOneText/") + name).c_str(),
                                         [&, script = script, length](benchmark::State& state) {
                if (correctWords.isEmpty())
                    correctWords = CorrectWords(engine.isCorrect, 5000);
                auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
                const QuestionPtr question = window->GetQuiz()->AddQuestion(nullptr, Globals::AnswerType::Essay);
                // Escaped because SetHTMLText takes markup and the text is meant as plain
                // characters.
                question->SetHTMLText(OneScriptText(script, length, correctWords.first(kOneTextWords)).toHtmlEscaped());
                window->UpdateDataViews();
                double seconds = 0;
                for (auto _ : state) {
                    // The check is constructed before SecondsOfCheck starts its timer, so only its
                    // Run is measured. A new one is made for each iteration.
                    const double run = SecondsOfCheck(engine.makeCheck(*window));
                    state.SetIterationTime(run);
                    seconds += run;
                }
                oneText[script][length] = seconds / double(state.iterations());
            })->Arg(length)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    for (const int count : {1000, 10000}) {
        benchmark::RegisterBenchmark("BM_PlainLoop", [&, count](benchmark::State& state) {
            // Gathered before the timed loop, so that the loop's time is that of judging alone,
            // without the walk.
            const QStringList words = WordsOfTheWalk(*windowOf(count));
            QElapsedTimer timer;
            double seconds = 0;
            for (auto _ : state) {
                timer.start();
                for (const QString& word : words)
                    benchmark::DoNotOptimize(engine.isCorrect(word));
                const double run = timer.nsecsElapsed() / 1e9;
                state.SetIterationTime(run);
                seconds += run;
            }
            timings.loop[count] = seconds / double(state.iterations());
            SetPerWord(state, words.size());
        })->Arg(count)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Check", [&, count](benchmark::State& state) {
            MainWindow* window = windowOf(count);
            // Counted by the same walk that feeds the plain loop, so that both times per word rest
            // on the same number of words.
            const qsizetype words = WordsOfTheWalk(*window).size();
            double seconds = 0;
            for (auto _ : state) {
                const double run = SecondsOfCheck(engine.makeCheck(*window));
                state.SetIterationTime(run);
                seconds += run;
            }
            timings.check[count] = seconds / double(state.iterations());
            timings.words[count] = words;
            SetPerWord(state, words);
        })->Arg(count)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary(engine.name, timings);
    for (const auto& [script, name] : scripts) {
        // Indexing a script that was not measured gives an empty map, which the test below skips.
        for (const auto& [what, byLength] : {std::pair{"word walk", oneWalk[script]}, std::pair{"whole check", oneText[script]}}) {
            if (!byLength.count(10000) || !byLength.count(40000))
                continue;
            // Four times the length should take about four times as long: 5 ms and 21 ms give
            // 4.20, within the limit of 6, while quadratic growth would come near 16.
            const double growth = byLength.at(40000) / byLength.at(10000);
            std::printf("%s, %s of one text of %s: 10,000 characters %.2f ms, 40,000 characters %.2f ms, %.2fx the "
                        "time (limit 6x): %s\n",
                        engine.name, what, name, byLength.at(10000) * 1e3, byLength.at(40000) * 1e3, growth,
                        growth <= 6 ? "ok" : "NOT LINEAR");
        }
    }
    benchmark::Shutdown();
    // Taken back before dialogs is destroyed on return, so that no pointer to it is left behind.
    SetDialogs(nullptr);
    return 0;
}

} // namespace SpellcheckBench
