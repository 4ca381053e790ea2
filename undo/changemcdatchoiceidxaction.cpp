#include "undo/changemcdatchoiceidxaction.h"

#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

ChangeMCDatChoiceIdxAction::ChangeMCDatChoiceIdxAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    std::shared_ptr<MultipleChoiceData> mcData, int newAnswerChoice, Globals::AnswerType type)
    : QuestionAction(mainWindow, u"Answer Change"_s, std::move(question))
    , mType(type)
    , mMCData(std::move(mcData))
    , mNewAnswerChoice(newAnswerChoice)
    , mOriginalAnswerChoice(mMCData ? mMCData->Get1Answer() : -1)
{
    mFailed = !mMCData;
}

bool ChangeMCDatChoiceIdxAction::Combine(Action* other)
{
    auto* change = dynamic_cast<ChangeMCDatChoiceIdxAction*>(other);
    if (!mCanCombine || !change || change->mMCData != mMCData)
        return false;
    mNewAnswerChoice = change->mNewAnswerChoice;
    mFirstTime = true;
    return true;
}

void ChangeMCDatChoiceIdxAction::DoItData()
{
    mQuestion->mAnswer->SetMultipleChoiceData(mMCData);
    mMCData->Set1Answer(mNewAnswerChoice);
    if (mFirstTime)
        mFirstTime = false;
    else
        ShowActionContext();
    mMainWindow->UpdateDataViews();
}

void ChangeMCDatChoiceIdxAction::UndoItData()
{
    ShowActionContext();
    mMCData->Set1Answer(mOriginalAnswerChoice);
    mMainWindow->UpdateDataViews();
}
