#include "editors/multiplechoiceeditor.h"

#include "controls/questiontexteditfield.h"
#include "model/question.h"

MultipleChoiceEditor::MultipleChoiceEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mQuestionTextEdit(new QuestionTextEditField(this))
{
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
}

void MultipleChoiceEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}

UberEditField* MultipleChoiceEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

void MultipleChoiceEditor::ResetFocus()
{
    mQuestionTextEdit->setFocus(Qt::OtherFocusReason);
}

void MultipleChoiceEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mQuestionTextEdit->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), true, true);
}

