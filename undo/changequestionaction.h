#pragma once

#include "undo/changequestiontxtcontaineraction.h"

// A change of a question's text (the HTML subset), typed into its text field.
class ChangeQuestionAction : public ChangeQuestionTxtContainerAction
{
public:
    ChangeQuestionAction(ActionWindow* mainWindow, std::shared_ptr<Question> question, const TextSource& source);

protected:
    void DoItDataTxtContainer() override;
    void UndoItDataTxtContainer() override;
};
