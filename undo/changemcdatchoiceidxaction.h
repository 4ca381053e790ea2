#pragma once

#include "undo/questionaction.h"

class MultipleChoiceData;
namespace Globals {
enum class AnswerType : qint32;
}

// Makes another option the correct answer of multiple-choice or true-or-false data. A run of
// such changes to the same data is one step back to the answer from before the run.
class ChangeMCDatChoiceIdxAction : public QuestionAction
{
public:
    ChangeMCDatChoiceIdxAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
        std::shared_ptr<MultipleChoiceData> mcData, int newAnswerChoice, Globals::AnswerType type);

    bool Combine(Action* other) override;

    Globals::AnswerType mType; // the kind the maker edits; doing and undoing do not use it

protected:
    void UndoItData() override;
    void DoItData() override;

private:
    bool mFirstTime = true;
    std::shared_ptr<MultipleChoiceData> mMCData;
    int mNewAnswerChoice;
    int mOriginalAnswerChoice;
};
