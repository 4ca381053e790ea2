/*
 * Checks a colour swatch: how it paints its well, when it raises its signal and what opens its
 * picker. The fixture shows one swatch in a host that records keys, and a scripted dialog service
 * stands in for the real picker. A test queues an answer to confirm a colour; with nothing queued
 * the dialog counts as cancelled. The service also records the starting colours, which tell
 * whether and how often the picker opened.
 */
#include "controls/colorcanvas.h"

#include "tests/support/scripteddialogservice.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Counts the keys that reach it from the swatch inside.
class KeyCountingHost : public QWidget
{
public:
    // Qt passes a key on to the parent only when the focused widget ignores it, so an entry here
    // means that the swatch left it unconsumed.
    void keyPressEvent(QKeyEvent* event) override { mKeys.append(event->key()); }
    QList<int> mKeys;
};

class ColorCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mHost.resize(100, 60);
        mSwatch = new ColorCanvas(&mHost);
        mSwatch->setGeometry(10, 10, 20, 20);
        mHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
        mSwatch->setFocus();
    }

    // Members are destroyed in reverse order, so the swatch goes with mHost while the dialog
    // service still exists.
    ScriptedDialogService mDialogs;
    KeyCountingHost mHost;
    ColorCanvas* mSwatch = nullptr;
};

TEST_F(ColorCanvasTest, PaintsASunkenWellInAGreyFrameAroundTheColour)
{
    struct Case
    {
        QColor color;
        QRgb dark;  // along the top and the left, inside the frame
        QRgb light; // along the right and the bottom, inside the frame
    };
    // Each channel is shifted by 75 and held within 0 to 255: 200 gives 125 for the dark edge, and
    // 275, cut to 255, for the light one.
    const Case cases[] = {
        {QColor(100, 150, 200), qRgb(25, 75, 125), qRgb(175, 225, 255)},
        {QColor(Qt::white), qRgb(180, 180, 180), qRgb(255, 255, 255)},
        {QColor(Qt::black), qRgb(0, 0, 0), qRgb(75, 75, 75)},
    };
    const QRgb grey = qRgb(129, 129, 129);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.name().toStdString());
        mSwatch->SetColor(c.color);
        const QImage well = mSwatch->grab().toImage();
        // The points below are for exactly 20 x 20 pixels; a scaled display would give a larger
        // picture.
        ASSERT_EQ(well.size(), QSize(20, 20));
        for (const QPoint p : {QPoint(2, 2), QPoint(17, 17), QPoint(10, 10), QPoint(2, 17)})
            EXPECT_EQ(well.pixel(p), c.color.rgb()) << "fill at " << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19), QPoint(10, 0), QPoint(19, 10)})
            EXPECT_EQ(well.pixel(p), grey) << "frame at " << p.x() << "," << p.y();
        // Dark owns the corners that it shares with light, (18, 1) and (1, 18), so the light edges
        // start one pixel further on, at (18, 2) and (2, 18).
        for (const QPoint p : {QPoint(1, 1), QPoint(10, 1), QPoint(18, 1), QPoint(1, 10), QPoint(1, 18)})
            EXPECT_EQ(well.pixel(p), c.dark) << "dark at " << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(18, 2), QPoint(18, 18), QPoint(10, 18), QPoint(2, 18)})
            EXPECT_EQ(well.pixel(p), c.light) << "light at " << p.x() << "," << p.y();
    }
}

TEST_F(ColorCanvasTest, EverySetColorRaisesColorChangedEvenWithTheSameColour)
{
    QSignalSpy changes(mSwatch, &ColorCanvas::ColorChanged);
    EXPECT_EQ(mSwatch->GetColor(), QColor(Qt::black));
    mSwatch->SetColor(Qt::red);
    mSwatch->SetColor(Qt::red);
    ASSERT_EQ(changes.count(), 2);
    // First argument of the second signal.
    EXPECT_EQ(changes.at(1).at(0).value<QColor>(), QColor(Qt::red));
}

TEST_F(ColorCanvasTest, PickerStartsAtTheColourAndOnlyAConfirmedChoiceChangesIt)
{
    mSwatch->SetColor(Qt::darkCyan);
    QSignalSpy changes(mSwatch, &ColorCanvas::ColorChanged);
    mSwatch->ShowColorDialog(); // cancelled
    EXPECT_EQ(mDialogs.mColorDialogStarts, QList<QColor>{QColor(Qt::darkCyan)});
    EXPECT_EQ(mDialogs.mColorDialogTitles, QStringList{u"Select a color"_s});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(mSwatch->GetColor(), QColor(Qt::darkCyan));

    // Confirming the same colour still raises the signal, unlike cancelling.
    mDialogs.mColorAnswers.enqueue(QColor(Qt::darkCyan));
    mSwatch->ShowColorDialog(); // confirmed unchanged
    EXPECT_EQ(changes.count(), 1);

    mDialogs.mColorAnswers.enqueue(QColor(10, 20, 30));
    mSwatch->ShowColorDialog();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(mSwatch->GetColor(), QColor(10, 20, 30));
}

TEST_F(ColorCanvasTest, SpaceBarOpensThePickerAndNoKeyIsConsumed)
{
    QTest::keyClick(mSwatch, Qt::Key_A);
    QTest::keyClick(mSwatch, Qt::Key_Return);
    EXPECT_TRUE(mDialogs.mColorDialogStarts.isEmpty());
    QTest::keyClick(mSwatch, Qt::Key_Space);
    EXPECT_EQ(mDialogs.mColorDialogStarts.size(), 1);
    // Space is passed on as well, even though it has opened the picker.
    EXPECT_EQ(mHost.mKeys, (QList<int>{Qt::Key_A, Qt::Key_Return, Qt::Key_Space}));
}

TEST_F(ColorCanvasTest, ReleaseAnywhereAfterAPressOnTheSwatchOpensThePicker)
{
    mDialogs.mColorAnswers.enqueue(QColor(Qt::yellow));
    QTest::mousePress(mSwatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(mDialogs.mColorDialogStarts.isEmpty()) << "the picker waits for the release";
    // The point is relative to the swatch, so it is (70, 45) in the host: outside the 20 x 20
    // swatch but still inside the host.
    QTest::mouseRelease(mSwatch, Qt::LeftButton, {}, QPoint(60, 35)); // dragged off the swatch
    EXPECT_EQ(mDialogs.mColorDialogStarts.size(), 1);
    EXPECT_EQ(mSwatch->GetColor(), QColor(Qt::yellow));
}

} // namespace
