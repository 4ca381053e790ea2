/*
 * Drives the splash window through its two uses: the start-up splash, which closes itself after
 * 1200 ms, and the About window, which stays until it is closed. Splash() hands out the open
 * window or makes a new one, so a pointer from before a close must not be used afterwards; tests
 * that wait for the deletion hold a QPointer. The function hides the type of the same name, which
 * is why the type is written "class Splash" throughout. The fixture sets the resources folder
 * before a window is made and removes leftover windows before the folder is reset.
 */
#include "app/resourcefiles.h"
#include "app/splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Bound of every wait on the event loop; the waits end as soon as their condition holds.
constexpr int kWaitBoundMs = 5000;

class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override { SetResourcesFolderForTesting(QStringLiteral(VELTRANE_RESOURCES_PATH)); }

    void TearDown() override
    {
        // Some tests leave their window open, and a failed one may too; Splash() would hand that
        // window to the next test.
        for (class Splash* window : OpenSplashWindows())
            window->close();
        // A closed splash is deleted through a posted event, which this delivers at once instead
        // of leaving it for a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetResourcesFolderForTesting();
    }

    // The splash windows that exist and are not closed.
    static QList<class Splash*> OpenSplashWindows()
    {
        QList<class Splash*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A closed window stays among the top-level widgets until it is deleted, so the
            // visibility check is what leaves it out.
            if (auto* window = dynamic_cast<class Splash*>(widget); window && window->isVisible())
                windows.append(window);
        }
        return windows;
    }

    // Waits until the window is deleted, as a closed splash is.
    static bool WaitUntilGone(const QPointer<class Splash>& window)
    {
        // The wait runs the event loop, which lets the deletion happen; false means the window
        // still existed after 5000 ms.
        return QTest::qWaitFor([&] { return window.isNull(); }, kWaitBoundMs);
    }
};

} // namespace

TEST_F(SplashTest, SplashShowsWithoutButtonsAndClosesItselfAfter1200Ms)
{
    // Started before the window is made, so the measured time cannot come out shorter than the
    // window's own 1200 ms.
    QElapsedTimer clock;
    clock.start();
    QPointer<class Splash> window = Splash();
    window->ShowSplash();

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(626, 326));
    EXPECT_EQ(window->InfoPanel()->currentIndex(), 0);
    // The splash is 326 high and the buttons start at 333 and 337, so they lie below its lower
    // edge.
    EXPECT_FALSE(window->rect().intersects(window->PushButton1()->geometry()));
    EXPECT_FALSE(window->rect().intersects(window->CreditsButton()->geometry()));
    EXPECT_TRUE(window->AutoHideTimer()->isActive());

    ASSERT_TRUE(WaitUntilGone(window));
    // Only the lower limit is exact; a slow machine may take longer, up to the bound of the wait.
    EXPECT_GE(clock.elapsed(), 1200);
    EXPECT_TRUE(OpenSplashWindows().isEmpty());
}

TEST_F(SplashTest, AboutDuringTheSplashKeepsTheSameWindowOpenAtFullHeight)
{
    QPointer<class Splash> window = Splash();
    window->ShowSplash();
    // ShowAbout() has to stop the timer, or the window would close under its reader when the 1200
    // ms are over.
    Splash()->ShowAbout();

    EXPECT_EQ(Splash(), window.data());
    EXPECT_EQ(OpenSplashWindows().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(626, 373));
    EXPECT_FALSE(window->AutoHideTimer()->isActive());
    // At a height of 373 the OK button, which ends at 353, and the Credits button, which ends at
    // 357, both fit.
    EXPECT_TRUE(window->rect().contains(window->PushButton1()->geometry()));
    EXPECT_TRUE(window->rect().contains(window->CreditsButton()->geometry()));
    EXPECT_TRUE(window->CreditsButton()->isVisible());
}

