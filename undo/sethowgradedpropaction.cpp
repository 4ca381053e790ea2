#include "undo/sethowgradedpropaction.h"

#include "model/question.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

SetHowGradedPropAction::SetHowGradedPropAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    const QString& newHowGraded)
    : QuestionAction(mainWindow, u"How Question Graded Change"_s, std::move(question))
    , mNewHowGraded(newHowGraded)
{
}

bool SetHowGradedPropAction::Combine(Action* other)
{
    auto* change = dynamic_cast<SetHowGradedPropAction*>(other);
    if (!mCanCombine || !change || change->mQuestion != mQuestion)
        return false;
    mNewHowGraded = change->mNewHowGraded;
    mFirstTime = true;
    return true;
}

void SetHowGradedPropAction::DoItData()
{
    if (!mOriginalTaken) {
        mOriginalHowGraded = mQuestion->GetHowGradedProperty();
        mOriginalTaken = true;
    }
    mQuestion->SetHowGradedProperty(mNewHowGraded);
    if (mFirstTime)
        mFirstTime = false;
    else
        ShowActionContext();
    mMainWindow->UpdateDataViews();
}

void SetHowGradedPropAction::UndoItData()
{
    ShowActionContext();
    mQuestion->SetHowGradedProperty(mOriginalHowGraded);
    mMainWindow->UpdateDataViews();
}
