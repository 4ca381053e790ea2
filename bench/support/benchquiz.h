#pragma once

#include <QString>

class Quiz;
class QXmlStreamReader;

// The synthetic quizzes that the opening benchmarks read: questions of every kind with styled
// text, entities and accents, the same for every run.
namespace BenchQuiz {

// Adds count questions to quiz.
void Fill(Quiz& quiz, int count);

// The document text of a quiz of count questions, as a saved quiz.xml holds it.
QString Document(int count);

// Reads every token of the reader, the baseline the opening benchmarks are measured against;
// the number of tokens.
qint64 ReadAllTokens(QXmlStreamReader& reader);

} // namespace BenchQuiz
