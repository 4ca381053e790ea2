// Opening the settings window: every control shows the store, dependent controls follow, and
// nothing is written; activation reloads the first promotion box.
#include "tests/settings/settingsfixture.h"

#include "controls/uberpasswordfield.h"
#include "docwindow/mainwindow.h"
#include "html/htmlcanvas.h"
#include "settings/quizsettingswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using OpeningTest = SettingsFixture;

// Reads the colour of the active group, so the result is the same whether or not the window is
// active at the time. The tests tell the example address from a real one by this colour.
QColor TextColor(const QLineEdit* field)
{
    return field->palette().color(QPalette::Active, QPalette::Text);
}

TEST_F(OpeningTest, EmptyStoreOpensOnTheDefaultsAndWritesNothing)
{
    QuizSettingsWindow* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(578, 291));
    EXPECT_EQ(w->SettingsPanel()->currentIndex(), 0);
    EXPECT_EQ(w->TestSelfTestPop()->currentText(), u"Test"_s);
    EXPECT_TRUE(w->GetStudentNameBox()->isChecked());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(w->ConstrainCheckBox(i)->isChecked());
        EXPECT_FALSE(w->ConstrainEditField(i)->isEnabled());
        EXPECT_TRUE(w->ConstrainEditField(i)->text().isEmpty());
        EXPECT_TRUE(w->FillInRadios(0)->isChecked());
        EXPECT_TRUE(w->ClozeRadios(0)->isChecked());
        // The default limit is 30 minutes, split into 0 hours and 30 minutes, and it is shown
        // although the limit is off.
        EXPECT_EQ(w->EnforceTimeField(i)->text(), i == 0 ? u"0"_s : u"30"_s);
    }
    EXPECT_TRUE(w->IgnoreCheckbox(0)->isChecked());
    EXPECT_TRUE(w->IgnoreCheckbox(1)->isChecked());
    EXPECT_FALSE(w->IgnoreCheckbox(2)->isChecked());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->ScoringField(i)->text(), u"1"_s);
    EXPECT_TRUE(w->ReportTimeElapsedBox()->isChecked());
    EXPECT_FALSE(w->DisplayTimeElapsedBox()->isChecked());
    EXPECT_FALSE(w->EnforceTimeLimitBox()->isChecked());
    // While the limit is off, the whole group is disabled, but the controls in it still show their
    // values, as the next checks on the warning do.
    EXPECT_FALSE(w->EnforceTimeLimitGroup()->isEnabled());
    EXPECT_TRUE(w->GiveTimeLeftWarningBox()->isChecked());
    EXPECT_EQ(w->MinutesLeftWarningField()->text(), u"5"_s);
    EXPECT_EQ(w->ResultsReportingPop()->currentText(), u"Printer"_s);
    EXPECT_FALSE(w->OnScreenReportingBox()->isChecked());
    EXPECT_FALSE(w->InstructorEmailField()->isEnabled());
    // With the printer chosen, the disabled address field shows an example in the placeholder
    // colour. It is there for show: the empty list of writes below proves that it is not stored.
    EXPECT_EQ(w->InstructorEmailField()->text(), QuizSettingsWindow::ExampleEmailAddress());
    EXPECT_EQ(TextColor(w->InstructorEmailField()), QuizSettingsWindow::PlaceholderColor());
    EXPECT_FALSE(w->CipherPasswordField()->isEnabled());
    EXPECT_TRUE(w->CipherPasswordField()->text().isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->HypeCheckBox(i)->isChecked());
    EXPECT_FALSE(w->WarningCanvas1()->PageItems().empty());
    EXPECT_FALSE(w->WarningCanvas1()->mUseBackgroundColor);

    // Closing without switching a tab asks nothing and writes nothing.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(mSpy.mWrites.isEmpty());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    // The opener is told of the close once. The window is compared here by its address alone and
    // not used any more.
    EXPECT_EQ(mOpener.mClosed, QList<QWidget*>{w});
}

