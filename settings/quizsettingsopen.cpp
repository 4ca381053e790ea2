// Loading the window from its store when it opens, and the checks that may keep it open.
#include "settings/quizsettingswindow.h"

#include "controls/uberpasswordfield.h"
#include "foundation/eventsuppressor.h"
#include "foundation/globals.h"
#include "prefs/quizsettings.h"
#include "prefs/settingranges.h"
#include "settings/settingstext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Stands for "not checked yet" in place of an empty stored address or password, so that the
// first check after opening treats them as new. Nobody types a control character.
const QString kUncheckedSentinel = u"\u0001unchecked\u0001"_s;

} // namespace

void QuizSettingsWindow::Event_Open()
{
    ScopedEventSuppression suppress(this);
    const QuizSettings& store = mQuizSettings;
    mTestSelfTestPop->setCurrentIndex(store.GetBool(u"IsSelfTest"_s, false) ? 1 : 0);
    mGetStudentNameBox->setChecked(store.GetBool(u"AskName"_s, true));
    // Qt signals nothing when a control is set to the value it has: the handlers of the three
    // controls that others depend on then run here, so that the dependent states hold anyway.
    const int style = store.GetInteger(u"ReportingStyle"_s, 0);
    const bool styleUnchanged = mResultsReportingPop->currentIndex() == style;
    mResultsReportingPop->setCurrentIndex(style);
    if (styleUnchanged)
        ResultsReportingPop_Change();
    mOnScreenReportingBox->setChecked(store.GetBool(u"ShowResultsOnScreen"_s, false));
    if (mResultsReportingPop->currentIndex() == 1 || !store.GetString(u"EmailTo"_s, QString()).isEmpty())
        SetEmailBlackText();
    else
        SetEmailGreyText();
    mCipherPasswordField->ShowPassword(store.GetString(u"EmailPassword"_s, QString()));
    InitDefaultFontPop();
    mDefaultSizeCombo->setEditText(Globals::StrIntStr(store.GetString(u"DefaultTextSize"_s, QString())));
    UpdateMMContraintControls(0);
    UpdateMMContraintControls(1);
    mIgnoreCheckbox[0]->setChecked(store.GetBool(u"IgnoreCapitalization"_s, true));
    mIgnoreCheckbox[1]->setChecked(store.GetBool(u"IgnoreSpacing"_s, true));
    mIgnoreCheckbox[2]->setChecked(store.GetBool(u"IgnorePunctuation"_s, false));
    const QString scoringKeys[5] = {u"ScoringMultipleChoice"_s, u"ScoringTrueFalse"_s, u"ScoringShortAnswer"_s,
                                    u"ScoringFillInBlanks"_s, u"ScoringCloze"_s};
    for (int i = 0; i < 5; ++i)
        mScoringField[i]->setText(SettingRanges::NormalizeScoringString(store.GetString(scoringKeys[i], u"1"_s)));
    mReportTimeElapsedBox->setChecked(store.GetBool(u"ReportElapsedTime"_s, true));
    mDisplayTimeElapsedBox->setChecked(store.GetBool(u"DisplayTimer"_s, false));
    const bool timeLimitOn = store.GetBool(u"TimeLimitOn"_s, false);
    const bool timeLimitUnchanged = mEnforceTimeLimitBox->isChecked() == timeLimitOn;
    mEnforceTimeLimitBox->setChecked(timeLimitOn);
    if (timeLimitUnchanged)
        EnforceTimeLimitBox_Action();
    SetTimeFields(store.GetInteger(u"TimeLimitInMinutes"_s, 30));
    const bool warningOn = store.GetBool(u"WarningMinutesLeftOn"_s, true);
    const bool warningUnchanged = mGiveTimeLeftWarningBox->isChecked() == warningOn;
    mGiveTimeLeftWarningBox->setChecked(warningOn);
    if (warningUnchanged)
        GiveTimeLeftWarningBox_Action();
    mMinutesLeftWarningField->setText(Globals::IntStr(store.GetInteger(u"WarningMinutesLeft"_s, 5)));
    mFillInRadios[store.GetBool(u"ScoringFillInBlanksPerBlank"_s, true) ? 0 : 1]->setChecked(true);
    mClozeRadios[store.GetBool(u"ScoringClozePerBlank"_s, true) ? 0 : 1]->setChecked(true);
    const QString address = store.GetString(u"EmailTo"_s, QString());
    mOldEmailAddress = address.isEmpty() ? kUncheckedSentinel : address;
    const QString password = store.GetString(u"EmailPassword"_s, QString());
    mOldCipherPassword = password.isEmpty() ? kUncheckedSentinel : password;
    mHypeCheckBox[0]->setChecked(store.GetBool(u"HypeProductCompanyLink"_s, false));
    mHypeCheckBox[1]->setChecked(store.GetBool(u"HypePoweredByVTMenu"_s, false));
    mHypeCheckBox[2]->setChecked(store.GetBool(u"HypeCreateYourOwnLink"_s, false));
    mSettingsPanel->setCurrentIndex(store.GetInteger(u"ActiveTabIndex"_s, 0));
}

bool QuizSettingsWindow::Event_CancelClose()
{
    // Whether the application is quitting does not matter: a refusal holds then too.
    if (!ValidateEmailIfNew())
        return true;
    return !ConfirmPasswordIfNew();
}
