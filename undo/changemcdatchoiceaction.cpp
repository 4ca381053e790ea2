#include "undo/changemcdatchoiceaction.h"

#include "foundation/globals.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;
using Globals::IsAddRemoveOrChange;

ChangeMCDatChoiceAction::ChangeMCDatChoiceAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    std::shared_ptr<MultipleChoiceData> mcData, IsAddRemoveOrChange addRemoveOrChange, int index,
    std::shared_ptr<MCOption> option, ActionEditField* editfield)
    : QuestionAction(mainWindow, u"Answer Change"_s, std::move(question))
    , mMCData(std::move(mcData))
    , mAddRemoveOrChange(addRemoveOrChange)
    , mNewMCOption(std::move(option))
    , mIndex(index)
    , mSelections(editfield)
{
    if (!mMCData) {
        mFailed = true;
        return;
    }
    if (auto found = mMCData->GetMCOption(index))
        mOriginalMCOption = found->Clone();
    // A remove or change of an option that is not there could not be undone; a change needs values.
    if (addRemoveOrChange == IsAddRemoveOrChange::Remove && !mOriginalMCOption)
        mFailed = true;
    if (addRemoveOrChange == IsAddRemoveOrChange::Change) {
        if (!mOriginalMCOption || !mNewMCOption)
            mFailed = true;
        else // the maker's option may be the stored one itself, which merges must not touch
            mNewMCOption = mNewMCOption->Clone();
    }
}

bool ChangeMCDatChoiceAction::Combine(Action* other)
{
    auto* change = dynamic_cast<ChangeMCDatChoiceAction*>(other);
    if (!mCanCombine || !change)
        return false;
    if (mAddRemoveOrChange != IsAddRemoveOrChange::Change || change->mAddRemoveOrChange != mAddRemoveOrChange
        || change->mIndex != mIndex || change->mMCData != mMCData || change->mSelections.Field() != mSelections.Field())
        return false;
    mNewMCOption->Copy(*change->mNewMCOption);
    mSelections.TakeNewFromField();
    mFirstTime = true;
    return true;
}

bool ChangeMCDatChoiceAction::IsAddOrRemove() const
{
    return mAddRemoveOrChange != IsAddRemoveOrChange::Change;
}

void ChangeMCDatChoiceAction::RecordOptionCountAndRefresh()
{
    if (IsAddOrRemove())
        MultipleChoiceData::SetDefaultMCOptionCount(mMCData->GetChoiceCount());
    mMainWindow->UpdateDataViews();
}

void ChangeMCDatChoiceAction::DoItData()
{
    mQuestion->mAnswer->SetMultipleChoiceData(mMCData);
    if (mFirstTime && IsAddOrRemove())
        mOriginalCorrectAnswers = mMCData->GetCorrectAnswers();
    switch (mAddRemoveOrChange) {
    case IsAddRemoveOrChange::Add:
        mIndex = mMCData->AddChoice(mIndex, mNewMCOption);
        // A fresh option made by the data is kept, so that every redo puts back the same one.
        mNewMCOption = mMCData->GetMCOption(mIndex);
        break;
    case IsAddRemoveOrChange::Remove:
        mMCData->RemoveChoice(mIndex);
        break;
    case IsAddRemoveOrChange::Change:
        mMCData->ChangeChoice(mIndex, *mNewMCOption);
        break;
    default:
        Globals::Assert(false, u"unknown add, remove, or change type"_s);
    }
    const bool redo = !mFirstTime;
    mFirstTime = false;
    if (redo)
        ShowActionContext();
    if (IsAddOrRemove())
        RecordOptionCountAndRefresh();
    else
        mMainWindow->UpdateQuestionList();
    // The first time the field shows the change already, with its caret where the teacher typed.
    if (redo)
        mSelections.ShowNew();
}

void ChangeMCDatChoiceAction::UndoItData()
{
    ShowActionContext();
    switch (mAddRemoveOrChange) {
    case IsAddRemoveOrChange::Add:
        mMCData->RemoveChoice(mIndex);
        mMCData->SetCorrectAnswers(mOriginalCorrectAnswers);
        break;
    case IsAddRemoveOrChange::Remove: {
        // A copy goes back, so the kept option never changes with the data.
        auto restored = mOriginalMCOption->Clone();
        restored->mIsCorrect = false;
        mMCData->AddChoice(mIndex, restored);
        mMCData->SetCorrectAnswers(mOriginalCorrectAnswers);
        break;
    }
    case IsAddRemoveOrChange::Change:
        mMCData->ChangeChoice(mIndex, *mOriginalMCOption);
        break;
    default:
        Globals::Assert(false, u"unknown add, remove, or change type"_s);
    }
    RecordOptionCountAndRefresh();
    mSelections.ShowOriginal();
}
