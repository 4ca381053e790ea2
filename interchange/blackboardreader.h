#pragma once

#include <QString>
#include <QStringList>

class Quiz;

namespace IXPort::Blackboard {

// Appends the question of one Blackboard line ("MC", "TF", "FIB" or "ESS", in any letter case)
// to the quiz; any other tag adds nothing. Whether the line added its question.
bool HandleTag(Quiz& quiz, QString tag, const QStringList& fields);

} // namespace IXPort::Blackboard
