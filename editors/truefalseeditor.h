#pragma once

#include "editors/questioneditor.h"

class HowGradedPopupMenu;
class LoadMultimediaButton;
class MultipleChoiceData;
class QFrame;
class QLabel;
class QRadioButton;
class QuestionTextEditField;
class UberBevelButton;

// The page of true-or-false questions: the statement, the radio pair that names the correct
// answer, an explanation for each answer (shown on request), the media button and the
// grading pop-up. All controls but the hidden Options button sit on a plate taller than the
// page; the explanations are shown by shrinking the plate to the page, which brings the
// block anchored to its bottom into view.
class TrueFalseEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit TrueFalseEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    // 0 the statement, 2 and 4 the explanations of "True" and "False"; null for the rest.
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    void ShowHideExplanations(bool show);

    // Shows a fresh default answer ("True" correct) that belongs to no question yet.
    void Init();
    // Shows the data, which the page's next edit changes.
    void SetTrueFalseData(std::shared_ptr<MultipleChoiceData> data);

    // Controls; the indexed ones take the option index, 0 "True" or 1 "False".
    QWidget* ControlLockingPlate() const { return mControlLockingPlate; }
    QLabel* StaticText1() const { return mStaticText1; }
    QuestionTextEditField* QuestionTextEdit() const { return mQuestionTextEdit; }
    QRadioButton* TrueFalseChoiceRadio(int index) const { return mTrueFalseChoiceRadio[index]; }
    LoadMultimediaButton* MultimediaButton() const { return mMultimediaButton; }
    QLabel* ExplanationText(int index) const { return mExplanationText[index]; }
    UberEditField* ExplanationField(int index) const { return mExplanationField[index]; }
    QFrame* ExplanationSeparator() const { return mExplanationSeparator; }
    HowGradedPopupMenu* HowGradedPop() const { return mHowGradedPop; }
    UberBevelButton* OptionsButton() const { return mOptionsButton; }

private:
    void CreateControls();
    void UpdateUI();
    bool QuestionTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    void TrueFalseChoiceRadio_Action(int index);
    void ExplanationField_NotifyStateChanged(int index);
    void OptionsButton_Action();
    void Page_Open();

    std::shared_ptr<MultipleChoiceData> mTFData;
    int mExplanationControlsSizeDelta = 0; // pixels of the plate below the page while hidden

    QWidget* mControlLockingPlate = nullptr;
    QLabel* mStaticText1 = nullptr;
    QuestionTextEditField* mQuestionTextEdit = nullptr;
    QRadioButton* mTrueFalseChoiceRadio[2] = {};
    LoadMultimediaButton* mMultimediaButton = nullptr;
    QLabel* mExplanationText[2] = {};
    UberEditField* mExplanationField[2] = {};
    QFrame* mExplanationSeparator = nullptr;
    HowGradedPopupMenu* mHowGradedPop = nullptr;
    UberBevelButton* mOptionsButton = nullptr;
};
