// The Reporting tab: how results reach the student and the teacher, and the checks of a new
// e-mail address and a new results password.
#include "settings/quizsettingswindow.h"

#include "controls/uberpasswordfield.h"
#include "foundation/eventsuppressor.h"
#include "prefs/quizsettings.h"
#include "settings/settingstext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The values are the indexes of the pop-up's entries and are also what the store keeps under
// "ReportingStyle". Reordering the entries in CreateReportingTab would change the meaning of
// stored quizzes.
enum ReportingStyle { kPrinter = 0, kEmail = 1, kDontReport = 2 };

void SetTextColor(QLineEdit* field, const QColor& color)
{
    // The palette is copied, changed and set again as a whole. The Disabled group is left out, so
    // a disabled field keeps the theme's own colour for disabled text.
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, color);
    field->setPalette(palette);
}

// The theme's own text colour stands for black, so that the address reads on a dark theme.
QColor NormalTextColor()
{
    // Asked afresh at each call, so the comparison follows a change of theme.
    return QApplication::palette().color(QPalette::Active, QPalette::Text);
}

// A field in any other colour shows the example address, not one that was typed.
bool ShowsPlaceholder(const QLineEdit* field)
{
    // The text colour is the only record of this state; code that recolours the field also changes
    // the answer here.
    return field->palette().color(QPalette::Active, QPalette::Text) != NormalTextColor();
}

} // namespace

void QuizSettingsWindow::OnScreenReportingBox_Action()
{
    if (Suppressed(mOnScreenReportingBox))
        return;
    // Stored before the question below; a refusal sets the box again, and that runs this handler a
    // second time, which stores true and returns at the next test.
    mQuizSettings.Set(u"ShowResultsOnScreen"_s, false, mOnScreenReportingBox->isChecked());
    // A question is due only when both ways are off: the box unticked and the style "Don't
    // Report".
    if (mOnScreenReportingBox->isChecked() || mQuizSettings.GetInteger(u"ReportingStyle"_s, kPrinter) != kDontReport)
        return;
    if (!Ask(u"Warning: Results will not being given to the student or the teacher.  Are you sure that is what you "
             "want?"_s,
             QString()))
        mOnScreenReportingBox->setChecked(true);
}

void QuizSettingsWindow::ResultsReportingPop_Change()
{
    // The controls follow the choice also while the window fills itself; only the write waits.
    const int style = mResultsReportingPop->currentIndex();
    QWidget* const emailControls[4] = {mInstructorEmailField, mInstructorEmailPrompt, mCipherPasswordField,
                                       mCipherPasswordPrompt};
    // The stored address replaces the example before the field is enabled and takes the focus, so
    // the teacher never edits the example text.
    if (style == kEmail) {
        if (ShowsPlaceholder(mInstructorEmailField))
            SetEmailBlackText();
        for (QWidget* control : emailControls)
            control->setEnabled(true);
        mInstructorEmailField->setFocus(Qt::OtherFocusReason);
    } else {
        // With no report to the teacher, the student's is switched on, and the box's own handler
        // stores that. While the window opens, Event_Open sets the box from the store afterwards,
        // so a stored "off" survives.
        if (style == kDontReport)
            mOnScreenReportingBox->setChecked(true);
        // Only an empty field gets the example; a typed address stays visible, though disabled.
        if (mInstructorEmailField->text().isEmpty())
            SetEmailGreyText();
        for (QWidget* control : emailControls)
            control->setEnabled(false);
    }
    if (!Suppressed(mResultsReportingPop))
        mQuizSettings.Set(u"ReportingStyle"_s, false, style);
}

void QuizSettingsWindow::InstructorEmailField_TextChange()
{
    if (Suppressed(mInstructorEmailField))
        return;
    // Typing turns the field to the normal colour, which marks its text as a real address for
    // ShowsPlaceholder.
    SetTextColor(mInstructorEmailField, NormalTextColor());
    mQuizSettings.Set(u"EmailTo"_s, false, mInstructorEmailField->text());
}

