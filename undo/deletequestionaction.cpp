#include "undo/deletequestionaction.h"

#include "model/question.h"
#include "model/quiz.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

DeleteQuestionAction::DeleteQuestionAction(ActionWindow* mainWindow, std::shared_ptr<Question> question)
    : Action(mainWindow, u"Delete Question"_s)
    , mQuestion(std::move(question))
{
    if (!mQuestion) {
        mFailed = true;
        return;
    }
    mIndex = mQuestion->GetIndex();
}

void DeleteQuestionAction::DoIt()
{
    Quiz* quiz = mMainWindow ? mMainWindow->GetQuiz() : nullptr;
    if (!quiz)
        return;
    if (mFirstTime)
        mFirstTime = false; // the question being deleted is the current one already
    else
        ShowActionContext();
    quiz->RemoveQuestion(mQuestion);
    quiz->MoveToQuestionAbsolute(quiz->GetCurrentIndex() - 1);
    mMainWindow->UpdateDataViews();
    mMainWindow->NavigatorUpdateEnabledState();
}

void DeleteQuestionAction::UndoIt()
{
    Quiz* quiz = mMainWindow ? mMainWindow->GetQuiz() : nullptr;
    if (!quiz)
        return;
    // Out of the quiz the question keeps its former index.
    ShowActionContext();
    quiz->InsertQuestionAtPos(mIndex, mQuestion, mQuestion->mAnswer->mType);
    mMainWindow->UpdateDataViews();
    mMainWindow->NavigatorUpdateEnabledState();
}

void DeleteQuestionAction::ShowActionContext()
{
    mMainWindow->NavigatorMoveToAbsolute(mQuestion->GetIndex());
    DelayForEmphasis();
}
