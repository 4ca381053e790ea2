#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A field for a whole number from 0 to 999,999,999, with up and down arrows beside it. Only
// digits can be typed, at most nine. The field is empty for 0 (and reads as 0). Laid out
// 52 x 27; a host that makes it wider widens the field, the arrows keep to the right. It
// raises no signals: the host asks GetInteger.
class IntegerField : public QWidget
{
    Q_OBJECT

public:
    explicit IntegerField(QWidget* parent = nullptr);

    QLineEdit* EField() const { return mEField; }
    // The arrows' part, and its two arrows.
    QWidget* Stepper() const { return mStepper; }
    QToolButton* UpArrow() const { return mUpArrow; }
    QToolButton* DownArrow() const { return mDownArrow; }

    // The number that the field's text starts with, rounded; 0 when it starts with none.
    int GetInteger() const;
    // Shows the number; below 0 beeps and shows 0, above 999,999,999 beeps and shows that.
    void SetInteger(int value);
    // The number's digits, without sign or grouping; 0 gives the empty text.
    static QString PositiveIntStr(int value);

    // The arrows: one more, one less.
    void Stepper_Up();
    void Stepper_Down();

private:
    QLineEdit* mEField;
    QWidget* mStepper;
    QToolButton* mUpArrow;
    QToolButton* mDownArrow;
};
