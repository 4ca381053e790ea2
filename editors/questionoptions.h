#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class UberBevelButton;

// The instructions choice of the options dialog: none, standard, or custom with a text of
// the teacher's own. It keeps no value beyond its controls.
class QuestionOptions : public QWidget
{
    Q_OBJECT

public:
    explicit QuestionOptions(QWidget* parent = nullptr);

    QLabel* StaticText1() const { return mStaticText1; }
    // 0 "None", 1 "Standard", 2 "Custom".
    QRadioButton* InstructionsSelect(int index) const { return mInstructionsSelect[index]; }
    UberBevelButton* BevelButton1() const { return mBevelButton1; }
    QPlainTextEdit* EditField1() const { return mEditField1; }

private:
    QLabel* mStaticText1;
    QRadioButton* mInstructionsSelect[3];
    UberBevelButton* mBevelButton1;
    QPlainTextEdit* mEditField1;
};
