#pragma once

#include "undo/action.h"

#include <memory>

class Question;
namespace Globals {
enum class AnswerType : qint32;
}

// Inserts a question (a new one of a kind, or a given one) into the window's quiz. Every redo
// puts back the very same question object, with whatever content it had when it was undone.
class NewQuestionAction : public Action
{
public:
    // index: 0 to the question count - 1 inserts there, anything else appends. needsUpdate: the
    // do refreshes the window and shows the new question. AnswerType::None stands for the kind
    // the editor pane shows at the first do.
    NewQuestionAction(ActionWindow* mainWindow, int index, bool needsUpdate, Globals::AnswerType answerType);
    // A null question is the same as AnswerType::None.
    NewQuestionAction(ActionWindow* mainWindow, int index, bool needsUpdate, std::shared_ptr<Question> question);

    void DoIt() override;
    void UndoIt() override;
    bool ChangesWholeQuestions() const override { return true; }
    // Null before the first do of an action made for a kind.
    std::shared_ptr<Question> GetQuestion() const { return mQuestion; }

private:
    void ShowActionContext();

    int mIndex;
    std::shared_ptr<Question> mQuestion;
    Globals::AnswerType mNewAnswerType;
    bool mNeedsUpdate;
};
