// The quiz settings window's frame: its controls and their places, activation and closing.
#include "settings/quizsettingswindow.h"

#include "app/windowparent.h"
#include "controls/uberpasswordfield.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "foundation/eventsuppressor.h"
#include "foundation/msgbox.h"
#include "html/htmlcanvas.h"
#include "prefs/quizsettings.h"
#include "prefs/settingranges.h"
#include "settings/confirmpassworddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Makes a tab's controls at the window's pixel places: the page starts below the tab bar.
class Placer
{
public:
    // The panel must already have its place and at least one tab, as the origin comes from both.
    // The size hint is used because the tab bar has not been laid out before the window is shown.
    // With the panel at (20, 14) and a bar 24 pixels high, for example, the origin is (20, 38),
    // and a control meant for (87, 65) in the window lands at (67, 27) on the page.
    Placer(QWidget* page, const QTabWidget* panel)
        : mPage(page)
        , mOrigin(panel->pos() + QPoint(0, panel->tabBar()->sizeHint().height()))
    {
    }

    // Returns the control in its own type, so that a caller can create, place and store it in one
    // expression. The page owns it from then on.
    template <typename Control>
    Control* Place(Control* control, int left, int top, int width, int height) const
    {
        // The parent comes first: setParent moves a widget to (0, 0) of its new parent, which
        // would undo a geometry set earlier.
        control->setParent(mPage);
        control->setGeometry(left - mOrigin.x(), top - mOrigin.y(), width, height);
        return control;
    }

    QLabel* Label(const QString& caption, int left, int top, int width, bool rightAligned = false) const
    {
        auto* label = Place(new QLabel(caption), left, top, width, 20);
        // Setting an alignment replaces the whole default, so the vertical centring has to be
        // named again.
        if (rightAligned)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }

    QCheckBox* CheckBox(const QString& caption, int left, int top, int width) const
    {
        return Place(new QCheckBox(caption), left, top, width, 20);
    }

    QLineEdit* Field(const QString& text, int left, int top, int width, bool rightAligned = false) const
    {
        auto* field = Place(new QLineEdit(text), left, top, width, 22);
        if (rightAligned)
            field->setAlignment(Qt::AlignRight);
        return field;
    }

    QComboBox* Popup(const QStringList& items, int left, int top, int width, int height = 20) const
    {
        auto* popup = Place(new QComboBox, left, top, width, height);
        // Adding to an empty pop-up selects the first entry; with an empty list the index stays
        // -1.
        popup->addItems(items);
        return popup;
    }

private:
    QWidget* mPage;
    // The window position of the page's top left corner, taken off each control's place.
    QPoint mOrigin;
};

} // namespace