void QuizSettingsWindow::InstructorEmailField_LostFocus()
{
    if (!Suppressed(mInstructorEmailField))
        ValidateEmailIfNew();
}

void QuizSettingsWindow::CipherPasswordField_TextChange()
{
    if (!Suppressed(mCipherPasswordField))
        mQuizSettings.Set(u"EmailPassword"_s, false, mCipherPasswordField->text());
}

void QuizSettingsWindow::CipherPasswordField_LostFocus()
{
    if (!Suppressed(mCipherPasswordField))
        ConfirmPasswordIfNew();
}

void QuizSettingsWindow::SetEmailGreyText()
{
    // Without this the example address would be stored as the teacher's own.
    ScopedEventSuppression suppress(mInstructorEmailField);
    SetTextColor(mInstructorEmailField, PlaceholderColor());
    mInstructorEmailField->setText(ExampleEmailAddress());
}

void QuizSettingsWindow::SetEmailBlackText()
{
    // Both fields are filled from the store, so writing the same values back is pointless and
    // would only run the change handlers.
    ScopedEventSuppression email(mInstructorEmailField);
    ScopedEventSuppression password(mCipherPasswordField);
    SetTextColor(mInstructorEmailField, NormalTextColor());
    mInstructorEmailField->setText(mQuizSettings.GetString(u"EmailTo"_s, QString()));
    mCipherPasswordField->ShowPassword(mQuizSettings.GetString(u"EmailPassword"_s, QString()));
}

// Returns true when the window may go on to close. The lost-focus handler ignores the answer;
// Event_CancelClose acts on it.
bool QuizSettingsWindow::ValidateEmailIfNew()
{
    // A focus change caused by the question starts no second check and writes nothing.
    ScopedEventSuppression suppress(mInstructorEmailField);
    const QString text = mInstructorEmailField->text();
    const QString stored = mQuizSettings.GetString(u"EmailTo"_s, QString());
    // After opening with an empty address the old value is the sentinel, so even the blank field
    // counts as new once.
    const bool isNew = mOldEmailAddress.compare(stored, Qt::CaseInsensitive) != 0;
    // Seen before asking: a question answered once is not asked again for the same address.
    mOldEmailAddress = stored;
    // A disabled field means that results are not sent by e-mail, so its address needs no check.
    if (!mInstructorEmailField->isEnabled() || !isNew)
        return true;
    if (text.isEmpty()) {
        return Ask(u"The email address field is blank.  Are you sure you sure that is ok?"_s,
                   u"If left blank, students will need to manually enter an email address to send their results."_s);
    }
    if (SettingsText::LooksLikeEmailAddress(text))
        return true;
    return Ask(u"The text in the email address field does not appear to be well formed. Are you sure you sure that "
               "is ok?"_s,
               u"Example of a well formed address: "_s + ExampleEmailAddress() + u' ');
}

bool QuizSettingsWindow::ConfirmPasswordIfNew()
{
    ScopedEventSuppression suppress(mCipherPasswordField);
    const QString text = mCipherPasswordField->text();
    // Must come before the next line, which replaces the old password that this compares with.
    const bool same = mCipherPasswordField->PasswordEqual(mOldCipherPassword);
    mOldCipherPassword = mQuizSettings.GetString(u"EmailPassword"_s, QString());
    if (!mCipherPasswordField->isEnabled() || same)
        return true;
    // Unlike a blank address, an empty password cannot be confirmed: the teacher is told, and
    // false keeps the window open when it was closing.
    if (text.isEmpty()) {
        Tell(u"You must specify an encryption password"_s);
        return false;
    }
    const bool confirmed = mConfirmPassword(text, this);
    // Ask and Tell do this themselves; the password dialog goes through neither, so it is done
    // here.
    ComeBackAfterQuestion();
    return confirmed;
}
