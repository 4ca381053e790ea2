#include "editors/texteditor.h"

#include "controls/questiontexteditfield.h"
#include "model/question.h"
#include <QLabel>

TextEditor::TextEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mQuestionTextEdit(new QuestionTextEditField(this))
{
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
    mTextEditorLabel = new QLabel(this);
}

void TextEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}

UberEditField* TextEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

void TextEditor::ResetFocus()
{
    mQuestionTextEdit->setFocus(Qt::OtherFocusReason);
}

void TextEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mQuestionTextEdit->SetTextNoTextChange(question ? question->GetHTMLText() : QString(), true, true);
}