// The parent is an interface that may or may not be a widget. If it is none, the cast gives null
// and this becomes a window without a Qt parent. The object pointer and the flag beside it let
// Event_Close tell a parent that has gone from one that never was a QObject. An empty
// confirmPassword falls back to the real dialog, so a caller can put its own answer in its place.
QuizSettingsWindow::QuizSettingsWindow(QuizSettings& settings, WindowParent* parent, ConfirmPassword confirmPassword)
    : QWidget(dynamic_cast<QWidget*>(parent), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , mQuizSettings(settings)
    , mParentWindow(parent)
    , mParentObject(dynamic_cast<QObject*>(parent))
    , mParentIsObject(dynamic_cast<QObject*>(parent) != nullptr)
    , mConfirmPassword(confirmPassword ? std::move(confirmPassword) : ConfirmPassword(&ConfirmPasswordDialog::ShowModal))
{
    // Closing deletes the window, so it must be made with new, and its pointer must not be used
    // after a successful close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u" "_s);
    setFixedSize(578, 291);

    mSettingsPanel = new QTabWidget(this);
    // Leaves margins of 20 on the left, right and bottom and 14 on top: 20 + 538 + 20 = 578 and 14
    // + 257 + 20 = 291.
    mSettingsPanel->setGeometry(20, 14, 538, 257);
    // The page must be in the panel before its Create function runs, since Placer measures the tab
    // bar. The order of the calls below also fixes the numbers stored as "ActiveTabIndex", so a
    // tab put in between would shift the stored choice.
    const auto addTab = [this](const QString& name) {
        auto* page = new QWidget;
        mSettingsPanel->addTab(page, name);
        return page;
    };
    CreateGeneralTab(addTab(u"General"_s));
    CreateGradingTab(addTab(u"Grading"_s));
    CreateScoringTab(addTab(u"Scoring"_s));
    CreateTimingTab(addTab(u"Timing"_s));
    CreateReportingTab(addTab(u"Reporting"_s));
    CreateHypeTab(addTab(u"Hype"_s));

    // There may be no screen at all; the window then stays where the system puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Connecting comes after the Create functions, so that their starting values reach no handler
    // and are not stored. It comes before Event_Open, which counts on the signals: it calls the
    // handlers of the controls that others depend on only where a value did not change, and leaves
    // the rest to the connections.
    ConnectHandlers();
    Event_Open();
}

void QuizSettingsWindow::CreateGeneralTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    at.Label(u"Quiz Type:"_s, 87, 65, 131, true);
    mTestSelfTestPop = at.Popup({u"Test"_s, u"Practice Test"_s}, 230, 65, 179);
    mTestSelfTestPop->setToolTip(u"Test: No Grading is done until the test is submitted, at which point correction of "
                                 "answers is not allowed.\n\nPractice Test: Questions are graded on the go, and can be "
                                 "changed at any time (even after submission) for full points."_s);
    mGetStudentNameBox = at.CheckBox(u"Ask for student's name"_s, 230, 97, 179);
    mGetStudentNameBox->setChecked(true);
    at.Label(u"Default Text Font:"_s, 87, 129, 133, true);
    mDefaultFontPop = at.Popup({}, 231, 129, 178);
    at.Label(u"Default Text Size:"_s, 87, 162, 133, true);
    mDefaultSizeCombo = at.Popup({u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"18"_s, u"24"_s, u"32"_s},
                                  231, 161, 178, 22);
    // Must precede the validator: a pop-up that is not editable has no line edit to take one.
    mDefaultSizeCombo->setEditable(true);
    // Otherwise Enter would add each typed size to the list.
    mDefaultSizeCombo->setInsertPolicy(QComboBox::NoInsert);
    // DefaultSizeCombo_TextChanged depends on this validator: its test for acceptable input is
    // what keeps half-typed sizes out of the store.
    mDefaultSizeCombo->setValidator(
        new QIntValidator(SettingRanges::kSmallestTextSize, SettingRanges::kLargestTextSize, mDefaultSizeCombo));
    const QString constrain[2] = {u"Constrain multimedia width to"_s, u"Constrain multimedia height to"_s};
    for (int i = 0; i < 2; ++i) {
        // The rows lie at 196 and 228. The fields start a pixel higher than their labels, being 22
        // pixels tall against 20.
        const int top = 196 + 32 * i;
        mConstrainCheckBox[i] = at.CheckBox(constrain[i], 133, top, 221);
        mConstrainEditField[i] = at.Field(QString(), 360, top - 1, 47);
        at.Label(u"pixels"_s, 415, top, 45);
    }
}

void QuizSettingsWindow::CreateGradingTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    const QString ignore[3] = {u"Ignore Capitalization"_s, u"Ignore spacing"_s, u"Ignore Punctuation"_s};
    for (int i = 0; i < 3; ++i)
        mIgnoreCheckbox[i] = at.CheckBox(ignore[i], 212, 98 + 32 * i, 161);
    // Taller than the Mac's 38: the view sets its text at 72 units per inch, a third larger at 96 dpi.
    mWarningCanvas1 = at.Place(new HTMLCanvas, 70, 194, 438, 60);
    // The canvas only shows text, so the keyboard focus passes it by.
    mWarningCanvas1->setFocusPolicy(Qt::NoFocus);
    mWarningCanvas1->mUseBackgroundColor = false;
    mWarningCanvas1->SetEraseBackground(false);
    // Drawn on the window's own background, which Qt paints first.
    mWarningCanvas1->setAttribute(Qt::WA_OpaquePaintEvent, false);
    mWarningCanvas1->SetHTML(u"<font size='12'>Options apply to <b>short answer</b>, <b>fill in the blanks</b>, "
                             "and <b>cloze</b> style questions.</font>"_s);
}

