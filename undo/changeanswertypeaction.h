#pragma once

#include "undo/action.h"

#include <memory>

class Question;
namespace Globals {
enum class AnswerType : qint32;
}

// Changes the kind of a question. The answer keeps the data of every kind it has had, so
// changing back (by undo or by hand) finds the options, short answer and blanks unchanged.
class ChangeAnswerTypeAction : public Action
{
public:
    // Fails without a question.
    ChangeAnswerTypeAction(ActionWindow* mainWindow, std::shared_ptr<Question> question, Globals::AnswerType newType);

    void DoIt() override;
    void UndoIt() override;

private:
    void ShowActionContext();

    bool mFirstTime = true;
    std::shared_ptr<Question> mQuestion;
    Globals::AnswerType mNewAnswerType;
    Globals::AnswerType mOriginalAnswerType;
};
