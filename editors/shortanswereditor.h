#pragma once

#include "editors/questioneditor.h"

class QuestionTextEditField;

// STUB: the page of its question kinds; shows the question text only.
class ShortAnswerEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit ShortAnswerEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;

    QuestionTextEditField* QuestionTextEdit() const { return mQuestionTextEdit; }

private:
    QuestionTextEditField* mQuestionTextEdit;
};
