#include "undo/newquestionaction.h"

#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

NewQuestionAction::NewQuestionAction(ActionWindow* mainWindow, int index, bool needsUpdate, Globals::AnswerType answerType)
    : Action(mainWindow, u"Add New Question"_s)
    , mIndex(index)
    , mNewAnswerType(answerType)
    , mNeedsUpdate(needsUpdate)
{
}

NewQuestionAction::NewQuestionAction(ActionWindow* mainWindow, int index, bool needsUpdate, std::shared_ptr<Question> question)
    : Action(mainWindow, u"Add New Question"_s)
    , mIndex(index)
    , mQuestion(std::move(question))
    , mNewAnswerType(mQuestion ? mQuestion->mAnswer->mType : Globals::AnswerType::None)
    , mNeedsUpdate(needsUpdate)
{
}

void NewQuestionAction::DoIt()
{
    Quiz* quiz = mMainWindow ? mMainWindow->GetQuiz() : nullptr;
    if (!quiz)
        return;
    if (mNewAnswerType == Globals::AnswerType::None)
        mNewAnswerType = mMainWindow->EditorPaneCurrentAnswerType();
    if (mIndex >= 0 && mIndex < quiz->GetQuestionCount())
        mQuestion = quiz->InsertQuestionAtPos(mIndex, mQuestion, mNewAnswerType);
    else
        mQuestion = quiz->AddQuestion(mQuestion, mNewAnswerType);
    if (mNeedsUpdate) {
        mMainWindow->UpdateDataViews();
        ShowActionContext();
    }
    mMainWindow->NavigatorUpdateEnabledState();
}

void NewQuestionAction::UndoIt()
{
    Quiz* quiz = mMainWindow ? mMainWindow->GetQuiz() : nullptr;
    if (!quiz || !mQuestion)
        return;
    ShowActionContext();
    quiz->RemoveQuestion(mQuestion);
    mMainWindow->UpdateDataViews();
    mMainWindow->NavigatorUpdateEnabledState();
}

void NewQuestionAction::ShowActionContext()
{
    mMainWindow->NavigatorMoveToAbsolute(mQuestion->GetIndex());
    DelayForEmphasis();
}
