#pragma once

#include "undo/questionaction.h"

class MultipleChoiceData;

// Switches whether the options are shown in random order. A run of switches is one step.
class SetMCDatRandPropAction : public QuestionAction
{
public:
    SetMCDatRandPropAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
        std::shared_ptr<MultipleChoiceData> mcData, bool newRandomizeProperty);

    bool Combine(Action* other) override;

protected:
    void UndoItData() override;
    void DoItData() override;

private:
    bool mFirstTime = true;
    std::shared_ptr<MultipleChoiceData> mMCData;
    bool mNewRandomizeProperty;
    bool mOriginalRandomizeProperty;
};
