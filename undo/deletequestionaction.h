#pragma once

#include "undo/action.h"

#include <memory>

class Question;

// Takes a question out of the window's quiz. The action holds the question, with all its
// content and its media reference, while it is out; undo puts the same object back.
class DeleteQuestionAction : public Action
{
public:
    // Fails without a question.
    DeleteQuestionAction(ActionWindow* mainWindow, std::shared_ptr<Question> question);

    void DoIt() override;
    void UndoIt() override;
    bool ChangesWholeQuestions() const override { return true; }
    std::shared_ptr<Question> GetQuestion() const { return mQuestion; }

private:
    void ShowActionContext();

    int mIndex = -1; // where undo puts the question back
    bool mFirstTime = true;
    std::shared_ptr<Question> mQuestion;
};
