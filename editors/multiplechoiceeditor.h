#pragma once

#include "editors/questioneditor.h"

#include <array>

class HowGradedPopupMenu;
class LoadMultimediaButton;
class MultipleChoiceList;
class QLabel;
class QLineEdit;
class QuestionTextEditField;
class RandomToggler;
class UberBevelButton;

// The page of multiple-choice questions: the question text, the choice list with its plus and
// minus buttons, the random-order toggle, the media button and the grading pop-up. The page
// fills them from the question and walks the keyboard focus from the question text through
// the choices to the next question; every edit is an action of the control that takes it.
class MultipleChoiceEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit MultipleChoiceEditor(QWidget* parent = nullptr);

    // Opens the choice list before the page primes the quiz's font and size.
    void Event_Open() override;

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    // 0 gives the question text; a choice's text or explanation is a cell of the list (see
    // GetCellEditorWithMinorIndex), so it gives null here.
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    // Opens the cell of a choice's text (odd minor index) or explanation (even, only while
    // explanations are shown) with its text selected, and gives its editor; null when the
    // index names no cell.
    QLineEdit* GetCellEditorWithMinorIndex(int minorIndex);
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    void ShowHideExplanations(bool show);

    // Controls.
    RandomToggler* RTButton() const { return mRTButton; }
    QLabel* StaticText1() const { return mStaticText1; }
    QuestionTextEditField* QuestionTextEdit() const { return mQuestionTextEdit; }
    MultipleChoiceList* MCList() const { return mMCList; }
    // 0 the plus button, 1 the minus button.
    UberBevelButton* AddRemoveChoiceBtn(int index) const { return mAddRemoveChoiceBtn.at(index); }
    QLabel* StaticText2() const { return mStaticText2; }
    UberBevelButton* OptionsButton() const { return mOptionsButton; }
    LoadMultimediaButton* MultimediaButton() const { return mMultimediaButton; }
    HowGradedPopupMenu* HowGradedPop() const { return mHowGradedPop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    bool QuestionTextEdit_KeyDown(const QString& key);
    void MCList_FocusNext(bool goOn);
    void MCList_FocusPrevious();
    void AddRemoveChoiceBtn_Action(int index);
    void OptionsButton_Action();

    RandomToggler* mRTButton = nullptr;
    QLabel* mStaticText1 = nullptr;
    QuestionTextEditField* mQuestionTextEdit = nullptr;
    MultipleChoiceList* mMCList = nullptr;
    std::array<UberBevelButton*, 2> mAddRemoveChoiceBtn{};
    QLabel* mStaticText2 = nullptr;
    UberBevelButton* mOptionsButton = nullptr;
    LoadMultimediaButton* mMultimediaButton = nullptr;
    HowGradedPopupMenu* mHowGradedPop = nullptr;
    // The modifiers of the key the question text is handling (its KeyDown carries none).
    Qt::KeyboardModifiers mQuestionKeyModifiers;
};
