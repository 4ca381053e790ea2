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

// One engine under test: how it judges a word on its own (the plain loop's baseline, and the
// filter of the quiz's words), a new whole check of a window, and what to set up once the
// application runs.
struct Engine
{
    const char* name;
    std::function<bool(const QString&)> isCorrect;
    std::function<SpellingThread*(MainWindow&)> makeCheck;
    std::function<void()> prepare;
};

// The scripts of the one-text benchmarks: ASCII words between spaces, and texts whose runs hold
// no ASCII delimiter: Japanese and Thai as they are written, without spaces, and Latin words
// joined by no-break spaces.
enum class Script { Ascii, Japanese, Thai, LatinNoBreak };
// A text of the script, `length` characters long, of words in a fixed random order; the Latin
// ones drawn from latinWords.
QString OneScriptText(Script script, int length, const QStringList& latinWords);

// Opens the application, runs the engine's whole check and its plain loop at 1,000 and 10,000
// questions, and prints, for each count, the time per word of both and their ratio (target 2x),
// and the growth of the check from 1,000 to 10,000 questions (limit 12x). Then the checks' word
// walk over a text of 10,000 and of 40,000 characters of each script, and the whole check of one
// question holding it, and their growth (limit 6x: in linear time they grow 4x).
int RunEngineBenchmarks(int argc, char** argv, const Engine& engine);

} // namespace SpellcheckBench
