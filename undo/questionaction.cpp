#include "undo/questionaction.h"

#include "foundation/globals.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "undo/actionwindow.h"
#include "undo/newquestionaction.h"

using namespace Qt::StringLiterals;

QuestionAction::QuestionAction(ActionWindow* mainWindow, const QString& description, std::shared_ptr<Question> question)
    : Action(mainWindow, description)
    , mQuestion(std::move(question))
{
}

QuestionAction::~QuestionAction() = default;

void QuestionAction::DoIt()
{
    if (!mMainWindow)
        return;
    if (!mQuestion) {
        if (!mNewQuestionAction) {
            mNewQuestionAction = std::make_unique<NewQuestionAction>(mMainWindow, -1, false, Globals::AnswerType::None);
            mNewQuestionAction->SetDelayTime(0);
        }
        mNewQuestionAction->DoIt();
        mQuestion = mNewQuestionAction->GetQuestion();
        if (!mQuestion)
            return;
    }
    DoItData();
}

void QuestionAction::UndoIt()
{
    if (!mMainWindow || !mQuestion)
        return;
    UndoItData();
    if (mNewQuestionAction) {
        mNewQuestionAction->UndoIt();
        mQuestion.reset();
    }
}

void QuestionAction::ShowActionContext()
{
    if (!mMainWindow || !mQuestion)
        return;
    mMainWindow->NavigatorMoveToAbsolute(mQuestion->GetIndex());
    DelayForEmphasis();
}

void QuestionAction::UndoItData()
{
    Globals::Assert(false, u"CQAA-UDID-ABSTRACT"_s);
}

void QuestionAction::DoItData()
{
    Globals::Assert(false, u"CQAA-DID-ABSTRACT"_s);
}
