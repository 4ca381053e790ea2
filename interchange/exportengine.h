#pragma once

#include "interchange/ixstate.h"

#include <QString>

class QTextStream;
class QWidget;
class Quiz;

// Writes a quiz as Blackboard, GIFT or iQuiz text: one record per question that the format can
// hold, in quiz order. Reads the quiz only.
namespace IXPort {

// The text under the limitations question of each export.
QString BlackboardLimitations();
QString GIFTLimitations();
QString iQuizLimitations();

// Asks whether to go on although the format cannot hold everything; true to go on.
bool IsUserOKWithLimitations(QWidget* parent, const QString& formatName, const QString& explanation);
// The save dialog's suggestion: the safe form of the quiz name, a space and the format name,
// then ".txt".
QString SuggestedExportFileName(const QString& quizName, const QString& formatName);
// The chosen path, or empty when the user cancelled.
QString AskUserWhereToSave(QWidget* parent, const QString& quizName, const QString& formatName);

// Writes the file (nothing for an empty path) and asks the application to reveal it. The new
// text replaces an existing file only once complete; a file that cannot be created or written is
// told to the user and not revealed. replaceConfirmed: the user already agreed to replace it.
// True when the file was written.
bool InitiateExportCore(const Quiz& quiz, const QString& file, IXPortType format, bool replaceConfirmed);
// The whole text of the export: for iQuiz the settings block, then the records.
void HandleExportCore(const Quiz& quiz, QTextStream& stream, IXPortType format);
// One record: tag and content each lose one trailing item delimiter, then tag, item
// delimiter, content and group delimiter are written.
void WriteTag(QTextStream& stream, QString tag, QString content, const IXState& state);
// An option's text with its token (and explanation) as the format lays it out. The text and
// the explanation are plain.
QString PrepareAnswerOptionText(const IXState& state, const QString& token, bool addExplanation,
                                QString text, QString explanation);
// The true/false answer text followed by both explanations, the wrong option's first; unchanged
// when both are empty.
QString AppendTFExplanation(const IXState& state, const QString& text, QString correctExplanation,
                            QString otherExplanation);

namespace Blackboard {
// File > Export > Blackboard of the window's quiz: the limitations question, the save dialog
// and the export.
void InitiateExport(const Quiz& quiz, QWidget* window);
} // namespace Blackboard

namespace GIFT {
// File > Export > GIFT, as the Blackboard export.
void InitiateExport(const Quiz& quiz, QWidget* window);
} // namespace GIFT

} // namespace IXPort
