/*
 * Checks what a bevel button does when code pushes it and when the user clicks it. Push sets the
 * value by the button's type and raises Action; a momentary button then stays pressed until a
 * child timer releases it about 100 ms later. Tests of that flash need the event loop to run, so
 * they wait on the value instead of reading it straight away.
 */
#include "controls/uberbevelbutton.h"
#include "controls/uberbevelbuttonflashtimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Long enough for a 100 ms flash on a busy machine, short enough to fail quickly.
constexpr int kFlashBound = 2000;

// The timer is looked up by its type among the button's children, and a button without one counts
// as not flashing.
bool FlashRunning(const UberBevelButton& button)
{
    const auto* timer = button.findChild<UberBevelButtonFlashTimer*>();
    return timer && timer->isActive();
}

TEST(UberBevelButtonTest, PushedMomentaryButtonShowsPressedDuringActionAndIsRestoredAfter100Ms)
{
    UberBevelButton button;
    QList<bool> valuesSeen;
    // The value is read inside the handler, so the list shows what the owner sees during Action
    // and not what is left afterwards.
    QObject::connect(&button, &UberBevelButton::Action, [&] { valuesSeen.append(button.Value()); });
    QElapsedTimer clock;
    clock.start();
    button.Push();
    EXPECT_EQ(valuesSeen, QList<bool>{true}) << "the owner's handler runs once, inside Push, while pressed";
    EXPECT_TRUE(button.Value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button.Value(); }, kFlashBound));
    // The bound is 95 and not 100 because Qt's coarse timers, the default, may fire up to 5
    // percent early.
    EXPECT_GE(clock.elapsed(), 95);
    EXPECT_FALSE(FlashRunning(button));
    EXPECT_EQ(valuesSeen.size(), 1);
}

TEST(UberBevelButtonTest, MomentaryButtonPushedTwiceWithin100MsEndsUnpressed)
{
    UberBevelButton button;
    QSignalSpy actions(&button, &UberBevelButton::Action);
    button.Push();
    QTest::qWait(40); // the event loop runs on, well inside the first flash
    ASSERT_TRUE(button.Value()) << "the first flash is still running";
    QElapsedTimer clock;
    // Timed from the second push: a first flash left running would end only about 60 ms from here
    // and fail the bound of 95.
    clock.start();
    button.Push();
    EXPECT_TRUE(button.Value()) << "the second push does not invert the pressed button back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button.Value(); }, kFlashBound));
    EXPECT_GE(clock.elapsed(), 95) << "the second push starts the 100 ms again";
    EXPECT_FALSE(FlashRunning(button));
    EXPECT_FALSE(button.Value());
    EXPECT_EQ(actions.count(), 2);
}

struct PushCase
{
    const char* name;
    int type;
    bool before;
    bool after;
};

TEST(UberBevelButtonTest, PushSetsTheValueByButtonTypeAndRaisesActionOnceEvenWhenDisabled)
{
    const PushCase cases[] = {
        {"toggle off", UberBevelButton::Toggle, false, true},
        {"toggle on", UberBevelButton::Toggle, true, false},
        {"sticky off", UberBevelButton::Sticky, false, true},
        {"sticky on stays on", UberBevelButton::Sticky, true, true},
        {"unknown type off", 7, false, false},
    };
    // Push works on a disabled button as well, unlike a user's click, so each case must give the
    // same result in both rounds.
    for (bool enabled : {true, false}) {
        for (const PushCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (enabled ? ", enabled" : ", disabled"));
            UberBevelButton button;
            button.SetButtonType(c.type);
            button.SetValue(c.before);
            button.setEnabled(enabled);
            QSignalSpy actions(&button, &UberBevelButton::Action);
            button.Push();
            EXPECT_EQ(button.Value(), c.after);
            // Action is raised even where the value does not change, as for the sticky button that
            // is already on and the unknown type.
            EXPECT_EQ(actions.count(), 1);
            EXPECT_FALSE(FlashRunning(button));
        }
    }
}

TEST(UberBevelButtonTest, DisabledMomentaryButtonFlashesWhenPushed)
{
    UberBevelButton button;
    button.setEnabled(false);
    QSignalSpy actions(&button, &UberBevelButton::Action);
    button.Push();
    EXPECT_TRUE(button.Value());
    EXPECT_EQ(actions.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button.Value(); }, kFlashBound));
}

TEST(UberBevelButtonTest, ToggleButtonPushedTwiceEndsUnchangedAndItsOwnerSeesEachNewValue)
{
    UberBevelButton button;
    button.SetButtonType(UberBevelButton::Toggle);
    QList<bool> valuesSeen;
    QObject::connect(&button, &UberBevelButton::Action, [&] { valuesSeen.append(button.Value()); });
    button.Push();
    button.Push();
    EXPECT_EQ(valuesSeen, (QList<bool>{true, false}));
    EXPECT_FALSE(button.Value());
}

TEST(UberBevelButtonTest, UserClickRaisesActionOnceWithoutAFlash)
{
    UberBevelButton button;
    button.resize(60, 24);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy actions(&button, &UberBevelButton::Action);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_FALSE(FlashRunning(button));
    // A new button is momentary, so the click leaves it unpressed, and with no timer started there
    // is nothing to wait for.
    EXPECT_FALSE(button.Value());

    button.SetButtonType(UberBevelButton::Sticky);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Two clicks tell sticky from toggle, which would be off again. With the click before, they
    // bring the count of actions to 3.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Value()) << "a click leaves a sticky button on";
    EXPECT_EQ(actions.count(), 3);
}

} // namespace
