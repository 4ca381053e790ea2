#include "editors/truefalseeditor.h"

#include "controls/questiontexteditfield.h"
#include "model/question.h"
#include <QRadioButton>

TrueFalseEditor::TrueFalseEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mQuestionTextEdit(new QuestionTextEditField(this))
{
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
    mTrueFalseChoiceRadio[0] = new QRadioButton(QStringLiteral("True"), this);
    mTrueFalseChoiceRadio[1] = new QRadioButton(QStringLiteral("False"), this);
}

void TrueFalseEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}

UberEditField* TrueFalseEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

void TrueFalseEditor::ResetFocus()
{
    mQuestionTextEdit->setFocus(Qt::OtherFocusReason);
}

void TrueFalseEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mQuestionTextEdit->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), true, true);
}

