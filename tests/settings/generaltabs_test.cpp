// The General, Grading, Scoring, Timing and Hype tabs: what each control writes, the media
// limits, the point values and the time limit.
#include "tests/settings/settingsfixture.h"

#include "settings/quizsettingswindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Opens the window on the default settings before each test. A change travels from a control into
// mStore, and mSpy records the writes in order, so a test can check the stored value as well as
// the number and order of writes behind it. The tests that type into a tab first go there with
// ShowTab.
class GeneralTabsTest : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use mWindow
        // without checking it for null.
        ASSERT_TRUE(OpenWindow());
    }
    // The last value written to the key, or an invalid one.
    QVariant LastWrite(const QString& key) const
    {
        // The search runs from the newest write back, so older values under the same key are
        // passed over. The signed index lets the loop stop below 0 and also copes with an empty
        // list.
        for (qsizetype i = mSpy.mWrites.size() - 1; i >= 0; --i) {
            if (mSpy.mWrites[i].first == key)
                return mSpy.mWrites[i].second;
        }
        return {};
    }
    // Switching the tab is a write of its own, to ActiveTabIndex. Clearing the record afterwards
    // leaves the test with the writes it causes itself.
    void ShowTab(int index)
    {
        mWindow->SettingsPanel()->setCurrentIndex(index);
        mSpy.mWrites.clear();
    }
};

