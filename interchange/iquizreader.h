#pragma once

#include <QString>
#include <QStringList>

class Quiz;

namespace IXPort::iQuiz {

// Applies one iQuiz record to the quiz: a settings record sets the quiz's iQuiz settings
// (notifying), "MC" and "TF" append a question; any other tag, and a count that is not a
// whole number in range, does nothing. Whether the record changed the quiz.
bool HandleTag(Quiz& quiz, QString tag, const QStringList& fields);

} // namespace IXPort::iQuiz
