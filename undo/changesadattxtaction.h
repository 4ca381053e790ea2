#pragma once

#include "undo/changequestiontxtcontaineraction.h"

class ShortAnswerData;

// A change of the expected answer of a short-answer question (plain text).
class ChangeSADatTxtAction : public ChangeQuestionTxtContainerAction
{
public:
    // saData: the data the editor shows; it becomes the question's data when the action is done.
    ChangeSADatTxtAction(ActionWindow* mainWindow, std::shared_ptr<Question> question, const TextSource& source,
        std::shared_ptr<ShortAnswerData> saData);

    std::shared_ptr<ShortAnswerData> mSAData;

protected:
    void DoItDataTxtContainer() override;
    void UndoItDataTxtContainer() override;
};
