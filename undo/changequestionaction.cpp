#include "undo/changequestionaction.h"

#include "model/question.h"

using namespace Qt::StringLiterals;

ChangeQuestionAction::ChangeQuestionAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    const TextSource& source)
    : ChangeQuestionTxtContainerAction(mainWindow, u"Question Change"_s, question, source)
{
    if (question)
        mOriginalText = question->GetHTMLText();
}

void ChangeQuestionAction::DoItDataTxtContainer()
{
    mQuestion->SetHTMLText(mNewText);
}

void ChangeQuestionAction::UndoItDataTxtContainer()
{
    mQuestion->SetHTMLText(mOriginalText);
}
