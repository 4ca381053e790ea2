// The picture button: which picture shows in each state and when Action is raised.
#include "media/uberbutton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage Filled(Qt::GlobalColor color)
{
    QImage picture(21, 21, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

class UberButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mButton.mImage = Filled(Qt::white);
        mButton.mOverImage = Filled(Qt::yellow);
        mButton.mDownImage = Filled(Qt::black);
        mButton.mDisabledImage = Filled(Qt::gray);
        mButton.resize(21, 21);
        mButton.SetEnabled(true);
    }

    void Enter() { QEnterEvent event({5, 5}, {5, 5}, {5, 5}); QCoreApplication::sendEvent(&mButton, &event); }
    void Leave() { QEvent event(QEvent::Leave); QCoreApplication::sendEvent(&mButton, &event); }
    void Press() { QTest::mousePress(&mButton, Qt::LeftButton, {}, {5, 5}); }
    void Release(QPoint at) { QTest::mouseRelease(&mButton, Qt::LeftButton, {}, at); }
    const QImage& Shown() const { return mButton.Backdrop(); }

    UberButton mButton;
};

} // namespace

TEST_F(UberButtonTest, ActsOnReleaseWhereverItIs)
{
    struct Case { const char* name; QPoint release; bool inside; };
    const Case kCases[] = {
        {"inside", {10, 10}, true},
        {"right edge counts as inside", {21, 10}, true},
        {"bottom edge counts as inside", {10, 21}, true},
        {"left of it", {-1, 10}, false},
        {"far away", {200, 200}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QSignalSpy action(&mButton, &UberButton::Action);
        Enter();
        EXPECT_EQ(Shown(), mButton.mOverImage);
        Press();
        EXPECT_EQ(Shown(), mButton.mDownImage);
        EXPECT_EQ(action.count(), 0);
        Release(c.release);
        EXPECT_EQ(Shown(), c.inside ? mButton.mOverImage : mButton.mImage);
        EXPECT_EQ(action.count(), 1);
        Leave();
        EXPECT_EQ(Shown(), mButton.mImage);
    }
}

TEST_F(UberButtonTest, ActsOnceOnThePressWhenAskedTo)
{
    mButton.mActionOnMouseDown = true;
    QSignalSpy action(&mButton, &UberButton::Action);
    Press();
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(Shown(), mButton.mDownImage);
    Release({5, 5});
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(Shown(), mButton.mOverImage);
}

TEST_F(UberButtonTest, DisabledButtonKeepsItsPictureAndNeverActs)
{
    QSignalSpy action(&mButton, &UberButton::Action);
    mButton.SetEnabled(false);
    EXPECT_EQ(Shown(), mButton.mDisabledImage);
    Enter();
    Press();
    Release({5, 5});
    Leave();
    EXPECT_EQ(Shown(), mButton.mDisabledImage);
    EXPECT_EQ(action.count(), 0);
}

TEST_F(UberButtonTest, InactiveWindowShowsDisabledWithoutDisabling)
{
    mButton.Deactivate();
    EXPECT_EQ(Shown(), mButton.mDisabledImage);
    EXPECT_TRUE(mButton.isEnabled());
    mButton.Activate();
    EXPECT_EQ(Shown(), mButton.mImage);
    EXPECT_TRUE(mButton.isEnabled());

    mButton.SetEnabled(false);
    mButton.Activate();
    EXPECT_EQ(Shown(), mButton.mDisabledImage);
    EXPECT_FALSE(mButton.isEnabled());
}