void QuizSettingsWindow::CreateScoringTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    at.Label(u"Point Values For Automatically Graded Question Types:"_s, 65, 58, 359);
    const QString kinds[5] = {u"Multiple Choice:"_s, u"True or False:"_s, u"Short Answer:"_s,
                              u"Fill In the Blanks:"_s, u"Cloze:"_s};
    const int tops[5] = {91, 125, 159, 193, 227};
    for (int i = 0; i < 5; ++i) {
        at.Label(kinds[i], 92, tops[i], 119, true);
        mScoringField[i] = at.Field(u"1"_s, 223, tops[i] - 1, 43, true);
        // The last two kinds, rows 3 and 4, can be scored per blank or per question, so their
        // label is worded and sized to lead up to the radio buttons placed after it.
        at.Label(i < 3 ? u"point(s)"_s : u"point(s) per:"_s, 278, tops[i], i < 3 ? 56 : 85);
    }
    // Each pair of radio buttons is grouped by the canvas that holds it.
    const auto makeRadios = [&at](std::array<QRadioButton*, 2>& radios, int top, int radioTop) {
        QWidget* canvas = at.Place(new QWidget, 354, top, 199, 27);
        radios[0] = new QRadioButton(u"Blank or"_s, canvas);
        // Positions are window pixels less the canvas's own: 359 - 354 puts the first button 5
        // pixels in, and 193 - 191 puts it 2 pixels down in the upper pair.
        radios[0]->setGeometry(359 - 354, radioTop - top, 74, 20);
        radios[1] = new QRadioButton(u"Question"_s, canvas);
        radios[1]->setGeometry(436 - 354, radioTop - top, 83, 20);
        // Gives the pair a choice from the start; Event_Open then checks the stored one, which
        // releases the other.
        radios[0]->setChecked(true);
    };
    makeRadios(mFillInRadios, 191, 193);
    makeRadios(mClozeRadios, 226, 227);
}

void QuizSettingsWindow::CreateTimingTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    mReportTimeElapsedBox = at.CheckBox(u"Report Time Elapsed"_s, 151, 82, 261);
    mReportTimeElapsedBox->setChecked(true);
    mDisplayTimeElapsedBox = at.CheckBox(u"Display Time Elapsed/Remaining"_s, 151, 114, 261);
    mEnforceTimeLimitBox = at.CheckBox(u"Enforce Time Limit"_s, 151, 146, 261);

    // The group's controls are placed in window coordinates relative to the group.
    constexpr int kGroupLeft = 170;
    constexpr int kGroupTop = 170;
    // One widget holds the limit's controls so that enabling or disabling it takes them all along.
    // A control that was disabled by itself, as the minutes field is while its warning box is off,
    // stays disabled when the group comes back.
    mEnforceTimeLimitGroup = at.Place(new QWidget, kGroupLeft, kGroupTop, 364, 72);
    const auto place = [this](QWidget* control, int left, int top, int width, int height) {
        control->setParent(mEnforceTimeLimitGroup);
        control->setGeometry(left - kGroupLeft, top - kGroupTop, width, height);
        return control;
    };
    // The fields here are made without Placer, because their parent is the group and not the page.
    const auto field = [&place](const QString& text, int left, int top) {
        auto* edit = new QLineEdit(text);
        edit->setAlignment(Qt::AlignRight);
        place(edit, left, top, 24, 22);
        return edit;
    };
    mEnforceTimeField[0] = field(u"0"_s, 177, 178);
    place(new QLabel(u"Hours"_s), 207, 179, 51, 20);
    mEnforceTimeField[1] = field(u"30"_s, 256, 179);
    place(new QLabel(u"Minutes"_s), 286, 180, 59, 20);
    mGiveTimeLeftWarningBox = new QCheckBox(u"Give warning when"_s);
    place(mGiveTimeLeftWarningBox, 177, 214, 142, 20);
    mMinutesLeftWarningField = field(u"5"_s, 322, 212);
    // Without the validator every text would count as acceptable, and
    // MinutesLeftWarningField_TextChange would store an empty or out-of-range value.
    mMinutesLeftWarningField->setValidator(
        new QIntValidator(SettingRanges::kShortestTime, SettingRanges::kLongestTime, mMinutesLeftWarningField));
    place(new QLabel(u"minutes are remaining"_s), 354, 213, 166, 20);
}

