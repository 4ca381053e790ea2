#pragma once

#include <QWidget>

class QLineEdit;
class QTimer;
class Quiz;
class UberBevelButton;
namespace Globals {
enum class RelativePosition : qint32;
}

// The strip of four buttons that steps through the questions: first, previous, next, last.
// The position is the quiz's; the buttons and the View menu's navigation items are enabled
// from it. After each move the window's views are refreshed.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit RecordNavigator(QWidget* parent);

    UberBevelButton* FirstButton() const { return mFirstButton; }
    UberBevelButton* PreviousButton() const { return mPreviousButton; }
    QLineEdit* SlideNumEdit() const { return mSlideNumEdit; }
    UberBevelButton* NextButton() const { return mNextButton; }
    UberBevelButton* LastButton() const { return mLastButton; }
    QTimer* EditChangedTimer() const { return mEditChangedTimer; }

    void MoveToRelative(Globals::RelativePosition position);
    // Makes the question at index (brought into 0 to the count) current and refreshes.
    void MoveToAbsolute(int index);
    Quiz* GetQuiz() const;
    void UpdateUI();
    void UpdateEnabledState();

private:
    void AddMenuHandlers();
    void ButtonAction(Globals::RelativePosition position);
    void SlideNumEdit_TextChange();
    void EditChangedTimer_Action();
    void EnableNavMenus();
    void EnableButtons();
    void ResetFocus();

    UberBevelButton* mFirstButton;
    UberBevelButton* mPreviousButton;
    QLineEdit* mSlideNumEdit;
    UberBevelButton* mNextButton;
    UberBevelButton* mLastButton;
    QTimer* mEditChangedTimer;
};
