#pragma once

#include "editors/questioneditor.h"

class UberBevelButton;
class UberEditField;

// STUB: the page of its question kinds; shows the question text only.
class ClozeEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit ClozeEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    UberBevelButton* ToggleClozeAnswerButton() const { return mToggleClozeAnswerButton; }

    UberEditField* QuestionTextEdit() const { return mQuestionTextEdit; }

private:
    UberEditField* mQuestionTextEdit;
    UberBevelButton* mToggleClozeAnswerButton;
};