void QuizSettingsWindow::CreateReportingTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    at.Label(u"Report results to student:"_s, 30, 95, 210, true);
    mOnScreenReportingBox = at.CheckBox(u"at the end of the quiz"_s, 252, 95, 195);
    mOnScreenReportingBox->setToolTip(u"Results will appear on screen where the student can see it.  For maximum test "
                                      "security we recommend using the Encrypted Email function with this option "
                                      "turned off."_s);
    at.Label(u"Report results to instructor by:"_s, 30, 128, 210, true);
    mResultsReportingPop = at.Popup({u"Printer"_s, u"Email (Encrypted)"_s, u"Don't Report"_s}, 252, 127, 254);
    mInstructorEmailPrompt = at.Label(u"Instructor's Email Address:"_s, 30, 161, 210, true);
    // The prompts and fields for e-mail start disabled to match the pop-up's first entry,
    // "Printer"; ResultsReportingPop_Change switches them from then on.
    mInstructorEmailPrompt->setEnabled(false);
    mInstructorEmailField = at.Field(QString(), 252, 160, 254);
    mInstructorEmailField->setEnabled(false);
    // A colour other than the theme's marks the field as holding no typed address, so choosing
    // e-mail loads the stored one first.
    QPalette grey = mInstructorEmailField->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        grey.setColor(group, QPalette::Text, QColor(149, 149, 149));
    mInstructorEmailField->setPalette(grey);
    mCipherPasswordPrompt = at.Label(u"Encryption password:"_s, 69, 194, 171, true);
    mCipherPasswordPrompt->setEnabled(false);
    mCipherPasswordField = at.Place(new UberPasswordField, 252, 193, 254, 22);
    mCipherPasswordField->SetTypingLimit(20);
    mCipherPasswordField->setEnabled(false);
}

void QuizSettingsWindow::CreateHypeTab(QWidget* page)
{
    const Placer at(page, mSettingsPanel);
    at.Place(new QLabel(u"Consider helping us promote Veltrane:"_s), 160, 96, 270, 22);
    const QString hype[3] = {u"Add Product and Company Link"_s, u"Add \"Powered by Veltrane\" Menu"_s,
                             u"Add \"Create Your Own Quiz\" Link"_s};
    for (int i = 0; i < 3; ++i)
        mHypeCheckBox[i] = at.CheckBox(hype[i], 174, 127 + 32 * i, 256);
}

