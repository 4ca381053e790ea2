#include "editors/shortanswereditor.h"

#include "controls/questiontexteditfield.h"
#include "model/question.h"

ShortAnswerEditor::ShortAnswerEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mQuestionTextEdit(new QuestionTextEditField(this))
{
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
}

void ShortAnswerEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}

UberEditField* ShortAnswerEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

void ShortAnswerEditor::ResetFocus()
{
    mQuestionTextEdit->setFocus(Qt::OtherFocusReason);
}

void ShortAnswerEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mQuestionTextEdit->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), true, true);
}

