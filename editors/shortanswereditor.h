#pragma once

#include "editors/questioneditor.h"

class HowGradedPopupMenu;
class LoadMultimediaButton;
class QLabel;
class QuestionTextEditField;
class ShortAnswerData;
class UberBevelButton;

// The page of short-answer questions: the question text, the one-line expected answer, the
// media button and the grading pop-up. Return or Ctrl+Tab in the answer moves on to the next
// question; Tab there goes back to the question text.
class ShortAnswerEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit ShortAnswerEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    // 0 the question text, 1 the answer; any other index is a programming error (null).
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;

    // Shows a fresh, empty answer that belongs to no question yet.
    void Init();
    // Shows the data, which the page's next answer edit changes.
    void SetShortAnswerData(std::shared_ptr<ShortAnswerData> data);

    // Controls.
    QLabel* StaticText1() const { return mStaticText1; }
    QuestionTextEditField* QuestionTextEdit() const { return mQuestionTextEdit; }
    QLabel* StaticText2() const { return mStaticText2; }
    UberEditField* AnswerTextEdit() const { return mAnswerTextEdit; }
    UberBevelButton* BevelButton5() const { return mBevelButton5; }
    LoadMultimediaButton* MultimediaButton() const { return mMultimediaButton; }
    HowGradedPopupMenu* HowGradedPop() const { return mHowGradedPop; }

private:
    void CreateControls();
    void UpdateUI();
    void AnswerTextEdit_NotifyStateChanged();
    bool AnswerTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);

    std::shared_ptr<ShortAnswerData> mSAData;

    QLabel* mStaticText1 = nullptr;
    QuestionTextEditField* mQuestionTextEdit = nullptr;
    QLabel* mStaticText2 = nullptr;
    UberEditField* mAnswerTextEdit = nullptr;
    UberBevelButton* mBevelButton5 = nullptr;
    LoadMultimediaButton* mMultimediaButton = nullptr;
    HowGradedPopupMenu* mHowGradedPop = nullptr;
};
