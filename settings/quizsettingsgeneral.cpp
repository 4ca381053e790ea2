// The General, Grading, Scoring, Timing and Hype tabs: each control writes its key at once.
#include "settings/quizsettingswindow.h"

#include "controls/systembeep.h"
#include "foundation/eventsuppressor.h"
#include "foundation/globals.h"
#include "foundation/textnumber.h"
#include "prefs/quizsettings.h"
#include "prefs/settingranges.h"
#include "settings/settingstext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// In these tables the position of a key is the index of its control: index 0 of the constraints is
// the width box and field, index 1 the height. The handlers below take that index, so the order
// here must match the order in which the Create functions of the tabs fill the control arrays.
const QString kMMConstraintKeys[2] = {u"MM_MaxWidth"_s, u"MM_MaxHeight"_s};
const QString kIgnoreKeys[3] = {u"IgnoreCapitalization"_s, u"IgnoreSpacing"_s, u"IgnorePunctuation"_s};
const QString kScoringKeys[5] = {u"ScoringMultipleChoice"_s, u"ScoringTrueFalse"_s, u"ScoringShortAnswer"_s,
                                 u"ScoringFillInBlanks"_s, u"ScoringCloze"_s};
const QString kHypeKeys[3] = {u"HypeProductCompanyLink"_s, u"HypePoweredByVTMenu"_s, u"HypeCreateYourOwnLink"_s};

// No limit is written as -1; an empty or non-positive field that is switched on means 300.
constexpr int kNoLimit = -1;
constexpr int kDefaultLimit = 300;

} // namespace

void QuizSettingsWindow::SettingsPanel_Change()
{
    if (!Suppressed(mSettingsPanel))
        mQuizSettings.Set(u"ActiveTabIndex"_s, false, mSettingsPanel->currentIndex());
}

void QuizSettingsWindow::TestSelfTestPop_Change()
{
    // Index 0 of the pop-up is "Test", index 1 "Practice Test".
    if (!Suppressed(mTestSelfTestPop))
        mQuizSettings.Set(u"IsSelfTest"_s, false, mTestSelfTestPop->currentIndex() == 1);
}

void QuizSettingsWindow::GetStudentNameBox_Action()
{
    if (!Suppressed(mGetStudentNameBox))
        mQuizSettings.Set(u"AskName"_s, false, mGetStudentNameBox->isChecked());
}

void QuizSettingsWindow::DefaultFontPop_Change()
{
    // An index of -1 means that no font is chosen; nothing is written then, and the stored name
    // stays.
    if (!Suppressed(mDefaultFontPop) && mDefaultFontPop->currentIndex() >= 0)
        mQuizSettings.Set(u"DefaultTextFont"_s, false, mDefaultFontPop->currentText());
}

void QuizSettingsWindow::DefaultSizeCombo_TextChanged()
{
    // The field takes only digits up to the largest size; a size on its way (empty, "0") is not written,
    // and a size is written as it reads back ("013" as "13").
    if (!Suppressed(mDefaultSizeCombo) && mDefaultSizeCombo->lineEdit()->hasAcceptableInput())
        mQuizSettings.Set(u"DefaultTextSize"_s, false, Globals::StrIntStr(mDefaultSizeCombo->currentText()));
}

// Must run with the window's events suppressed, as in Event_Open: adding the first item to an
// empty pop-up selects it, and DefaultFontPop_Change would store that font over the quiz's own.
void QuizSettingsWindow::InitDefaultFontPop()
{
    QStringList families = QFontDatabase::families();
    const QString stored = mQuizSettings.GetString(u"DefaultTextFont"_s, QString());
    // A quiz keeps its font where this machine lacks it (shown in a substitute): the pop-up
    // names it all the same, rather than showing nothing.
    if (!stored.isEmpty() && !families.contains(stored, Qt::CaseInsensitive))
        families.append(stored);
    families.sort(Qt::CaseInsensitive);
    int chosen = -1;
    for (const QString& family : families) {
        mDefaultFontPop->addItem(family);
        // Compared without regard to case, like the check above, so a name stored in other
        // capitals still finds its entry.
        if (family.compare(stored, Qt::CaseInsensitive) == 0)
            chosen = mDefaultFontPop->count() - 1;
    }
    // Without a stored font this is -1, which also undoes the selection that adding the first item
    // made.
    mDefaultFontPop->setCurrentIndex(chosen);
}

