#pragma once

#include "editors/questioneditor.h"

class HowGradedPopupMenu;
class LoadMultimediaButton;
class QComboBox;
class QLabel;
class QuestionTextEditField;

// The page of the kinds that carry no answer data: essays (with the grading pop-up) and
// title texts (without it). The editor pane holds one instance of each and sets the label
// and the pop-up when they open. The question text marks misspelled words as the user types.
class TextEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit TextEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    // The question text for every index: these kinds have no other text.
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    // Shows or hides the grading pop-up; the question text ends above it, or near the
    // page's bottom edge without it.
    void ShowHowGraded(bool show);

    // Controls.
    QLabel* TextEditorLabel() const { return mTextEditorLabel; }
    QuestionTextEditField* QuestionTextEdit() const { return mQuestionTextEdit; }
    QComboBox* AligmentPop() const { return mAligmentPop; }
    QLabel* StaticText2() const { return mStaticText2; }
    LoadMultimediaButton* MultimediaButton() const { return mMultimediaButton; }
    HowGradedPopupMenu* HowGradedPop() const { return mHowGradedPop; }

private:
    void CreateControls();
    bool QuestionTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    void AligmentPop_Change();

    QLabel* mTextEditorLabel = nullptr;
    QuestionTextEditField* mQuestionTextEdit = nullptr;
    QComboBox* mAligmentPop = nullptr;
    QLabel* mStaticText2 = nullptr;
    LoadMultimediaButton* mMultimediaButton = nullptr;
    HowGradedPopupMenu* mHowGradedPop = nullptr;
};
