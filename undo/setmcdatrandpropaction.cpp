#include "undo/setmcdatrandpropaction.h"

#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

SetMCDatRandPropAction::SetMCDatRandPropAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    std::shared_ptr<MultipleChoiceData> mcData, bool newRandomizeProperty)
    : QuestionAction(mainWindow, u"Choice Ordering Change"_s, std::move(question))
    , mMCData(std::move(mcData))
    , mNewRandomizeProperty(newRandomizeProperty)
    , mOriginalRandomizeProperty(mMCData && mMCData->GetRandomizeProperty())
{
    mFailed = !mMCData;
}

bool SetMCDatRandPropAction::Combine(Action* other)
{
    auto* change = dynamic_cast<SetMCDatRandPropAction*>(other);
    if (!mCanCombine || !change || change->mMCData != mMCData)
        return false;
    mNewRandomizeProperty = change->mNewRandomizeProperty;
    mFirstTime = true;
    return true;
}

void SetMCDatRandPropAction::DoItData()
{
    mQuestion->mAnswer->SetMultipleChoiceData(mMCData);
    mMCData->SetRandomizeProperty(mNewRandomizeProperty);
    if (mFirstTime)
        mFirstTime = false;
    else
        ShowActionContext();
    mMainWindow->UpdateDataViews();
}

void SetMCDatRandPropAction::UndoItData()
{
    ShowActionContext();
    mMCData->SetRandomizeProperty(mOriginalRandomizeProperty);
    mMainWindow->UpdateDataViews();
}