// The signals used here also fire when code sets a control, not only for the user. That is why the
// handlers that write to the store ask Suppressed first, and why code that fills controls holds a
// suppression while it does so.
void QuizSettingsWindow::ConnectHandlers()
{
    connect(mSettingsPanel, &QTabWidget::currentChanged, this, &QuizSettingsWindow::SettingsPanel_Change);
    connect(mTestSelfTestPop, &QComboBox::currentIndexChanged, this, &QuizSettingsWindow::TestSelfTestPop_Change);
    connect(mGetStudentNameBox, &QCheckBox::toggled, this, &QuizSettingsWindow::GetStudentNameBox_Action);
    connect(mDefaultFontPop, &QComboBox::currentIndexChanged, this, &QuizSettingsWindow::DefaultFontPop_Change);
    connect(mDefaultSizeCombo, &QComboBox::editTextChanged, this, &QuizSettingsWindow::DefaultSizeCombo_TextChanged);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, as the loop variable is gone when the signal comes.
        connect(mConstrainCheckBox[i], &QCheckBox::toggled, this, [this, i] { ConstrainCheckBox_Action(i); });
        connect(mConstrainEditField[i], &QLineEdit::textChanged, this, [this, i] { ConstrainEditField_TextChange(i); });
        // Both buttons of a pair signal when the choice moves; acting only on the one switched on
        // gives one write per change.
        connect(mFillInRadios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                FillInRadios_Action(i);
        });
        connect(mClozeRadios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ClozeRadios_Action(i);
        });
        connect(mEnforceTimeField[i], &QLineEdit::textChanged, this, [this, i] { EnforceTimeField_TextChange(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(mIgnoreCheckbox[i], &QCheckBox::toggled, this, [this, i] { IgnoreCheckbox_Action(i); });
        connect(mHypeCheckBox[i], &QCheckBox::toggled, this, [this, i] { HypeCheckBox_Action(i); });
    }
    for (int i = 0; i < 5; ++i)
        connect(mScoringField[i], &QLineEdit::textChanged, this, [this, i] { ScoringField_TextChange(i); });
    connect(mReportTimeElapsedBox, &QCheckBox::toggled, this, &QuizSettingsWindow::ReportTimeElapsedBox_Action);
    connect(mDisplayTimeElapsedBox, &QCheckBox::toggled, this, &QuizSettingsWindow::DisplayTimeElapsedBox_Action);
    connect(mEnforceTimeLimitBox, &QCheckBox::toggled, this, &QuizSettingsWindow::EnforceTimeLimitBox_Action);
    connect(mGiveTimeLeftWarningBox, &QCheckBox::toggled, this, &QuizSettingsWindow::GiveTimeLeftWarningBox_Action);
    connect(mMinutesLeftWarningField, &QLineEdit::textChanged, this,
            &QuizSettingsWindow::MinutesLeftWarningField_TextChange);
    connect(mOnScreenReportingBox, &QCheckBox::toggled, this, &QuizSettingsWindow::OnScreenReportingBox_Action);
    connect(mResultsReportingPop, &QComboBox::currentIndexChanged, this,
            &QuizSettingsWindow::ResultsReportingPop_Change);
    connect(mInstructorEmailField, &QLineEdit::textChanged, this,
            &QuizSettingsWindow::InstructorEmailField_TextChange);
    connect(mCipherPasswordField, &QLineEdit::textChanged, this, &QuizSettingsWindow::CipherPasswordField_TextChange);

    // The lost-focus handlers and the key check are reached only through eventFilter, so a field
    // left out of these loops would get neither.
    for (QLineEdit* field : mConstrainEditField)
        field->installEventFilter(this);
    for (QLineEdit* field : mScoringField)
        field->installEventFilter(this);
    for (QLineEdit* field : mEnforceTimeField)
        field->installEventFilter(this);
    // The cast gives the list one element type; a braced list of mixed pointer types would not
    // compile here.
    for (QLineEdit* field : {mMinutesLeftWarningField, mInstructorEmailField, static_cast<QLineEdit*>(mCipherPasswordField)})
        field->installEventFilter(this);
}

// Sees the events of the fields before they do. The only true it returns comes from a refused key
// in a scoring field; in every other case the field goes on to handle the event itself.
bool QuizSettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent*>(event)->text();
        for (int i = 0; i < 5; ++i) {
            if (watched == mScoringField[i])
                return ScoringField_KeyDown(i, key);
        }
        return false;
    }
    if (event->type() != QEvent::FocusOut)
        return false;
    // The field keeps the focus under a menu, and under a question of the application's own;
    // focus that leaves with the window for another one has been moved by the user.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Null when another application has become active; that counts as leaving the field, unlike a
    // modal window of this application.
    const QWidget* goneTo = QApplication::activeWindow();
    if (reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && goneTo && goneTo->isModal()))
        return false;
    // Stays empty when the watched object has no handler, and nothing is scheduled then.
    std::function<void()> lostFocus;
    // Constraint fields and time fields share this loop because there are two of each.
    for (int i = 0; i < 2; ++i) {
        if (watched == mConstrainEditField[i])
            lostFocus = [this, i] { ConstrainEditField_LostFocus(i); };
        else if (watched == mEnforceTimeField[i])
            lostFocus = [this] { EnforceTimeField_LostFocus(); };
    }
    for (int i = 0; i < 5; ++i) {
        if (watched == mScoringField[i])
            lostFocus = [this, i] { ScoringField_LostFocus(i); };
    }
    if (watched == mMinutesLeftWarningField)
        lostFocus = [this] { MinutesLeftWarningField_LostFocus(); };
    else if (watched == mInstructorEmailField)
        lostFocus = [this] { InstructorEmailField_LostFocus(); };
    else if (watched == mCipherPasswordField)
        lostFocus = [this] { CipherPasswordField_LostFocus(); };
    // Run once the focus has moved: a check's question must not open in the middle of the move,
    // nor for a window that closed meanwhile.
    if (lostFocus) {
        // Passing the window as context drops the call if the window is destroyed before the timer
        // fires.
        QTimer::singleShot(0, this, [this, lostFocus = std::move(lostFocus)] {
            if (!isVisible())
                return;
            // A check's question brings this window back; the user went to another one.
            const QPointer<QWidget> wentTo = QApplication::activeWindow();
            lostFocus();
            // The pointer is guarded because the other window may be deleted while a question runs
            // its own event loop.
            if (wentTo && wentTo != this)
                wentTo->activateWindow();
        });
    }
    return false;
}

void QuizSettingsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes both on gaining and on losing activation; the second test keeps only the
    // gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void QuizSettingsWindow::Event_Activate()
{
    // Only the first promotion box follows changes made elsewhere while the window was open.
    ScopedEventSuppression suppress(mHypeCheckBox[0]);
    // Suppressed by the line above, so the value just read is not written straight back.
    mHypeCheckBox[0]->setEnabled(true);
    mHypeCheckBox[0]->setChecked(mQuizSettings.GetBool(u"HypeProductCompanyLink"_s, false));
}

bool QuizSettingsWindow::PassesCloseChecks()
{
    // Event_CancelClose answers true to refuse, hence the negation. The call may open questions,
    // so it is more than a plain query.
    return !Event_CancelClose();
}

void QuizSettingsWindow::CloseWithoutChecks()
{
    // Must be set before close(), which delivers the close event before it returns.
    mSkipCloseChecks = true;
    close();
}

// Ignoring the event keeps the window open, so a failed check leaves the teacher where the answer
// can be corrected. The flag is tested first, so that CloseWithoutChecks opens no question.
void QuizSettingsWindow::closeEvent(QCloseEvent* event)
{
    if (!mSkipCloseChecks && Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The window still exists at this point: the deletion on close follows only after this handler
    // has returned, so the parent may still use the pointer it is given.
    Event_Close();
}

void QuizSettingsWindow::Event_Close()
{
    // A parent that was a QObject but whose pointer is now null has been deleted and must not be
    // called. One that never was a QObject cannot be watched this way and is called regardless, so
    // it has to outlive this window.
    if (mParentWindow && (mParentObject || !mParentIsObject))
        mParentWindow->ChildWindowClosing(this);
}

bool QuizSettingsWindow::Ask(const QString& message, const QString& explanation)
{
    DialogService::Message box;
    box.message = message;
    box.explanation = explanation;
    box.cancelCaption = u"Cancel"_s;
    // Only the action button counts as consent; each other result of the message is a no.
    const bool confirmed = Dialogs().ShowMessage(box, this) == DialogService::Button::Action;
    ComeBackAfterQuestion();
    return confirmed;
}

void QuizSettingsWindow::Tell(const QString& text)
{
    MsgBox(text);
    // Like Ask, takes the activation back, so both can be called from a check without further
    // care.
    ComeBackAfterQuestion();
}

void QuizSettingsWindow::ComeBackAfterQuestion()
{
    // Window managers give the keys back to a document window rather than to a tool window
    // when a question closes: the teacher's typing would go into the quiz.
    if (isVisible())
        activateWindow();
}

bool QuizSettingsWindow::Suppressed(const QObject* control) const
{
    // Handlers ask this before they write, so that filling the controls from the store does not
    // store the values again.
    return CoreApp().mEventSuppressor->AreEventsSuppressed(control);
}

QString QuizSettingsWindow::ExampleEmailAddress()
{
    // Serves both as the text of the empty address field and as the sample in the question about a
    // badly formed address.
    return u"teacher@example.com"_s;
}

QColor QuizSettingsWindow::PlaceholderColor()
{
    // ShowsPlaceholder tests for any difference from the normal colour, so on a theme with black
    // text one step in each channel is enough to tell the example from a typed address.
    return QColor(1, 1, 1);
}
