#pragma once

#include "app/quizsettingswindowui.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class HTMLCanvas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QuizSettings;
class UberPasswordField;
class WindowParent;

// The floating window that edits one quiz's settings, or the defaults of new quizzes, live:
// six tabs, no OK or Cancel; every control writes its key into the store the moment it
// changes. Handlers skip their write while the application's event suppressor silences the
// control, which is how the window fills itself without writing. A new e-mail address and a
// new results password are checked when their field loses the focus and when the window is
// asked to close, which it refuses while a check fails.
class QuizSettingsWindow : public QWidget, public QuizSettingsWindowUI
{
    Q_OBJECT

public:
    // Asks for the password a second time; true when the teacher confirmed it.
    using ConfirmPassword = std::function<bool(const QString& password, QWidget* parent)>;

    // The store must outlive the window. A parent that is a widget (a document window) keeps
    // the window above it; the parent is told when the window closes, while it exists.
    // Without confirmPassword, ConfirmPasswordDialog asks.
    QuizSettingsWindow(QuizSettings& settings, WindowParent* parent, ConfirmPassword confirmPassword = {});

    bool PassesCloseChecks() override;
    void CloseWithoutChecks() override;

    QTabWidget* SettingsPanel() const { return mSettingsPanel; }
    QComboBox* TestSelfTestPop() const { return mTestSelfTestPop; }
    QCheckBox* GetStudentNameBox() const { return mGetStudentNameBox; }
    QComboBox* DefaultFontPop() const { return mDefaultFontPop; }
    QComboBox* DefaultSizeCombo() const { return mDefaultSizeCombo; }
    // Index 0 the width, 1 the height.
    QCheckBox* ConstrainCheckBox(int index) const { return mConstrainCheckBox.at(index); }
    QLineEdit* ConstrainEditField(int index) const { return mConstrainEditField.at(index); }
    // Capitalization, spacing, punctuation.
    QCheckBox* IgnoreCheckbox(int index) const { return mIgnoreCheckbox.at(index); }
    HTMLCanvas* WarningCanvas1() const { return mWarningCanvas1; }
    // Multiple choice, true or false, short answer, fill in the blanks, cloze.
    QLineEdit* ScoringField(int index) const { return mScoringField.at(index); }
    // Index 0 per blank, 1 per question.
    QRadioButton* FillInRadios(int index) const { return mFillInRadios.at(index); }
    QRadioButton* ClozeRadios(int index) const { return mClozeRadios.at(index); }
    QCheckBox* ReportTimeElapsedBox() const { return mReportTimeElapsedBox; }
    QCheckBox* DisplayTimeElapsedBox() const { return mDisplayTimeElapsedBox; }
    QCheckBox* EnforceTimeLimitBox() const { return mEnforceTimeLimitBox; }
    QWidget* EnforceTimeLimitGroup() const { return mEnforceTimeLimitGroup; }
    // Index 0 the hours, 1 the minutes.
    QLineEdit* EnforceTimeField(int index) const { return mEnforceTimeField.at(index); }
    QCheckBox* GiveTimeLeftWarningBox() const { return mGiveTimeLeftWarningBox; }
    QLineEdit* MinutesLeftWarningField() const { return mMinutesLeftWarningField; }
    QCheckBox* OnScreenReportingBox() const { return mOnScreenReportingBox; }
    QComboBox* ResultsReportingPop() const { return mResultsReportingPop; }
    QLabel* InstructorEmailPrompt() const { return mInstructorEmailPrompt; }
    QLineEdit* InstructorEmailField() const { return mInstructorEmailField; }
    QLabel* CipherPasswordPrompt() const { return mCipherPasswordPrompt; }
    UberPasswordField* CipherPasswordField() const { return mCipherPasswordField; }
    // Product and company link, "Powered by" menu, "Create Your Own Quiz" link.
    QCheckBox* HypeCheckBox(int index) const { return mHypeCheckBox.at(index); }

    // The example address that the disabled, empty e-mail field shows, and its colour.
    static QString ExampleEmailAddress();
    static QColor PlaceholderColor();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Focus lost by the user's doing (LostFocus) and the keys that fields refuse.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (quizsettingswindow.cpp).
    void CreateGeneralTab(QWidget* page);
    void CreateGradingTab(QWidget* page);
    void CreateScoringTab(QWidget* page);
    void CreateTimingTab(QWidget* page);
    void CreateReportingTab(QWidget* page);
    void CreateHypeTab(QWidget* page);
    void ConnectHandlers();
    void Event_Activate();
    void Event_Close();

