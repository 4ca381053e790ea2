/*
 * Checks how locked controls follow the edges of their holder. Each test locks a control at a
 * known holder size, changes that size and compares the geometry. On each axis a lock on the far
 * edge alone moves the control, locks on both edges stretch it, and otherwise it stays. A hidden
 * holder catches up through Apply or when it is shown, a shown one at each resize.
 */
#include "controls/anchoring.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Edges = Anchoring::Edges;

struct LockCase
{
    const char* name;
    Edges edges;
    QRect expected; // after the holder grows from 200 x 100 to 300 x 150
};

TEST(AnchoringTest, LockedEdgesFollowTheHolderAndFreeOnesStay)
{
    const QRect start(20, 10, 50, 30);
    // The holder grows by 100 and 50. Right alone gives x = 20 + 100 = 120; left with right keeps
    // x and gives a width of 50 + 100 = 150.
    const LockCase cases[] = {
        {"none", {}, start},
        {"left and top", Anchoring::Left | Anchoring::Top, start},
        {"right", Anchoring::Right, QRect(120, 10, 50, 30)},
        {"bottom", Anchoring::Bottom, QRect(20, 60, 50, 30)},
        {"right and bottom", Anchoring::Right | Anchoring::Bottom, QRect(120, 60, 50, 30)},
        {"left and right", Anchoring::Left | Anchoring::Right, QRect(20, 10, 150, 30)},
        {"all four", Anchoring::Left | Anchoring::Top | Anchoring::Right | Anchoring::Bottom,
         QRect(20, 10, 150, 80)},
        {"top, right and bottom", Anchoring::Top | Anchoring::Right | Anchoring::Bottom,
         QRect(120, 10, 50, 80)},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget holder;
        holder.resize(200, 100);
        auto* control = new QWidget(&holder);
        control->setGeometry(start);
        Anchoring::Of(&holder).Lock(control, c.edges);
        holder.resize(300, 150);
        Anchoring::Of(&holder).Apply(); // a hidden holder gets its resize event only when shown
        EXPECT_EQ(control->geometry(), c.expected);
    }
}

TEST(AnchoringTest, HolderSizedBeforeShowingMovesItsControlsWhenShown)
{
    QWidget window;
    window.resize(400, 300);
    auto* holder = new QWidget(&window);
    holder->resize(200, 100);
    auto* control = new QWidget(holder);
    control->setGeometry(150, 70, 30, 20);
    Anchoring::Of(holder).Lock(control, Anchoring::Right | Anchoring::Bottom);
    // This size must leave no trace. What counts is the way from 200 x 100 to 240 x 120, so the
    // control goes from (150, 70) to (190, 90).
    holder->resize(260, 90);
    holder->resize(240, 120);
    window.show();
    EXPECT_EQ(control->geometry(), QRect(190, 90, 30, 20));
    holder->resize(200, 100);
    EXPECT_EQ(control->geometry(), QRect(150, 70, 30, 20)) << "a shown holder applies its locks at once";
}

TEST(AnchoringTest, ControlMovedByCodeKeepsItsPlaceAndFollowsFromThere)
{
    QWidget holder;
    holder.resize(200, 100);
    auto* control = new QWidget(&holder);
    control->setGeometry(150, 10, 30, 20);
    Anchoring& anchoring = Anchoring::Of(&holder);
    anchoring.Lock(control, Anchoring::Right);
    // Growth now counts from the new place: 100 + 50 = 150, where the place at the lock would have
    // given 200.
    control->move(100, 10);
    holder.resize(250, 100);
    anchoring.Apply();
    EXPECT_EQ(control->pos(), QPoint(150, 10));
    EXPECT_EQ(&Anchoring::Of(&holder), &anchoring) << "one anchoring per holder";
}

TEST(AnchoringTest, ControlsLockedLaterStartFromTheSizeAtTheirLock)
{
    QWidget holder;
    holder.resize(200, 100);
    auto* first = new QWidget(&holder);
    first->setGeometry(150, 10, 30, 20);
    Anchoring::Of(&holder).Lock(first, Anchoring::Right);
    holder.resize(300, 100);
    auto* second = new QWidget(&holder);
    second->setGeometry(250, 10, 30, 20);
    // The first control hasn't yet followed the growth from 200 to 300, and the second must not
    // inherit it: 150 + 120 = 270 for the first, 250 + 20 = 270 for the second.
    Anchoring::Of(&holder).Lock(second, Anchoring::Right);
    holder.resize(320, 100);
    Anchoring::Of(&holder).Apply();
    EXPECT_EQ(first->x(), 270);
    EXPECT_EQ(second->x(), 270);
    // Apply runs again after this, so a pointer kept to the deleted control would dangle.
    delete second; // a control that goes is forgotten
    holder.resize(330, 100);
    Anchoring::Of(&holder).Apply();
    EXPECT_EQ(first->x(), 280);
}

} // namespace