void QuizSettingsWindow::ConstrainCheckBox_Action(int index)
{
    if (Suppressed(mConstrainCheckBox[index]))
        return;
    // The order matters: the first call writes the limit that the controls stand for, and the
    // second reads it back into them. Ticking a box beside an empty field thus stores 300 and then
    // shows 300 in the field; clearing the box stores -1 and empties the field.
    ExtractConstraintFromControl(index);
    UpdateMMContraintControls(index);
}

void QuizSettingsWindow::ConstrainEditField_TextChange(int index)
{
    if (!Suppressed(mConstrainEditField[index]))
        ExtractConstraintFromControl(index);
}

void QuizSettingsWindow::ConstrainEditField_LostFocus(int index)
{
    // Not suppressed: the field's text change writes both limits again, unchanged.
    if (mMMConstraints[index] > 0)
        mConstrainEditField[index]->setText(Globals::IntStr(mMMConstraints[index]));
}

void QuizSettingsWindow::ExtractConstraintFromControl(int index)
{
    if (!mConstrainCheckBox[index]->isChecked()) {
        mMMConstraints[index] = kNoLimit;
    } else {
        const int limit = TextNumber::ValInt(mConstrainEditField[index]->text());
        mMMConstraints[index] = limit < 1 ? kDefaultLimit : limit;
    }
    // Both limits are written, whichever control changed, so both array entries must have been
    // loaded before. UpdateMMContraintControls does that when the window opens.
    for (int i = 0; i < 2; ++i)
        mQuizSettings.Set(kMMConstraintKeys[i], false, mMMConstraints[i]);
}

void QuizSettingsWindow::UpdateMMContraintControls(int index)
{
    // Setting the box and the field signals their handlers, which would write limits back while
    // the controls are only half updated.
    ScopedEventSuppression suppress(this);
    for (int i = 0; i < 2; ++i)
        mMMConstraints[i] = mQuizSettings.GetInteger(kMMConstraintKeys[i], 0);
    // A missing key reads as 0 and counts as no limit, just as the stored -1 does.
    const bool limited = mMMConstraints[index] >= 1;
    mConstrainCheckBox[index]->setChecked(limited);
    mConstrainEditField[index]->setEnabled(limited);
    mConstrainEditField[index]->setText(limited ? Globals::IntStr(mMMConstraints[index]) : QString());
}

void QuizSettingsWindow::IgnoreCheckbox_Action(int index)
{
    if (!Suppressed(mIgnoreCheckbox[index]))
        mQuizSettings.Set(kIgnoreKeys[index], false, mIgnoreCheckbox[index]->isChecked());
}

void QuizSettingsWindow::ScoringField_TextChange(int index)
{
    // The store gets the normalized text at each keystroke, while the field keeps what was typed
    // until it loses the focus, so the text does not change under the typist's hands.
    if (!Suppressed(mScoringField[index]))
        mQuizSettings.Set(kScoringKeys[index], false, SettingRanges::NormalizeScoringString(mScoringField[index]->text()));
}

// Returns true to swallow the key, which eventFilter passes on to Qt. A key without text, such as
// an arrow, skips the loop and is let through.
bool QuizSettingsWindow::ScoringField_KeyDown(int index, const QString& key)
{
    for (const QChar c : key) {
        const bool digit = c >= u'0' && c <= u'9';
        // With "1.5" in the field, a further point is refused.
        const bool firstPoint = c == u'.' && !mScoringField[index]->text().contains(u'.');
        // Control characters must pass, or Backspace (8), Tab (9) and Delete (127) would only
        // beep.
        const bool control = c.unicode() < 32 || c.unicode() == 127;
        if (!digit && !firstPoint && !control) {
            SystemBeep();
            return true;
        }
    }
    return false;
}

void QuizSettingsWindow::ScoringField_LostFocus(int index)
{
    // The text change has already stored the normalized value, so only the display needs to catch
    // up.
    ScopedEventSuppression suppress(mScoringField[index]);
    mScoringField[index]->setText(SettingRanges::NormalizeScoringString(mScoringField[index]->text()));
}

void QuizSettingsWindow::FillInRadios_Action(int index)
{
    // Index 0 is the "Blank" button and index 1 "Question"; the key holds true for scoring per
    // blank.
    if (!Suppressed(mFillInRadios[index]))
        mQuizSettings.Set(u"ScoringFillInBlanksPerBlank"_s, false, index == 0);
}