    // General, Grading, Scoring, Timing and Hype (quizsettingsgeneral.cpp).
    void SettingsPanel_Change();
    void TestSelfTestPop_Change();
    void GetStudentNameBox_Action();
    void DefaultFontPop_Change();
    void DefaultSizeCombo_TextChanged();
    void ConstrainCheckBox_Action(int index);
    void ConstrainEditField_TextChange(int index);
    void ConstrainEditField_LostFocus(int index);
    void IgnoreCheckbox_Action(int index);
    void ScoringField_TextChange(int index);
    bool ScoringField_KeyDown(int index, const QString& key);
    void ScoringField_LostFocus(int index);
    void FillInRadios_Action(int index);
    void ClozeRadios_Action(int index);
    void ReportTimeElapsedBox_Action();
    void DisplayTimeElapsedBox_Action();
    void EnforceTimeLimitBox_Action();
    void EnforceTimeField_TextChange(int index);
    void EnforceTimeField_LostFocus();
    void GiveTimeLeftWarningBox_Action();
    void MinutesLeftWarningField_TextChange();
    void MinutesLeftWarningField_LostFocus();
    void HypeCheckBox_Action(int index);
    void UpdateMMContraintControls(int index);
    void ExtractConstraintFromControl(int index);
    void InitDefaultFontPop();
    int GetTimeLimitInMinutes() const;
    void SetTimeFields(int minutes);

    // Reporting and its checks (quizsettingsreporting.cpp).
    void OnScreenReportingBox_Action();
    void ResultsReportingPop_Change();
    void InstructorEmailField_TextChange();
    void InstructorEmailField_LostFocus();
    void CipherPasswordField_TextChange();
    void CipherPasswordField_LostFocus();
    void SetEmailGreyText();
    void SetEmailBlackText();
    bool ValidateEmailIfNew();
    bool ConfirmPasswordIfNew();

    // Opening and the close check (quizsettingsopen.cpp).
    void Event_Open();
    bool Event_CancelClose();

    // Questions and messages of the checks, with the platform's affirmative and cancel
    // buttons (Ask: true for the affirmative one) or one OK button (Tell).
    bool Ask(const QString& message, const QString& explanation);
    void Tell(const QString& text);
    void ComeBackAfterQuestion();
    bool Suppressed(const QObject* control) const;

    std::array<int, 2> mMMConstraints{0, 0};
    QuizSettings& mQuizSettings;
    WindowParent* mParentWindow;
    // Guards mParentWindow when the parent is a QObject; null and unused otherwise.
    QPointer<QObject> mParentObject;
    bool mParentIsObject;
    QString mOldEmailAddress;
    QString mOldCipherPassword;
    ConfirmPassword mConfirmPassword;
    bool mSkipCloseChecks = false;

    QTabWidget* mSettingsPanel = nullptr;
    QComboBox* mTestSelfTestPop = nullptr;
    QCheckBox* mGetStudentNameBox = nullptr;
    QComboBox* mDefaultFontPop = nullptr;
    QComboBox* mDefaultSizeCombo = nullptr;
    std::array<QCheckBox*, 2> mConstrainCheckBox{};
    std::array<QLineEdit*, 2> mConstrainEditField{};
    std::array<QCheckBox*, 3> mIgnoreCheckbox{};
    HTMLCanvas* mWarningCanvas1 = nullptr;
    std::array<QLineEdit*, 5> mScoringField{};
    std::array<QRadioButton*, 2> mFillInRadios{};
    std::array<QRadioButton*, 2> mClozeRadios{};
    QCheckBox* mReportTimeElapsedBox = nullptr;
    QCheckBox* mDisplayTimeElapsedBox = nullptr;
    QCheckBox* mEnforceTimeLimitBox = nullptr;
    QWidget* mEnforceTimeLimitGroup = nullptr;
    std::array<QLineEdit*, 2> mEnforceTimeField{};
    QCheckBox* mGiveTimeLeftWarningBox = nullptr;
    QLineEdit* mMinutesLeftWarningField = nullptr;
    QCheckBox* mOnScreenReportingBox = nullptr;
    QComboBox* mResultsReportingPop = nullptr;
    QLabel* mInstructorEmailPrompt = nullptr;
    QLineEdit* mInstructorEmailField = nullptr;
    QLabel* mCipherPasswordPrompt = nullptr;
    UberPasswordField* mCipherPasswordField = nullptr;
    std::array<QCheckBox*, 3> mHypeCheckBox{};
};
