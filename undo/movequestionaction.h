#pragma once

#include "undo/action.h"

// Moves one question to another place in the window's quiz (a drag in the question list).
class MoveQuestionAction : public Action
{
public:
    MoveQuestionAction(ActionWindow* mainWindow, int fromIndex, int toIndex);

    void DoIt() override;
    void UndoIt() override;
    bool ChangesWholeQuestions() const override { return true; }
    // Takes the question at fromIndex out, inserts it at toIndex of the shortened list and makes
    // it current.
    void SwapIndexesAndUpdateUI(int fromIndex, int toIndex);

private:
    int mOriginalQIndex;
    int mNewQIndex;
};