TEST_F(SplashTest, CreditsSwitchesBetweenTheSentenceAndTheCredits)
{
    class Splash* window = Splash();
    window->ShowAbout();
    ASSERT_EQ(window->InfoPanel()->currentIndex(), 0);
    ASSERT_EQ(window->CreditsButton()->text(), u"Credits"_s);

    QTest::mouseClick(window->CreditsButton(), Qt::LeftButton);
    EXPECT_EQ(window->InfoPanel()->currentIndex(), 1);
    // Each text sits on a page of its own, so the parent of the text is compared with the current
    // page.
    EXPECT_EQ(window->InfoPanel()->currentWidget(), window->StaticText6()->parentWidget());
    EXPECT_EQ(window->CreditsButton()->text(), u"Info"_s);

    QTest::mouseClick(window->CreditsButton(), Qt::LeftButton);
    EXPECT_EQ(window->InfoPanel()->currentIndex(), 0);
    EXPECT_EQ(window->InfoPanel()->currentWidget(), window->InfoText()->parentWidget());
    EXPECT_EQ(window->CreditsButton()->text(), u"Credits"_s);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SplashTest, AboutAfterTheWindowClosedOpensAFreshWindow)
{
    QPointer<class Splash> first = Splash();
    first->ShowAbout();
    // Leaves the first window on its credits, so a reused window would show "Info" instead of the
    // "Credits" expected of a new one.
    QTest::mouseClick(first->CreditsButton(), Qt::LeftButton);
    ASSERT_EQ(first->CreditsButton()->text(), u"Info"_s);

    QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
    // The closed window is no longer the open one, even before it is deleted.
    class Splash* second = Splash();
    // The first window is not deleted yet, so the second cannot have been given the same address.
    EXPECT_NE(second, first.data());
    ASSERT_TRUE(WaitUntilGone(first));

    second->ShowAbout();
    EXPECT_EQ(second->InfoPanel()->currentIndex(), 0);
    EXPECT_EQ(second->CreditsButton()->text(), u"Credits"_s);
    EXPECT_FALSE(second->AutoHideTimer()->isActive());
    EXPECT_EQ(OpenSplashWindows().size(), 1);
}

TEST_F(SplashTest, AboutWindowClosesByItsDefaultButtonOrItsCloseBox)
{
    struct Case { const char* name; void (*closeIt)(class Splash*); };
    // Lambdas without captures convert to the plain function pointers that the table holds.
    const Case cases[] = {
        {"Return presses OK", [](class Splash* w) { QTest::keyClick(w, Qt::Key_Return); }},
        {"OK", [](class Splash* w) { QTest::mouseClick(w->PushButton1(), Qt::LeftButton); }},
        {"close box", [](class Splash* w) { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the previous case is gone, so every case starts with a new one.
        QPointer<class Splash> window = Splash();
        window->ShowAbout();
        // Return reaches the OK button only because it is the default button.
        EXPECT_TRUE(window->PushButton1()->isDefault());
        c.closeIt(window);
        EXPECT_TRUE(WaitUntilGone(window));
        EXPECT_TRUE(OpenSplashWindows().isEmpty());
    }
}

TEST_F(SplashTest, ShowsTheProductTheMakerAndTheVersion)
{
    class Splash* window = Splash();
    window->ShowAbout();

    EXPECT_EQ(window->windowTitle(), u"Welcome"_s);
    EXPECT_EQ(window->StaticText2()->text(), u"Veltrane"_s);
    EXPECT_EQ(window->StaticText5()->text(), u"2.5.14"_s);
    EXPECT_EQ(window->InfoText()->text(),
              u"\"Veltrane\" lets you create quizzes with multiple choice, fill-in the blank, short "
              "answer, true or false, and cloze questions."_s);
    EXPECT_EQ(window->Canvas2()->pixmap().size(), QSize(291, 269));
    EXPECT_EQ(window->Canvas1()->pixmap().size(), QSize(255, 97));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));

    const QStringList credits = window->StaticText6()->text().split(u'\n');
    ASSERT_GE(credits.size(), 8);
    EXPECT_EQ(credits.first(), u"Programming + Interface:"_s);
    EXPECT_TRUE(credits.contains(u"Special Thanks:"_s));
    // Two blank lines divide three sections. A null QString equals an empty one, so this counts
    // the blank lines.
    EXPECT_EQ(credits.count(QString()), 2);  // three sections
}

TEST_F(SplashTest, ControlsSitWhereTheWindowPlacesThem)
{
    class Splash* window = Splash();
    window->ShowAbout();
    struct Case { const char* name; QWidget* control; QRect rect; };
    // Every rectangle is x, y, width and height in the coordinates of the window, whatever the
    // control's parent is.
    const Case cases[] = {
        {"PushButton1", window->PushButton1(), {519, 333, 87, 20}},
        {"InfoPanel", window->InfoPanel(), {320, 172, 293, 156}},
        {"InfoText", window->InfoText(), {320, 211, 286, 78}},
        {"StaticText6", window->StaticText6(), {328, 172, 278, 150}},
        {"Canvas2", window->Canvas2(), {13, 58, 291, 269}},
        {"StaticText2", window->StaticText2(), {310, 14, 316, 60}},
        {"Canvas1", window->Canvas1(), {351, 69, 255, 97}},
        {"StaticText4", window->StaticText4(), {319, 107, 30, 20}},
        {"StaticText5", window->StaticText5(), {578, 69, 35, 20}},
        {"CreditsButton", window->CreditsButton(), {20, 337, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Controls on the pages of the panel have positions relative to their parents, and mapTo()
        // turns these into window coordinates: StaticText6 at x 328 lies 8 to the right of the
        // panel's 320.
        EXPECT_EQ(QRect(c.control->mapTo(window, QPoint(0, 0)), c.control->size()), c.rect);
    }
}
