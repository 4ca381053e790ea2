/*
 * Tests two input fields without the application around them: one for passwords and one for whole
 * numbers with a stepper. Keys and clicks are sent to shown widgets, and the text, caret, value or
 * geometry is read back. The password tests separate typed and pasted text, which a limit cuts,
 * from text set by the program, which it does not. The number tests replace the system beep with a
 * counter, so that a refused step or value can be seen.
 */
#include "controls/integerfield.h"
#include "controls/systembeep.h"
#include "controls/uberpasswordfield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The bullets are only the echo mode; text() still returns the real characters. The candidates
// differ from the password in the case of one letter, by an extra space or by a missing last
// character, and each difference must make the comparison fail.
TEST(UberPasswordFieldTest, KeepsWhatWasTypedBehindBulletsAndComparesItExactly)
{
    UberPasswordField field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    EXPECT_TRUE(field.PasswordEqual(QString())) << "an empty field equals only the empty text";
    EXPECT_FALSE(field.PasswordEqual(u" "_s));

    QTest::keyClicks(&field, u"Se cr3T!"_s);
    EXPECT_EQ(field.text(), u"Se cr3T!"_s) << "no mask: case and every character kept";
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field.inputMask().isEmpty());
    struct Case
    {
        QString candidate;
        bool equal;
    };
    const Case cases[] = {{u"Se cr3T!"_s, true}, {u"se cr3T!"_s, false}, {u"Se cr3t!"_s, false},
                          {u"Se cr3T! "_s, false}, {u"Se cr3T"_s, false}, {QString(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidate.toStdString());
        EXPECT_EQ(field.PasswordEqual(c.candidate), c.equal);
    }
}

// With a limit of 5, typing seven letters or pasting seven digits over the selection keeps the
// first five. ShowPassword may put in more, and such a text can then only be shortened until it is
// below the limit.
TEST(UberPasswordFieldTest, TypingAndPastingStopAtTheLimitButAShownLongerPasswordStaysWhole)
{
    UberPasswordField field;
    field.SetTypingLimit(5);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    QTest::keyClicks(&field, u"abcdefg"_s);
    EXPECT_EQ(field.text(), u"abcde"_s);
    QGuiApplication::clipboard()->setText(u"1234567"_s);
    field.selectAll();
    QTest::keySequence(&field, QKeySequence::Paste);
    EXPECT_EQ(field.text(), u"12345"_s);

    field.ShowPassword(u"longpassword"_s);
    EXPECT_EQ(field.text(), u"longpassword"_s);
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.text(), u"longpassword"_s) << "a longer password never grows";
    // With the caret after "long", Backspace removes the g and leaves 11 characters. That is still
    // over 5, so the X is refused and the caret stays at 3.
    field.setCursorPosition(4);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.text(), u"lonpassword"_s) << "nor grows back";
    EXPECT_EQ(field.cursorPosition(), 3) << "the caret stays where the editing is";
    // Typing over the selection removes the long text first, so the limit applies again as in an
    // empty field.
    field.selectAll();
    QTest::keyClicks(&field, u"abcdefg"_s);
    EXPECT_EQ(field.text(), u"abcde"_s);
}

class IntegerFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSystemBeepForTesting([this] { ++mBeeps; });
        mField.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mField));
    }
    // The counter captures the fixture, so it must be taken out before the fixture is destroyed,
    // or a later beep would call into a dead object.
    void TearDown() override { SetSystemBeepForTesting({}); }

    IntegerField mField;
    int mBeeps = 0;
};

// A new field shows "0", but setting 0 empties it; both read back as 0. A negative number is
// refused with a beep and also leaves the field empty.
TEST_F(IntegerFieldTest, NewFieldShowsZeroAndZeroIsShownAsTheEmptyField)
{
    EXPECT_EQ(mField.EField()->text(), u"0"_s);
    EXPECT_EQ(mField.GetInteger(), 0);
    mField.SetInteger(0);
    EXPECT_EQ(mField.EField()->text(), QString());
    EXPECT_EQ(mField.GetInteger(), 0);
    mField.SetInteger(1234567);
    EXPECT_EQ(mField.EField()->text(), u"1234567"_s) << "no grouping";
    EXPECT_EQ(mBeeps, 0);
    mField.SetInteger(-5);
    EXPECT_EQ(mField.EField()->text(), QString()) << "never a minus sign";
    EXPECT_EQ(mBeeps, 1);
}