TEST_F(GeneralTabsTest, EachControlWritesItsKeyAsTheUserChangesIt)
{
    QuizSettingsWindow* w = mWindow;
    struct Case { const char* name; std::function<void()> change; QString key; QVariant value; };
    // The order of the rows matters because they share one window. The practice test comes before
    // the test, and cloze radio 1 before radio 0, since choosing what is already chosen changes
    // nothing. The time limit comes before the warning, whose box is disabled until the limit is
    // on and would ignore the click.
    const Case cases[] = {
        {"tab", [w] { w->SettingsPanel()->setCurrentIndex(5); }, u"ActiveTabIndex"_s, 5},
        {"practice test", [w] { w->TestSelfTestPop()->setCurrentIndex(1); }, u"IsSelfTest"_s, true},
        {"test", [w] { w->TestSelfTestPop()->setCurrentIndex(0); }, u"IsSelfTest"_s, false},
        {"ask name", [w] { w->GetStudentNameBox()->click(); }, u"AskName"_s, false},
        {"capitalization", [w] { w->IgnoreCheckbox(0)->click(); }, u"IgnoreCapitalization"_s, false},
        {"punctuation", [w] { w->IgnoreCheckbox(2)->click(); }, u"IgnorePunctuation"_s, true},
        {"per question", [w] { w->FillInRadios(1)->click(); }, u"ScoringFillInBlanksPerBlank"_s, false},
        {"cloze per question", [w] { w->ClozeRadios(1)->click(); }, u"ScoringClozePerBlank"_s, false},
        {"cloze per blank", [w] { w->ClozeRadios(0)->click(); }, u"ScoringClozePerBlank"_s, true},
        {"report time", [w] { w->ReportTimeElapsedBox()->click(); }, u"ReportElapsedTime"_s, false},
        {"display time", [w] { w->DisplayTimeElapsedBox()->click(); }, u"DisplayTimer"_s, true},
        {"time limit", [w] { w->EnforceTimeLimitBox()->click(); }, u"TimeLimitOn"_s, true},
        {"warning", [w] { w->GiveTimeLeftWarningBox()->click(); }, u"WarningMinutesLeftOn"_s, false},
        {"company link", [w] { w->HypeCheckBox(0)->click(); }, u"HypeProductCompanyLink"_s, true},
        {"powered by", [w] { w->HypeCheckBox(1)->click(); }, u"HypePoweredByVTMenu"_s, true},
        {"create your own", [w] { w->HypeCheckBox(2)->click(); }, u"HypeCreateYourOwnLink"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSpy.mWrites.clear();
        c.change();
        // One action must give one write: a control that also wrote another key, or its own key
        // twice, would fail here. The assert also guards the index used in the next two checks.
        ASSERT_EQ(mSpy.mWrites.size(), 1);
        EXPECT_EQ(mSpy.mWrites[0].first, c.key);
        EXPECT_EQ(mSpy.mWrites[0].second, c.value);
        // Variants of different numeric types can compare equal, as 1 and true do, so the stored
        // type is compared separately.
        EXPECT_EQ(mStore.GetVariant(c.key, {}).typeId(), c.value.typeId());
    }
}

TEST_F(GeneralTabsTest, FontAndSizeAreWrittenAsChosenOrTypedWithinTheSizesAllowed)
{
    ShowTab(0);
    mWindow->DefaultFontPop()->setCurrentIndex(0);
    EXPECT_EQ(LastWrite(u"DefaultTextFont"_s), mWindow->DefaultFontPop()->itemText(0));

    // Only whole sizes from 1 to 500 are written; a size on its way there ("0", "") is not.
    struct Case { QString typed; QString stored; };
    // The rows share one store, so a refused entry shows what the row before it left. Typing 1000
    // passes through 1, 10 and 100, which are written, and the last digit goes over 500, so 100
    // stays; abc then leaves that 100 alone. Typing 014 passes through 0, which is refused, and
    // 01, and ends as 14.
    const Case cases[] = {{u"14"_s, u"14"_s},   {u"500"_s, u"500"_s}, {u"0"_s, u"500"_s},
                          {u""_s, u"500"_s},    {u"1000"_s, u"100"_s}, {u"abc"_s, u"100"_s},
                          // Written as the size reads back, so that the field shows what is stored.
                          {u"014"_s, u"14"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TypeInto(mWindow->DefaultSizeCombo()->lineEdit(), c.typed);
        EXPECT_EQ(mStore.GetString(u"DefaultTextSize"_s, {}), c.stored);
    }
}

TEST_F(GeneralTabsTest, MediaLimitBoxAndFieldWriteBothLimits)
{
    ShowTab(0);
    mWindow->ConstrainCheckBox(0)->click();
    // One click writes both limits, the width first: 300 for the side just ticked and 0 for the
    // other.
    EXPECT_EQ(mSpy.Keys(), (QStringList{u"MM_MaxWidth"_s, u"MM_MaxHeight"_s}));
    EXPECT_EQ(mStore.GetInteger(u"MM_MaxWidth"_s, 0), 300);
    // The fallback 1 differs from the expected 0, so a height that was not stored would fail.
    EXPECT_EQ(mStore.GetInteger(u"MM_MaxHeight"_s, 1), 0);
    EXPECT_EQ(mWindow->ConstrainEditField(0)->text(), u"300"_s);
    EXPECT_TRUE(mWindow->ConstrainEditField(0)->isEnabled());

    struct Case { QString typed; int stored; QString shownAfter; };
    // An entry that gives no positive number falls back to 300, not to the row before: the blank
    // follows 12 and the -4 follows 50, and both store 300. The fraction of 12.9 is dropped, not
    // rounded.
    const Case cases[] = {{u"0"_s, 300, u"300"_s}, {u"12.9"_s, 12, u"12"_s}, {u""_s, 300, u"300"_s},
                          {u"050"_s, 50, u"50"_s}, {u"-4"_s, 300, u"300"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TypeInto(mWindow->ConstrainEditField(0), c.typed);
        EXPECT_EQ(mStore.GetInteger(u"MM_MaxWidth"_s, 0), c.stored);
        // The store follows at once, but the field keeps the text as typed until it is left, so
        // that it does not change under the user's hands. Thus 050 stays on view until Tab turns
        // it into 50.
        EXPECT_EQ(mWindow->ConstrainEditField(0)->text(), c.typed);
        TabOutOf(mWindow->ConstrainEditField(0));
        EXPECT_EQ(mWindow->ConstrainEditField(0)->text(), c.shownAfter);
    }

    mWindow->ConstrainCheckBox(0)->click();
    // Here -1 stands for no limit: OpeningTest loads a stored -1 as an unticked box.
    EXPECT_EQ(mStore.GetInteger(u"MM_MaxWidth"_s, 0), -1);
    EXPECT_TRUE(mWindow->ConstrainEditField(0)->text().isEmpty());
    EXPECT_FALSE(mWindow->ConstrainEditField(0)->isEnabled());
}

TEST_F(GeneralTabsTest, PointFieldsTakeDigitsAndOnePointAndStoreTheNormalText)
{
    ShowTab(2);
    QLineEdit* field = mWindow->ScoringField(0);
    // Two of the five keys are refused, the letter and the second point. Each one beeps, and 1.5
    // remains.
    TypeInto(field, u"1.5a."_s);
    EXPECT_EQ(field->text(), u"1.5"_s);
    EXPECT_EQ(mBeeps, 2);
    // The cursor moves to between the point and the 5, so Backspace takes out the point. Editing
    // keys pass the filter without a beep.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), u"15"_s);
    EXPECT_EQ(mBeeps, 2);

    struct Case { QString typed; QString stored; QString shownAfter; };
    const Case cases[] = {{u"2."_s, u"2"_s, u"2"_s}, {u"2.50"_s, u"2.5"_s, u"2.5"_s}, {u"12.34"_s, u"12.3"_s, u"12.3"_s}};
    const QString keys[5] = {u"ScoringMultipleChoice"_s, u"ScoringTrueFalse"_s, u"ScoringShortAnswer"_s,
                             u"ScoringFillInBlanks"_s, u"ScoringCloze"_s};
    for (int i = 0; i < 5; ++i) {
        // The three cases go round the five fields, so fields 3 and 4 repeat cases 0 and 1.
        const Case& c = cases[i % 3];
        SCOPED_TRACE(i);
        TypeInto(mWindow->ScoringField(i), c.typed);
        EXPECT_EQ(mWindow->ScoringField(i)->text(), c.typed);
        // Comparing variants and not strings also checks that the points are kept as text.
        EXPECT_EQ(mStore.GetVariant(keys[i], {}), QVariant(c.stored));
        // Leaving the field rewrites its text, for example from 2.50 to 2.5. That tidying must not
        // reach the store as a second write.
        mSpy.mWrites.clear();
        TabOutOf(mWindow->ScoringField(i));
        EXPECT_EQ(mWindow->ScoringField(i)->text(), c.shownAfter);
        EXPECT_TRUE(mSpy.mWrites.isEmpty());
    }

    // Pasted text is not filtered; it is stored as its value.
    QGuiApplication::clipboard()->setText(u"abc"_s);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    field->paste();
    EXPECT_EQ(field->text(), u"abc"_s);
    EXPECT_EQ(mStore.GetString(u"ScoringMultipleChoice"_s, {}), u"0"_s);
}

TEST_F(GeneralTabsTest, TimeLimitIsStoredInMinutesWithinItsLimitsAndShownSplitOnceAFieldIsLeft)
{
    ShowTab(3);
    // The hour and minute fields are disabled while the limit is off and would take no keys.
    mWindow->EnforceTimeLimitBox()->click();
    struct Case { QString hours; QString minutes; QString stored; QString hoursAfter; QString minutesAfter; };
    // The first row gives 60 + 90 = 150 minutes, shown as 2 and 30. Hours may have a fraction, so
    // 1.5 gives 90. Negative entries end at the lowest limit, 1 minute. 200 hours would be 12000
    // minutes and are held at 5999, which is 99 hours and 59 minutes.
    const Case cases[] = {
        {u"1"_s, u"90"_s, u"150"_s, u"2"_s, u"30"_s},
        {u"1.5"_s, u"0"_s, u"90"_s, u"1"_s, u"30"_s},
        {u"-1"_s, u"-30"_s, u"1"_s, u"0"_s, u"1"_s},
        {u"200"_s, u"0"_s, u"5999"_s, u"99"_s, u"59"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.hours + u"/"_s + c.minutes).toStdString());
        TypeInto(mWindow->EnforceTimeField(0), c.hours);
        TypeInto(mWindow->EnforceTimeField(1), c.minutes);
        EXPECT_EQ(mStore.GetVariant(u"TimeLimitInMinutes"_s, {}), QVariant(c.stored));
        mSpy.mWrites.clear();
        TabOutOf(mWindow->EnforceTimeField(1));
        EXPECT_EQ(mWindow->EnforceTimeField(0)->text(), c.hoursAfter);
        EXPECT_EQ(mWindow->EnforceTimeField(1)->text(), c.minutesAfter);
        EXPECT_TRUE(mSpy.mWrites.isEmpty());
    }
}

TEST_F(GeneralTabsTest, TimeBoxesEnableTheirControls)
{
    ShowTab(3);
    mWindow->EnforceTimeLimitBox()->click();
    // The controls are of different classes, and the braced list needs one element type, hence the
    // casts to QWidget*.
    for (QWidget* control : {static_cast<QWidget*>(mWindow->EnforceTimeField(0)),
                             static_cast<QWidget*>(mWindow->EnforceTimeField(1)),
                             static_cast<QWidget*>(mWindow->GiveTimeLeftWarningBox()),
                             static_cast<QWidget*>(mWindow->MinutesLeftWarningField())})
        EXPECT_TRUE(control->isEnabled());
    // The dependency runs one way: turning the warning off disables its minutes and leaves the
    // time fields alone.
    mWindow->GiveTimeLeftWarningBox()->click();
    EXPECT_FALSE(mWindow->MinutesLeftWarningField()->isEnabled());
    EXPECT_TRUE(mWindow->EnforceTimeField(0)->isEnabled());
    // The warning goes back on before the limit goes off, so that the disabled minutes at the end
    // are the work of the limit and not of the warning box.
    mWindow->GiveTimeLeftWarningBox()->click();
    mWindow->EnforceTimeLimitBox()->click();
    EXPECT_FALSE(mWindow->EnforceTimeField(0)->isEnabled());
    EXPECT_FALSE(mWindow->GiveTimeLeftWarningBox()->isEnabled());
    EXPECT_FALSE(mWindow->MinutesLeftWarningField()->isEnabled());
}

TEST_F(GeneralTabsTest, WarningLongerThanTheLimitIsToldWhenTheFieldIsLeft)
{
    ShowTab(3);
    mWindow->EnforceTimeLimitBox()->click();
    const QString warning = u"Warning: The time specified is longer than the test itself."_s;
    // The field takes whole minutes from 1 to 5999; letters are refused, and 0 is not written.
    struct Case { QString typed; QString stored; bool told; };
    // The time limit is at its default of 30 minutes, so 45 is told and 30, being equal, is not.
    // Typing 60000 passes through 6, 60 and 600; the next digit goes over 5999, so 600 stays and
    // is told. The rows 0 and abc keep the 30 stored before them.
    const Case cases[] = {{u"45"_s, u"45"_s, true}, {u"30"_s, u"30"_s, false}, {u"0"_s, u"30"_s, false},
                          {u"abc"_s, u"30"_s, false}, {u"60000"_s, u"600"_s, true}, {u"045"_s, u"45"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        mDialogs.mShownMessages.clear();
        TypeInto(mWindow->MinutesLeftWarningField(), c.typed);
        EXPECT_EQ(mStore.GetString(u"WarningMinutesLeft"_s, {}), c.stored);
        TabOutOf(mWindow->MinutesLeftWarningField());
        EXPECT_EQ(MessagesShown(), c.told ? QStringList{warning} : QStringList{});
    }
}

} // namespace