TEST_F(OpeningTest, StoredValuesShowAndDependentControlsFollowThem)
{
    // Most of these values differ from the defaults, so a control that ignored the store would
    // show up. The types vary on purpose of the check: the time limit is a number here, while the
    // time fields write it as text, and both have to load.
    const QList<QPair<QString, QVariant>> stored = {
        {u"IsSelfTest"_s, true},           {u"AskName"_s, false},
        {u"ActiveTabIndex"_s, 4},          {u"ReportingStyle"_s, 1},
        {u"MM_MaxWidth"_s, 640},           {u"MM_MaxHeight"_s, -1},
        {u"DefaultTextSize"_s, u"12.7"_s}, {u"ScoringCloze"_s, u"2.50"_s},
        {u"ScoringClozePerBlank"_s, false}, {u"TimeLimitOn"_s, true},
        {u"TimeLimitInMinutes"_s, 150},    {u"WarningMinutesLeftOn"_s, false},
        {u"WarningMinutesLeft"_s, u"7"_s}, {u"HypePoweredByVTMenu"_s, true},
        {u"EmailPassword"_s, u"Secret"_s},
    };
    // These writes come before the window opens and do not appear in the spy's record, which is
    // still empty after the checks below.
    for (const auto& [key, value] : stored)
        mStore.Set(key, true, value);
    QuizSettingsWindow* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TestSelfTestPop()->currentText(), u"Practice Test"_s);
    EXPECT_FALSE(w->GetStudentNameBox()->isChecked());
    EXPECT_EQ(w->SettingsPanel()->currentIndex(), 4);
    EXPECT_TRUE(w->ConstrainCheckBox(0)->isChecked());
    EXPECT_TRUE(w->ConstrainEditField(0)->isEnabled());
    EXPECT_EQ(w->ConstrainEditField(0)->text(), u"640"_s);
    EXPECT_FALSE(w->ConstrainCheckBox(1)->isChecked());
    // The stored 12.7 is shown as 12, so the fraction is dropped and not rounded up to 13.
    EXPECT_EQ(w->DefaultSizeCombo()->currentText(), u"12"_s);
    EXPECT_EQ(w->ScoringField(4)->text(), u"2.5"_s);
    // Nothing was stored for the fill-in scoring, so this pair keeps its default while the cloze
    // pair next to it follows the stored false.
    EXPECT_TRUE(w->FillInRadios(0)->isChecked());
    EXPECT_TRUE(w->ClozeRadios(1)->isChecked());
    EXPECT_TRUE(w->EnforceTimeLimitGroup()->isEnabled());
    // 150 minutes are 2 * 60 + 30.
    EXPECT_EQ(w->EnforceTimeField(0)->text(), u"2"_s);
    EXPECT_EQ(w->EnforceTimeField(1)->text(), u"30"_s);
    // The warning is stored as off, which disables the minutes field, but the stored 7 must still
    // be shown in it.
    EXPECT_FALSE(w->MinutesLeftWarningField()->isEnabled());
    EXPECT_EQ(w->MinutesLeftWarningField()->text(), u"7"_s);
    EXPECT_FALSE(w->HypeCheckBox(0)->isChecked());
    EXPECT_TRUE(w->HypeCheckBox(1)->isChecked());
    // E-mail without an address: an empty field in the normal colour, enabled and focused.
    EXPECT_TRUE(w->InstructorEmailField()->text().isEmpty());
    EXPECT_NE(TextColor(w->InstructorEmailField()), QuizSettingsWindow::PlaceholderColor());
    for (QWidget* control : {static_cast<QWidget*>(w->InstructorEmailField()), static_cast<QWidget*>(w->InstructorEmailPrompt()),
                             static_cast<QWidget*>(w->CipherPasswordField()), static_cast<QWidget*>(w->CipherPasswordPrompt())})
        EXPECT_TRUE(control->isEnabled());
    // focusWidget() names the child that holds the focus within this window, so the check does not
    // depend on the window being active.
    EXPECT_EQ(w->focusWidget(), w->InstructorEmailField());
    EXPECT_EQ(w->CipherPasswordField()->text(), u"Secret"_s);
    // Some values are shown tidied, such as 2.50 as 2.5, but opening the window must not write the
    // tidied form back.
    EXPECT_TRUE(mSpy.mWrites.isEmpty());

    // The empty stored address counts as new: closing asks about it.
    w->close();
    // There is a single message because the question about the address is accepted when no answer
    // is queued, and the password loaded from the store needs no new confirmation.
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message, u"The email address field is blank.  Are you sure you sure that is ok?"_s);
}

