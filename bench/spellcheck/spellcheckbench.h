#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class MainWindow;
class Quiz;
class SpellingThread;

// What the spelling-check benchmarks of every engine share: a quiz without misspellings, the
// words a check of it judges, one whole check timed, and the summary against the engine's own
// judgement of the same words in a plain loop.
namespace SpellcheckBench {

inline constexpr int kWordsPerQuestion = 30;

// Up to count words of the system word list (lower-case, 3 to 10 letters) that `accepted` judges
// correctly spelled, in a fixed random order.
QStringList CorrectWords(const std::function<bool(const QString&)>& accepted, int count);

// Adds questionCount questions of 30 words each, drawn in turn from words: multiple choice (10
// in the question, two options of 5 words with explanations of 5), short answer (25 and an
// expected answer of 5), essay and true or false (30 each).
void FillQuiz(Quiz& quiz, int questionCount, const QStringList& words);

// A new document window from the shell whose quiz FillQuiz filled.
MainWindow* NewWindowWithQuiz(int questionCount, const QStringList& words);

// The words of two or more characters that a check of the window's quiz judges, in the walk's order.
QStringList WordsOfTheWalk(MainWindow& window);

// Runs the check, which must end without waiting (a quiz without misspellings), and lets go of
// what it left for deletion. Seconds of the check alone.
double SecondsOfCheck(SpellingThread* check);

// Seconds per run of the whole check and of the plain loop, by question count.
struct Timings
{
    std::map<int, double> check;
    std::map<int, double> loop;
    std::map<int, qsizetype> words;
};

// Prints, for each question count, the time per word of the check and of the loop and their
// ratio (target 2x), and the growth of the check from 1,000 to 10,000 questions (limit 12x).
void PrintSummary(const char* engine, const Timings& timings);

} // namespace SpellcheckBench
