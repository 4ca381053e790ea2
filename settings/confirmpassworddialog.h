#pragma once

#include <QDialog>

class ActionCancelButtons;
class HTMLCanvas;
class UberPasswordField;

// The modal "Confirm Password" dialog in which the teacher types the results password a
// second time. It accepts only OK with exactly the same text; Cancel, Escape and the close
// box reject it.
class ConfirmPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows a new dialog modally; true when the same password was typed and OK pressed.
    static bool ShowModal(const QString& password, QWidget* parent = nullptr);

    explicit ConfirmPasswordDialog(const QString& password, QWidget* parent = nullptr);

    ActionCancelButtons* ActionCancelButtons1() const { return mButtons; }
    UberPasswordField* ConfirmPasswordField() const { return mConfirmPasswordField; }
    HTMLCanvas* WarningCanvas() const { return mWarningCanvas; }

private:
    void ActionCancelButtons1_ActionButtonPressed();

    QString mCandidatePassword;
    ActionCancelButtons* mButtons;
    UberPasswordField* mConfirmPasswordField;
    HTMLCanvas* mWarningCanvas;
};
