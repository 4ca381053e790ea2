#pragma once

#include <QString>

#include <vector>

class Quiz;

// Questions for the interchange tests, appended straight to a quiz.

struct Option
{
    QString text;
    QString explanation;
};

// html is the question's HTML text, correct the correct option (-1: none).
void AddMC(Quiz& quiz, const QString& html, const std::vector<Option>& options, int correct);
void AddTF(Quiz& quiz, const QString& html, bool isTrue, const QString& trueExplanation = {},
           const QString& falseExplanation = {});
void AddShort(Quiz& quiz, const QString& html, const QString& answer);
void AddEssay(Quiz& quiz, const QString& html);
// The export's worked example: a choice among planets and a true/false on ice.
void AddWorkedQuestions(Quiz& quiz);
