/*
 * Checks a button bar that puts itself in the bottom right corner of its holder, reports its
 * buttons through two signals and keeps mouse, wheel and drop events from the dialog beneath. The
 * placement and caption tests build their own dialogs, while the key, click and drop tests share a
 * fixture with a counting host. Signal spies count what the bar reports; the host's counters show
 * what got past it. Where a counter has to stay at zero, the test then aims at the host itself,
 * which proves that the counter works.
 */
#include "controls/actioncancelbuttons.h"

#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A host that counts the mouse events that reach it.
class CountingHost : public QDialog
{
public:
    // The base class isn't called, so counting is all that happens here. A click counts twice,
    // once for the press and once for the release.
    void mousePressEvent(QMouseEvent*) override { ++mMouseEvents; }
    void mouseReleaseEvent(QMouseEvent*) override { ++mMouseEvents; }
    void wheelEvent(QWheelEvent*) override { ++mMouseEvents; }
    void dragEnterEvent(QDragEnterEvent* event) override { ++mDropEvents; event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override { ++mDropEvents; event->acceptProposedAction(); }
    int mMouseEvents = 0;
    int mDropEvents = 0;
};

// The bar's rectangle is in the coordinates of its holder, the two button positions in those of
// the bar.
struct PlacementCase
{
    const char* name;
    QSize host;
    QRect panel;  // the control that holds the bar inside the host; empty: the host itself
    // Of this rectangle just the width survives: 450 x 40 at (10, 10) in a 500 x 300 host becomes
    // 450 x 50 at (500 - 450, 300 - 50) = (50, 250).
    QRect given;  // the place that the host's layout gives the bar
    QRect bar;    // where the bar ends up, in its holder
    // Bar width less 110, which is the button's 90 plus a margin of 20: 450 gives 340.
    QPoint action;
    // 102 left of the action button, its own 90 plus a gap of 12: 340 gives 238.
    QPoint cancel;
};

TEST(ActionCancelButtonsTest, BarIs50HighInTheBottomRightCornerOfItsHolderWithTheButtonsRightAligned)
{
    // The 200 wide bar is too narrow for both buttons: 200 - 110 = 90 for the action, then 90 -
    // 102 = -12, so the first 12 pixels of Cancel fall outside the bar and are clipped.
    const PlacementCase cases[] = {
        {"dialog layout 40 high", QSize(500, 300), QRect(), QRect(10, 10, 450, 40),
         QRect(50, 250, 450, 50), QPoint(340, 10), QPoint(238, 10)},
        {"narrower bar", QSize(400, 200), QRect(), QRect(0, 0, 300, 50),
         QRect(100, 150, 300, 50), QPoint(190, 10), QPoint(88, 10)},
        {"wide bar leaves its left empty", QSize(700, 120), QRect(), QRect(0, 0, 600, 30),
         QRect(100, 70, 600, 50), QPoint(490, 10), QPoint(388, 10)},
        {"bar narrower than its buttons cuts Cancel", QSize(300, 100), QRect(), QRect(0, 0, 200, 50),
         QRect(100, 50, 200, 50), QPoint(90, 10), QPoint(-12, 10)},
        {"inside a panel", QSize(400, 300), QRect(30, 20, 250, 120), QRect(0, 0, 230, 40),
         QRect(20, 70, 230, 50), QPoint(120, 10), QPoint(18, 10)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog host;
        host.resize(c.host);
        QWidget* holder = &host;
        if (!c.panel.isEmpty()) {
            holder = new QWidget(&host);
            holder->setGeometry(c.panel);
        }
        auto* bar = new ActionCancelButtons(holder);
        bar->setGeometry(c.given);
        host.show();
        // A failed assertion leaves the whole test, so the cases after it don't run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_EQ(bar->geometry(), c.bar);
        EXPECT_EQ(bar->ActionButton()->geometry(), QRect(c.action, QSize(90, 20)));
        EXPECT_EQ(bar->CancelButton()->geometry(), QRect(c.cancel, QSize(90, 20)));
        EXPECT_EQ(bar->OtherButton()->geometry(), QRect(20, 10, 90, 20)) << "Other is never moved";
        // This means something only once the host is shown, as children of a hidden window are
        // never visible.
        EXPECT_FALSE(bar->OtherButton()->isVisible());

        // Locked to the holder's right and bottom: it follows a resize of the holder.
        holder->resize(holder->width() + 40, holder->height() + 25);
        // The bar moves but doesn't grow: in the first case (50, 250) becomes (90, 275), still 450
        // x 50. That is why the action button keeps its place within the bar.
        EXPECT_EQ(bar->geometry(), c.bar.translated(40, 25));
        EXPECT_EQ(bar->ActionButton()->pos(), c.action);
    }
}

TEST(ActionCancelButtonsTest, ButtonsCaptionsAndTabOrder)
{
    QDialog host;
    auto* bar = new ActionCancelButtons(&host);
    EXPECT_EQ(bar->ActionButton()->text(), u"OK"_s);
    EXPECT_EQ(bar->CancelButton()->text(), u"Cancel"_s);
    EXPECT_EQ(bar->OtherButton()->text(), u"Other"_s);
    EXPECT_TRUE(bar->ActionButton()->isDefault());
    // The focus chain includes hidden widgets, so Other has its place in it before it is ever
    // shown.
    EXPECT_EQ(bar->ActionButton()->nextInFocusChain(), bar->CancelButton());
    EXPECT_EQ(bar->CancelButton()->nextInFocusChain(), bar->OtherButton());
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

// The focus starts in a line edit, so keys come from an ordinary field and not from a button. The
// field and the bar are children of mHost and are deleted with it.
class ActionCancelButtonsKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mHost.resize(450, 200);
        mField = new QLineEdit(&mHost);
        mField->setGeometry(20, 20, 200, 24);
        mBar = new ActionCancelButtons(&mHost);
        mHost.show();
        mHost.activateWindow();
        // Being exposed isn't enough here: a widget gets the keyboard focus only in the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mHost));
        mField->setFocus();
    }

    CountingHost mHost;
    QLineEdit* mField = nullptr;
    ActionCancelButtons* mBar = nullptr;
};

TEST_F(ActionCancelButtonsKeysTest, ReturnPressesOkAndEscapePressesCancelWithoutClosingTheDialog)
{
    QSignalSpy actions(mBar, &ActionCancelButtons::ActionButtonPressed);
    QSignalSpy cancels(mBar, &ActionCancelButtons::CancelButtonPressed);
    QTest::keyClick(mField, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(cancels.count(), 0);
    // QDialog by itself rejects and hides on Escape, so a visible host with one cancel counted
    // shows that the key was turned into a Cancel press instead.
    QTest::keyClick(mField, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_TRUE(mHost.isVisible()) << "the host decides what Cancel does";

    // Push buttons in a QDialog are auto-default, so a focused Cancel would normally take Return
    // for itself. Here the action count has to rise and the cancel count has to stay at 1.
    mBar->CancelButton()->setFocus();
    QTest::keyClick(mBar->CancelButton(), Qt::Key_Return);
    EXPECT_EQ(actions.count(), 2) << "Return presses the default button wherever the focus is";
    EXPECT_EQ(cancels.count(), 1);
}

TEST_F(ActionCancelButtonsKeysTest, ClicksRaiseTheirEventsOtherCountsAsCancel)
{
    QSignalSpy actions(mBar, &ActionCancelButtons::ActionButtonPressed);
    QSignalSpy cancels(mBar, &ActionCancelButtons::CancelButtonPressed);
    QTest::mouseClick(mBar->ActionButton(), Qt::LeftButton);
    QTest::mouseClick(mBar->CancelButton(), Qt::LeftButton);
    // Other starts hidden and has to be shown before it can be clicked.
    mBar->OtherButton()->show();
    QTest::mouseClick(mBar->OtherButton(), Qt::LeftButton);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(cancels.count(), 2);
}

TEST_F(ActionCancelButtonsKeysTest, MouseAndWheelOnTheEmptyAreaReachNoHandlerOfTheHost)
{
    const QPoint empty(150, 25); // left of Cancel, Other hidden
    // If a button lay at this point, the zero count below would say nothing about the bare bar.
    ASSERT_EQ(mBar->childAt(empty), nullptr);
    QTest::mouseClick(mBar, Qt::LeftButton, {}, empty);
    QWheelEvent wheel(QPointF(empty), mBar->mapToGlobal(QPointF(empty)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt offers a mouse or wheel event that a widget ignores to its parent, so the host's count
    // stays at zero only if the bar keeps them.
    QApplication::sendEvent(mBar, &wheel);
    EXPECT_EQ(mHost.mMouseEvents, 0);
    // The host is 200 high and the bar takes the lowest 50, so y = 20 is well above it; x = 300 is
    // right of the field, which ends at 220.
    QTest::mouseClick(&mHost, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_EQ(mHost.mMouseEvents, 2) << "the host's own area still reaches it";
}

TEST_F(ActionCancelButtonsKeysTest, DropsOnTheBarReachNoHandlerOfTheHost)
{
    // Without this the host would get no drops in any case, and the zero below would prove
    // nothing.
    mHost.setAcceptDrops(true);
    // The events hold just a pointer to the data, so it has to outlive them.
    QMimeData data;
    data.setText(u"dropped"_s);
    const QPointF empty(150, 25);
    QDragEnterEvent enter(empty.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mBar, &enter);
    QDropEvent drop(empty, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mBar, &drop);
    EXPECT_EQ(mHost.mDropEvents, 0);
    // IgnoreAction tells the source of a drag that nothing was taken, so a move must not remove
    // the original.
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
    // The same drag over the host's own area reaches it.
    QDragEnterEvent onHost(QPoint(300, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&mHost, &onHost);
    EXPECT_EQ(mHost.mDropEvents, 1);
}

} // namespace
