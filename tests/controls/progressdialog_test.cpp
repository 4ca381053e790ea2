/*
 * Drives the shared progress window through its runs: Init shows it under a wait cursor, SetValue
 * moves the bar and its maximum, and Finish hides it and gives the cursor back. The window comes
 * from the ProgressDialog() function, which makes it on first use and then returns the same
 * object, so state such as the bar's maximum carries over from one run to the next within a test.
 */
#include "controls/progressdialog.h"

#include "tests/support/appfixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each test starts without the window: the end of every run deletes the windows left.
class ProgressDialogTest : public AppFixture
{
protected:
    // The null check comes first because Qt returns no cursor object at all when no override
    // cursor is set.
    static bool WaitCursorShown()
    {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
};

TEST_F(ProgressDialogTest, FirstUseMakesOneVisibleModalWindowAsLaidOut)
{
    // The word class is needed: the function of the same name hides the type's name.
    class ProgressDialog& dialog = ProgressDialog();
    EXPECT_EQ(&ProgressDialog(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.size(), QSize(406, 81));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "not resizable";
    EXPECT_EQ(dialog.StaticText1()->text(), u"Processing:"_s);
    EXPECT_EQ(dialog.StaticText1()->geometry(), QRect(20, 14, 100, 20));
    EXPECT_EQ(dialog.progressIndicator()->geometry(), QRect(20, 41, 366, 20));
    EXPECT_EQ(dialog.progressIndicator()->maximum(), 100);
    EXPECT_EQ(dialog.progressIndicator()->value(), 0);
    EXPECT_EQ(dialog.PushButton1()->text(), u"Cancel"_s);
    // The button would reach down to 73 + 20 = 93, past the window's height of 81, but it is
    // hidden, as the next check shows.
    EXPECT_EQ(dialog.PushButton1()->geometry(), QRect(306, 73, 80, 20));
    EXPECT_FALSE(dialog.PushButton1()->isVisible());
    EXPECT_FALSE(WaitCursorShown());
}

TEST_F(ProgressDialogTest, RunShowsTheWaitCursorAndFinishHidesTheWindowAndKeepsIt)
{
    class ProgressDialog& dialog = ProgressDialog();
    dialog.Init(u"Please Wait"_s);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(WaitCursorShown());
    EXPECT_EQ(dialog.StaticText1()->text(), u"Processing:"_s) << "the text is shown nowhere";
    EXPECT_TRUE(dialog.windowTitle().isEmpty());

    dialog.SetValue(30, 60);
    EXPECT_EQ(dialog.progressIndicator()->maximum(), 60);
    EXPECT_EQ(dialog.progressIndicator()->value(), 30);
    dialog.SetValue(80, 50); // more than the maximum: the maximum is still taken
    EXPECT_EQ(dialog.progressIndicator()->maximum(), 50);

    dialog.Finish();
    EXPECT_FALSE(dialog.isVisible());
    // Finish leaves the bar full, at 50 of 50, whatever value SetValue(80, 50) gave it.
    EXPECT_EQ(dialog.progressIndicator()->value(), 50);
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(&ProgressDialog(), &dialog) << "kept, hidden, for the next run";

    dialog.Init(u"Please Wait"_s);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.progressIndicator()->value(), 0);
    EXPECT_EQ(dialog.progressIndicator()->maximum(), 50) << "the old maximum until the first SetValue";
    dialog.Finish();
}

TEST_F(ProgressDialogTest, FinishGivesTheNormalCursorBackHoweverManyRunsWereStarted)
{
    // Qt keeps override cursors on a stack. Two Inits and a single Finish must leave just this
    // I-beam, and the null check after the last restore shows that no wait cursor is left below
    // it.
    QApplication::setOverrideCursor(Qt::IBeamCursor); // someone else's cursor stays theirs
    ProgressDialog().Init(u"one"_s);
    ProgressDialog().Init(u"two"_s);
    EXPECT_TRUE(WaitCursorShown());
    ProgressDialog().Finish();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgressDialogTest, FinishWithoutInitMakesTheWindowAndHidesIt)
{
    // No run was started, so Finish has no wait cursor to take off and must leave the cursor stack
    // empty.
    ProgressDialog().Finish();
    EXPECT_FALSE(ProgressDialog().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgressDialogTest, EscapeAndClosingLeaveTheWindowShown)
{
    class ProgressDialog& dialog = ProgressDialog();
    dialog.Init(u"Please Wait"_s);
    // Neither the key nor close() may end a run: the window and the wait cursor both stay until
    // Finish.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(WaitCursorShown());
    dialog.Finish();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