void QuizSettingsWindow::ClozeRadios_Action(int index)
{
    if (!Suppressed(mClozeRadios[index]))
        mQuizSettings.Set(u"ScoringClozePerBlank"_s, false, index == 0);
}

void QuizSettingsWindow::ReportTimeElapsedBox_Action()
{
    if (!Suppressed(mReportTimeElapsedBox))
        mQuizSettings.Set(u"ReportElapsedTime"_s, false, mReportTimeElapsedBox->isChecked());
}

void QuizSettingsWindow::DisplayTimeElapsedBox_Action()
{
    if (!Suppressed(mDisplayTimeElapsedBox))
        mQuizSettings.Set(u"DisplayTimer"_s, false, mDisplayTimeElapsedBox->isChecked());
}

void QuizSettingsWindow::EnforceTimeLimitBox_Action()
{
    // The group follows the box also while the window fills itself.
    mEnforceTimeLimitGroup->setEnabled(mEnforceTimeLimitBox->isChecked());
    if (!Suppressed(mEnforceTimeLimitBox))
        mQuizSettings.Set(u"TimeLimitOn"_s, false, mEnforceTimeLimitBox->isChecked());
}

int QuizSettingsWindow::GetTimeLimitInMinutes() const
{
    return SettingsText::TimeLimitInMinutes(mEnforceTimeField[0]->text(), mEnforceTimeField[1]->text());
}

void QuizSettingsWindow::SetTimeFields(int minutes)
{
    // Both fields are held quiet until the pair is complete; otherwise the handler would store the
    // new hours combined with the old minutes.
    ScopedEventSuppression hours(mEnforceTimeField[0]);
    ScopedEventSuppression rest(mEnforceTimeField[1]);
    // 95 minutes are shown as 95 / 60 = 1 hour and 95 % 60 = 35 minutes.
    mEnforceTimeField[0]->setText(Globals::IntStr(minutes / 60));
    mEnforceTimeField[1]->setText(Globals::IntStr(minutes % 60));
}

void QuizSettingsWindow::EnforceTimeField_TextChange(int index)
{
    // The limit is one key made from both fields, so a change in either writes the whole total.
    if (!Suppressed(mEnforceTimeField[index]))
        mQuizSettings.Set(u"TimeLimitInMinutes"_s, false, Globals::IntStr(GetTimeLimitInMinutes()));
}

void QuizSettingsWindow::EnforceTimeField_LostFocus()
{
    // Shows the total again in whole hours and a rest below 60: a total of 90 comes back as 1 and
    // 30.
    SetTimeFields(GetTimeLimitInMinutes());
}

void QuizSettingsWindow::GiveTimeLeftWarningBox_Action()
{
    // Stands before the suppression test because Event_Open relies on this call to set the field's
    // state.
    mMinutesLeftWarningField->setEnabled(mGiveTimeLeftWarningBox->isChecked());
    if (!Suppressed(mGiveTimeLeftWarningBox))
        mQuizSettings.Set(u"WarningMinutesLeftOn"_s, false, mGiveTimeLeftWarningBox->isChecked());
}

void QuizSettingsWindow::MinutesLeftWarningField_TextChange()
{
    if (!Suppressed(mMinutesLeftWarningField) && mMinutesLeftWarningField->hasAcceptableInput())
        mQuizSettings.Set(u"WarningMinutesLeft"_s, false, Globals::StrIntStr(mMinutesLeftWarningField->text()));
}

void QuizSettingsWindow::MinutesLeftWarningField_LostFocus()
{
    // The comparison only means something while both the limit and the warning are switched on.
    if (!mEnforceTimeLimitBox->isChecked() || !mGiveTimeLeftWarningBox->isChecked())
        return;
    const int warning = TextNumber::ValInt(mMinutesLeftWarningField->text());
    // Equal times pass: with a limit of 30 minutes, a warning at 30 is accepted and one at 31
    // brings the message. It only informs; both values stay stored.
    if (warning > 0 && GetTimeLimitInMinutes() < warning)
        Tell(u"Warning: The time specified is longer than the test itself."_s);
}

void QuizSettingsWindow::HypeCheckBox_Action(int index)
{
    if (!Suppressed(mHypeCheckBox[index]))
        mQuizSettings.Set(kHypeKeys[index], false, mHypeCheckBox[index]->isChecked());
}
