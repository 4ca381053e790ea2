#include "undo/movequestionaction.h"

#include "model/quiz.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

MoveQuestionAction::MoveQuestionAction(ActionWindow* mainWindow, int fromIndex, int toIndex)
    : Action(mainWindow, u"Move Question"_s)
    , mOriginalQIndex(fromIndex)
    , mNewQIndex(toIndex)
{
}

void MoveQuestionAction::DoIt()
{
    SwapIndexesAndUpdateUI(mOriginalQIndex, mNewQIndex);
}

void MoveQuestionAction::UndoIt()
{
    SwapIndexesAndUpdateUI(mNewQIndex, mOriginalQIndex);
}

void MoveQuestionAction::SwapIndexesAndUpdateUI(int fromIndex, int toIndex)
{
    Quiz* quiz = mMainWindow ? mMainWindow->GetQuiz() : nullptr;
    if (!quiz)
        return;
    quiz->SwapQuestionIndexes(fromIndex, toIndex);
    mMainWindow->NavigatorMoveToAbsolute(toIndex);
}
