#include "bench/spellcheck/spellcheckbench.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "model/answer.h"
#include "model/question.h"
#include "model/quiz.h"
#include "spellcheck/spellingthread.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>

namespace SpellcheckBench {

namespace {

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
            mNext = (mNext + 1) % mWords.size();
        }
        return taken.join(u' ');
    }

private:
    const QStringList& mWords;
    qsizetype mNext = 0;
};

} // namespace

QStringList CorrectWords(const std::function<bool(const QString&)>& accepted, int count)
{
    QFile file(QStringLiteral(VELTRANE_WORD_LIST_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    std::mt19937 random(20261215);
    std::shuffle(words.begin(), words.end(), random);
    QStringList chosen;
    for (const QString& word : std::as_const(words)) {
        if (chosen.size() == count)
            break;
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
    auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
    if (window)
        FillQuiz(*window->GetQuiz(), questionCount, words);
    return window;
}

QStringList WordsOfTheWalk(MainWindow& window)
{
    QStringList words;
    for (TextItem item(window); !item.IsPointingEOF(); item.PointNext()) {
        const QString text = item.GetText();
        int position = 1;
        for (QString word = DictionaryCore::GetNextWord(text, position); !word.isEmpty();
             word = DictionaryCore::GetNextWord(text, position)) {
            if (word.size() > 1)
                words.append(word);
        }
    }
    return words;
}

double SecondsOfCheck(SpellingThread* check)
{
    QElapsedTimer timer;
    timer.start();
    check->Run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

void PrintSummary(const char* engine, const Timings& timings)
{
    for (const auto& [count, check] : timings.check) {
        if (!timings.loop.count(count) || !timings.words.count(count))
            continue;
        const double words = double(timings.words.at(count));
        const double ratio = check / timings.loop.at(count);
        std::printf("%s, %d questions (%.0f words): check %.3f us/word, plain loop %.3f us/word, ratio %.2f "
                    "(target 2x): %s\n",
                    engine, count, words, check / words * 1e6, timings.loop.at(count) / words * 1e6, ratio,
                    ratio <= 2 ? "ok" : "SLOWER THAN THE TARGET");
    }
    if (timings.check.count(1000) && timings.check.count(10000)) {
        const double growth = timings.check.at(10000) / timings.check.at(1000);
        std::printf("%s, 1,000 -> 10,000 questions: %.2fx the time (limit 12x): %s\n", engine, growth,
                    growth <= 12 ? "ok" : "TOO SLOW");
    }
}

} // namespace SpellcheckBench
