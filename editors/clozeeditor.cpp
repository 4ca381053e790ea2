#include "editors/clozeeditor.h"

#include "controls/ubereditfield.h"
#include "model/question.h"
#include "controls/uberbevelbutton.h"

ClozeEditor::ClozeEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mQuestionTextEdit(new UberEditField(this))
{
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
    mToggleClozeAnswerButton = new UberBevelButton(this);
}

void ClozeEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}

UberEditField* ClozeEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

void ClozeEditor::ResetFocus()
{
    mQuestionTextEdit->setFocus(Qt::OtherFocusReason);
}

void ClozeEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mQuestionTextEdit->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), true, true);
}