// An empty field counts as 0. Stepping down from 1 therefore gives the empty text without a beep,
// while stepping down from "0" also empties the field but beeps, as there is nothing below. The
// upper end is 999999999, nine digits.
TEST_F(IntegerFieldTest, ArrowsStepByOneAndBeepAtTheEnds)
{
    struct Case
    {
        QString text;
        bool up;
        QString expected;
        int beeps;
    };
    const Case cases[] = {
        {u"1"_s, false, QString(), 0},
        {QString(), false, QString(), 1},
        {u"0"_s, false, QString(), 1},
        {u"12"_s, false, u"11"_s, 0},
        {QString(), true, u"1"_s, 0},
        {u"0"_s, true, u"1"_s, 0},
        {u"41"_s, true, u"42"_s, 0},
        {u"999999998"_s, true, u"999999999"_s, 0},
        {u"999999999"_s, true, u"999999999"_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.up ? "up from '" : "down from '") + c.text.toStdString() + "'");
        mField.EField()->setText(c.text);
        // Reset after the text is set, so that only the click's beeps are counted.
        mBeeps = 0;
        QTest::mouseClick(c.up ? mField.UpArrow() : mField.DownArrow(), Qt::LeftButton);
        EXPECT_EQ(mField.EField()->text(), c.expected);
        EXPECT_EQ(mBeeps, c.beeps);
    }
}

TEST_F(IntegerFieldTest, OnlyDigitsCanBeTypedAndAtMostNine)
{
    // Removes the initial "0", which would otherwise take up one of the nine digits.
    mField.EField()->clear();
    mField.EField()->setFocus();
    QTest::keyClicks(mField.EField(), u"12a -3,4.5+e"_s);
    EXPECT_EQ(mField.EField()->text(), u"12345"_s);
    mField.EField()->clear();
    QTest::keyClicks(mField.EField(), u"1234567890"_s);
    EXPECT_EQ(mField.EField()->text(), u"123456789"_s);
    EXPECT_EQ(mField.GetInteger(), 123456789);
}

// Reading stops at the first character that does not fit, so "12abc" gives 12 and "abc" gives 0.
// Leading zeros and a leading space are skipped, and 2.5 rounds up to 3.
TEST_F(IntegerFieldTest, GetIntegerReadsTheRoundedNumberAtTheStartOfTheText)
{
    struct Case
    {
        QString text;
        int expected;
    };
    const Case cases[] = {{QString(), 0}, {u"42"_s, 42}, {u"007"_s, 7}, {u"12abc"_s, 12},
                          {u"abc"_s, 0},  {u"2.5"_s, 3}, {u" 8"_s, 8},  {u"999999999"_s, 999999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        mField.EField()->setText(c.text); // text set by a program passes no mask
        EXPECT_EQ(mField.GetInteger(), c.expected);
    }
}

// The stepper keeps its size and a margin of 2 at the right, and the text field takes the rest. At
// width 185 the stepper starts at 185 - 2 - 13 = 170, and the field ends 5 pixels before it, at 2
// + 163 = 165.
TEST_F(IntegerFieldTest, PartsFollowTheWidthThatTheHostGives)
{
    EXPECT_EQ(mField.EField()->geometry(), QRect(2, 2, 30, 22));
    EXPECT_EQ(mField.Stepper()->geometry(), QRect(37, 2, 13, 23));
    mField.resize(185, 27);
    EXPECT_EQ(mField.EField()->geometry(), QRect(2, 2, 163, 22));
    EXPECT_EQ(mField.Stepper()->geometry(), QRect(170, 2, 13, 23));
    // Without focus of their own, the arrows leave it in the text field when they are clicked.
    EXPECT_EQ(mField.UpArrow()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(mField.DownArrow()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(mField.EField()->alignment() & Qt::AlignRight);
}

} // namespace
