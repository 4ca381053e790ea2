#include "undo/changeanswertypeaction.h"

#include "model/answer.h"
#include "model/question.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

ChangeAnswerTypeAction::ChangeAnswerTypeAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    Globals::AnswerType newType)
    : Action(mainWindow, u"Question Type Change"_s)
    , mQuestion(std::move(question))
    , mNewAnswerType(newType)
    , mOriginalAnswerType(mQuestion ? mQuestion->mAnswer->mType : Globals::AnswerType::None)
{
    mFailed = !mQuestion;
}

void ChangeAnswerTypeAction::DoIt()
{
    if (!mMainWindow)
        return;
    mQuestion->mAnswer->ConvertAnswerData(mNewAnswerType);
    if (mFirstTime) {
        // The editor pane that made the action shows the page and refreshes the window itself.
        mFirstTime = false;
        return;
    }
    ShowActionContext();
    mMainWindow->UpdateDataViews();
}

void ChangeAnswerTypeAction::UndoIt()
{
    if (!mMainWindow)
        return;
    ShowActionContext();
    mQuestion->mAnswer->ConvertAnswerData(mOriginalAnswerType);
    mMainWindow->UpdateDataViews();
}

void ChangeAnswerTypeAction::ShowActionContext()
{
    mMainWindow->NavigatorMoveToAbsolute(mQuestion->GetIndex());
    DelayForEmphasis();
}
