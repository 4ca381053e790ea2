/*
 * Asks for a password a second time and reports whether it matched. ShowModal is the way in: it
 * makes the dialog, runs it in a nested event loop and turns the result into a bool. The
 * constructor lays out the controls and connects the buttons. The action button compares the typed
 * text with the candidate given at construction, and a mismatch leaves the dialog open for another
 * try.
 */
#include "settings/confirmpassworddialog.h"

#include "controls/actioncancelbuttons.h"
#include "controls/uberpasswordfield.h"
#include "foundation/msgbox.h"
#include "html/htmlcanvas.h"

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

bool ConfirmPasswordDialog::ShowModal(const QString& password, QWidget* parent)
{
    // On the heap: the nested event loop may outlive a parent that is deleted meanwhile.
    QPointer<ConfirmPasswordDialog> dialog = new ConfirmPasswordDialog(password, parent);
    // If the dialog is destroyed while it runs, exec returns Rejected, so the caller gets false.
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    // The pointer is null if a dying parent took the dialog along; deleting null does nothing.
    delete dialog;
    return confirmed;
}

ConfirmPasswordDialog::ConfirmPasswordDialog(const QString& password, QWidget* parent)
    : QDialog(parent)
    , mCandidatePassword(password)
{
    setWindowTitle(u"Confirm Password"_s);
    // 20 pixels taller than the Mac's, as the warning is set a third larger at 96 dpi.
    setFixedSize(429, 193);

    mButtons = new ActionCancelButtons(this);
    mButtons->setGeometry(128, 143, 300, 50);

    auto* prompt = new QLabel(u"Please re-type your encryption password:"_s, this);
    prompt->setGeometry(20, 14, 389, 22);

    mConfirmPasswordField = new UberPasswordField(this);
    mConfirmPasswordField->setGeometry(20, 42, 389, 22);

    mWarningCanvas = new HTMLCanvas(this);
    mWarningCanvas->setGeometry(20, 76, 386, 65);
    mWarningCanvas->setFocusPolicy(Qt::NoFocus);
    mWarningCanvas->mUseBackgroundColor = false;
    mWarningCanvas->SetEraseBackground(false);
    // Drawn on the window's own background, which Qt paints first.
    mWarningCanvas->setAttribute(Qt::WA_OpaquePaintEvent, false);
    mWarningCanvas->SetHTML(u"<font color='#FF0000'>WARNING:</font> Student results will be encrypted with this "
                            "password.  You will need to remember this password to decrypt them."_s);

    connect(mButtons, &ActionCancelButtons::ActionButtonPressed, this,
            &ConfirmPasswordDialog::ActionCancelButtons1_ActionButtonPressed);
    connect(mButtons, &ActionCancelButtons::CancelButtonPressed, this, &QDialog::reject);
    mConfirmPasswordField->setFocus(Qt::OtherFocusReason);
}

void ConfirmPasswordDialog::ActionCancelButtons1_ActionButtonPressed()
{
    if (mConfirmPasswordField->PasswordEqual(mCandidatePassword)) {
        accept();
        return;
    }
    MsgBox(u"The password does not match.\n\nThis password must match the \"Encryption Password\" given in the "
           "quiz settings."_s);
    // Neither accept nor reject was called, so the dialog stays; with the text selected, the next
    // typing replaces the failed attempt.
    mConfirmPasswordField->selectAll();
}
