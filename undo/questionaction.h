#pragma once

#include "undo/action.h"

#include <memory>

class NewQuestionAction;
class Question;

// The base of every undoable change of one question. Made at the place of a question not yet
// created (no question), its first do appends a question of the editor page's kind through an
// inner NewQuestionAction, which is undone and redone with it.
class QuestionAction : public Action
{
public:
    ~QuestionAction() override;

    void DoIt() override;
    void UndoIt() override;

protected:
    QuestionAction(ActionWindow* mainWindow, const QString& description, std::shared_ptr<Question> question);

    // Brings the question into view through the navigator, then holds the emphasis pause.
    void ShowActionContext();
    // The change itself, on the model; each subclass refreshes what it must.
    virtual void UndoItData();
    virtual void DoItData();

    std::shared_ptr<Question> mQuestion; // null until the first do when made without a question

private:
    std::unique_ptr<NewQuestionAction> mNewQuestionAction;
};