TEST_F(OpeningTest, ReportingStyleSetsTheAddressFieldAndTheOnScreenBox)
{
    struct Case { const char* name; int style; QString address; bool onScreen; bool fieldEnabled; QString shown; bool placeholder; };
    // The first row shows that a stored address is kept in normal colour even when the field is
    // disabled. Style 7 is outside the valid range and has to open like a style without e-mail:
    // field disabled, example shown.
    const Case cases[] = {
        {"printer with an address", 0, u"a@b.c"_s, false, false, u"a@b.c"_s, false},
        {"don't report, box off", 2, QString(), false, false, QuizSettingsWindow::ExampleEmailAddress(), true},
        {"don't report, box on", 2, QString(), true, false, QuizSettingsWindow::ExampleEmailAddress(), true},
        {"out of range", 7, QString(), false, false, QuizSettingsWindow::ExampleEmailAddress(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own store, so that an address or a style from one row cannot leak into
        // the next.
        QuizSettings store{QString()};
        store.Set(u"ReportingStyle"_s, true, c.style);
        store.Set(u"ShowResultsOnScreen"_s, true, c.onScreen);
        if (!c.address.isEmpty())
            store.Set(u"EmailTo"_s, true, c.address);
        QuizSettingsWindow* w = OpenWindow(store);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->OnScreenReportingBox()->isChecked(), c.onScreen);
        EXPECT_EQ(w->InstructorEmailField()->isEnabled(), c.fieldEnabled);
        EXPECT_EQ(w->InstructorEmailField()->text(), c.shown);
        EXPECT_EQ(TextColor(w->InstructorEmailField()) == QuizSettingsWindow::PlaceholderColor(), c.placeholder);
        EXPECT_TRUE(mSpy.mWrites.isEmpty());
        // The spy and the window both refer to the local store, which is destroyed at the end of
        // this round. Both have to let go of it first.
        store.RemoveDataListener(&mSpy);
        delete w;
    }
}

TEST_F(OpeningTest, FontPopUpListsInstalledFontsSortedAndChoosesTheStoredOneInstalledOrNot)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    // The name is stored in capitals, so the right row is found only if letter case is ignored.
    mStore.Set(u"DefaultTextFont"_s, true, installed.last().toUpper());
    QuizSettingsWindow* w = OpenWindow();
    ASSERT_TRUE(w);
    QStringList rows;
    for (int i = 0; i < w->DefaultFontPop()->count(); ++i)
        rows.append(w->DefaultFontPop()->itemText(i));
    QStringList sorted = installed;
    sorted.sort(Qt::CaseInsensitive);
    // The lists being equal also means that the name in capitals was matched to an installed font
    // and not added as a row of its own.
    EXPECT_EQ(rows, sorted);
    EXPECT_EQ(w->DefaultFontPop()->currentText().toUpper(), installed.last().toUpper());

    // Deleting the window directly goes past its close checks, and the second window then opens on
    // the same store.
    delete w;
    // A font this machine lacks (as Verdana, the default, often is) is named in its sorted place.
    const QString missing = u"No Such Font Anywhere"_s;
    mStore.Set(u"DefaultTextFont"_s, true, missing);
    w = OpenWindow();
    ASSERT_TRUE(w);
    rows.clear();
    for (int i = 0; i < w->DefaultFontPop()->count(); ++i)
        rows.append(w->DefaultFontPop()->itemText(i));
    // The expected list is the installed fonts plus the missing name, sorted again, so the extra
    // row stands in its alphabetical place and not at the end.
    sorted.append(missing);
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(rows, sorted);
    EXPECT_EQ(w->DefaultFontPop()->currentText(), missing);
    // Listing and choosing the missing font is a matter of display: the stored name stays as it
    // was.
    EXPECT_TRUE(mSpy.mWrites.isEmpty());
}

TEST_F(OpeningTest, ActivationReloadsOnlyTheFirstPromotionBox)
{
    QuizSettingsWindow* w = OpenWindow();
    ASSERT_TRUE(w);
    // The document window takes the activation away first, so that activating the settings window
    // later is a real change and triggers the reload.
    QWidget* other = NewWindow();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    // Both keys change in the store while the window is inactive. Only the first box follows on
    // activation, and the second keeps what it showed at opening.
    mStore.Set(u"HypeProductCompanyLink"_s, false, true);
    mStore.Set(u"HypePoweredByVTMenu"_s, false, true);
    // The two direct changes are dropped from the record, so that the last check speaks of the
    // activation alone: ticking the box on reload must not write its value back.
    mSpy.mWrites.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->HypeCheckBox(0)->isChecked());
    EXPECT_FALSE(w->HypeCheckBox(1)->isChecked());
    EXPECT_TRUE(mSpy.mWrites.isEmpty());
}

} // namespace
