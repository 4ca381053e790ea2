/*
 * Checks buttons that show one of two pictures for an on/off state, from the pixel arithmetic up
 * to an undoable click in the editor's window. An Image joins a picture and a mask; TogglerButton
 * makes darker and paler versions of it, asks IsOn() for the state and hands clicks to SetOn().
 * TwoColourToggler answers both from a plain flag, so the colour grabbed from the widget tells
 * which picture was painted. RandomToggler works on the current question's multiple choice data,
 * and its tests follow the flag, the remembered default and the undo state together.
 */
#include "controls/randomtoggler.h"
#include "controls/togglerbutton.h"

#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "tests/controls/controlsfixture.h"
#include "undo/undostate.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

QImage Solid(const QColor& color, const QSize& size = QSize(10, 10))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// Black in a mask shows the picture's pixel and white hides it, so this one hides nothing until a
// test sets a pixel to white.
QImage BlackMask(const QSize& size = QSize(10, 10))
{
    return Solid(Qt::black, size);
}

TEST(ImageTest, ToneMapsDarkenForHighlightAndPaleOtherwiseAndKeepTheMask)
{
    struct Case
    {
        int value;
        int highlighted;
        int washedOut;
    };
    // Highlighting takes 50 off and stops at 0; washing out adds 127 and stops at 255. So 200
    // gives 150 and 255, and 100 gives 50 and 227. The inputs 49, 50, 51 and 127, 128 lie on both
    // sides of the points where the limits take hold.
    const Case cases[] = {{0, 0, 127},     {49, 0, 176},    {50, 0, 177},    {51, 1, 178},
                          {100, 50, 227},  {127, 77, 254},  {128, 78, 255},  {200, 150, 255},
                          {255, 205, 255}};
    const int n = int(std::size(cases));
    QImage picture(n, 2, QImage::Format_RGB32);
    for (int x = 0; x < n; ++x) {
        picture.setPixel(x, 0, qRgb(cases[x].value, cases[x].value, cases[x].value));
        picture.setPixel(x, 1, qRgb(cases[x].value, 0, 255)); // each channel on its own
    }
    QImage mask = BlackMask(picture.size());
    mask.setPixel(0, 1, qRgb(255, 255, 255)); // one pixel hidden
    const Image image(picture, mask);

    const QImage highlighted = TogglerButton::AlterImage(image, true).GetPic();
    const QImage washedOut = TogglerButton::AlterImage(image, false).GetPic();
    for (int x = 0; x < n; ++x) {
        SCOPED_TRACE(cases[x].value);
        EXPECT_EQ(highlighted.pixel(x, 0), qRgba(cases[x].highlighted, cases[x].highlighted, cases[x].highlighted, 255));
        EXPECT_EQ(washedOut.pixel(x, 0), qRgba(cases[x].washedOut, cases[x].washedOut, cases[x].washedOut, 255));
        EXPECT_EQ(qRed(highlighted.pixel(x, 1)), cases[x].highlighted);
        // Green is 0 in the whole row, so it washes out to 0 + 127 = 127, and blue is 255, so it
        // darkens to 255 - 50 = 205, whatever the red beside them.
        EXPECT_EQ(qGreen(washedOut.pixel(x, 1)), 127);
        EXPECT_EQ(qBlue(highlighted.pixel(x, 1)), 205);
    }
    EXPECT_EQ(qAlpha(highlighted.pixel(0, 1)), 0) << "tone maps change RGB only";
    // Column 3 holds the input 51. It would read 1 or 178 here if either tone map had been written
    // into the image itself.
    EXPECT_EQ(image.GetPic().pixel(3, 0), qRgba(51, 51, 51, 255)) << "the original is left alone";
}

TEST(ImageTest, CloneStartsAgainFromThePictureAndMaskNotTheTransformedComposite)
{
    QImage mask = BlackMask();
    mask.setPixel(9, 9, qRgb(255, 255, 255));
    Image image(Solid(QColor(100, 100, 100)), mask);
    const QImage before = image.GetPic();
    // The format must have an alpha channel, since the masked pixel is told from the others by its
    // alpha of 0.
    ASSERT_EQ(before.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(before.pixel(9, 9)), 0);

    // A tone map gives one output for each of the 256 channel values. This one inverts, so the
    // grey of 100 becomes 255 - 100 = 155.
    std::array<int, 256> invert{};
    for (int v = 0; v < 256; ++v)
        invert[std::size_t(v)] = 255 - v;
    image.Transform(invert);
    EXPECT_EQ(image.GetPic().pixel(0, 0), qRgba(155, 155, 155, 255));
    // The whole picture is compared, so the clone must have both the untransformed grey and the
    // hidden corner pixel.
    EXPECT_EQ(image.Clone().GetPic(), before);
}

// Red when on, blue when off; it answers from its own flag and follows clicks.
class TwoColourToggler : public TogglerButton
{
public:
    TwoColourToggler()
        : TogglerButton(u"Up"_s, Image(Solid(QColor(200, 0, 0)), BlackMask()),
                        u"Down"_s, Image(Solid(QColor(0, 0, 200)), BlackMask()))
    {
        // Called here and not left to the base constructor, because while the base is being built
        // a virtual call to IsOn() does not yet reach the override below.
        Refresh();
    }
    // Changes the state from outside, as an owner would. Refresh is needed for the picture and the
    // help tag to follow; mSetOnCalls stays as it is, so it lists requests made through SetOn
    // alone.
    void SetFlag(bool on)
    {
        mOn = on;
        Refresh();
    }
    bool IsOn() override { return mOn; }
    void SetOn(bool on) override
    {
        // The request is recorded even when it is refused, so a test can tell an ignored click
        // from one that never arrived.
        mSetOnCalls.append(on);
        if (mFollowClicks)
            mOn = on;
    }

    bool mOn = false;
    bool mFollowClicks = true;
    QList<bool> mSetOnCalls;
};

// Shows one toggler as a window of its own and reads its state from the colour at its centre.
class TogglerButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size fixes the numbers used below: (15, 10) is the centre, and 30 and 20 are the
        // first column and row outside the widget.
        mToggler.resize(30, 20);
        mToggler.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mToggler));
        // An inactive window paints the washed out pictures, so the plain colours can be expected
        // only once the toggler is active.
        mToggler.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mToggler));
    }
    // grab() paints the widget at once into a picture, so there is no need to wait for a repaint
    // on the screen.
    QRgb Centre() { return mToggler.grab().toImage().pixel(15, 10); }
    // Leave and Hover send the events directly, so the result does not hang on moving the real
    // pointer.
    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&mToggler, &leave);
    }
    void Hover()
    {
        QEnterEvent enter(QPointF(15, 10), QPointF(15, 10), mToggler.mapToGlobal(QPointF(15, 10)));
        QApplication::sendEvent(&mToggler, &enter);
    }

    TwoColourToggler mToggler;
};

TEST_F(TogglerButtonTest, PaintsThePresentStateTheOtherDarkenedUnderTheMouseAndWashedOutWhenInactive)
{
    const QRgb on = qRgb(200, 0, 0), off = qRgb(0, 0, 200);
    // The colours follow from the tone maps: 200 - 50 = 150 and 0 stays 0 when darkened; 200 + 127
    // is cut to 255 and 0 becomes 127 when washed out.
    const QRgb onDark = qRgb(150, 0, 0), offDark = qRgb(0, 0, 150);
    const QRgb onPale = qRgb(255, 127, 127), offPale = qRgb(127, 127, 255);
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "on" : "off");
        Leave(); // wherever the pointer was left
        mToggler.SetFlag(flag);
        EXPECT_EQ(Centre(), flag ? on : off);
        Hover();
        EXPECT_EQ(Centre(), flag ? offDark : onDark) << "the state a click would switch to";
        Leave();
        EXPECT_EQ(Centre(), flag ? on : off);
    }

    // Activating a second window makes the toggler inactive, and it stays so for the whole loop
    // below.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    for (bool flag : {true, false}) {
        mToggler.SetFlag(flag);
        EXPECT_EQ(Centre(), flag ? onPale : offPale);
        Hover();
        EXPECT_EQ(Centre(), flag ? onPale : offPale) << "the mouse changes nothing while inactive";
    }
}

TEST_F(TogglerButtonTest, HelpTagNamesTheOtherState)
{
    mToggler.SetFlag(true);
    EXPECT_EQ(mToggler.toolTip(), u"Switch to Down"_s);
    mToggler.SetFlag(false);
    EXPECT_EQ(mToggler.toolTip(), u"Switch to Up"_s);
}

TEST_F(TogglerButtonTest, ClickSwitchesAndShowsThePlainPictureOfTheNewStateUnderTheMouse)
{
    // The toggler is off here, so hovering shows the darkened red, (150, 0, 0). The click has to
    // replace it with the plain red and not with the darkened blue.
    Hover();
    QTest::mouseClick(&mToggler, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(mToggler.mSetOnCalls, QList<bool>{true});
    EXPECT_EQ(mToggler.toolTip(), u"Switch to Down"_s);
    EXPECT_EQ(Centre(), qRgb(200, 0, 0)) << "plain, until the mouse leaves and comes back";
}

TEST_F(TogglerButtonTest, ReleaseOnTheFarEdgesCountsAndReleaseOutsideDoesNot)
{
    struct Case
    {
        const char* name;
        QPoint release;
        bool counts;
    };
    // The limits are inclusive: x from 0 to 30 and y from 0 to 20 count, though the last pixels
    // inside are 29 and 19. So 31 and -1 are the first values that do not.
    const Case cases[] = {
        {"right edge column", QPoint(30, 5), true},
        {"bottom edge row", QPoint(5, 20), true},
        {"far corner", QPoint(30, 20), true},
        {"top left corner", QPoint(0, 0), true},
        {"dragged out right", QPoint(31, 5), false},
        {"dragged out above", QPoint(5, -1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mToggler.mSetOnCalls.clear();
        QTest::mousePress(&mToggler, Qt::LeftButton, {}, QPoint(15, 10));
        QTest::mouseRelease(&mToggler, Qt::LeftButton, {}, c.release);
        // Only the number of requests is checked, because each click that counts flips the state
        // for the next round.
        EXPECT_EQ(mToggler.mSetOnCalls.size(), c.counts ? 1 : 0);
    }
}

TEST_F(TogglerButtonTest, OwnerThatIgnoresTheClickKeepsItsStateAndTheTag)
{
    mToggler.mFollowClicks = false;
    QTest::mouseClick(&mToggler, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(mToggler.mSetOnCalls, QList<bool>{true});
    // The button was off and asked for on, but IsOn() still answers false, so tag and picture must
    // come from that answer and not from the request.
    EXPECT_EQ(mToggler.toolTip(), u"Switch to Up"_s);
    EXPECT_EQ(Centre(), qRgb(0, 0, 200));
}

// Remembers whether its window was active when it last painted.
class PaintRecordingToggler : public TwoColourToggler
{
public:
    bool mPaintedActive = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        TwoColourToggler::paintEvent(event);
        mPaintedActive = isActiveWindow();
    }
};

TEST(TogglerButtonInAWindowTest, RepaintsAsItsWindowIsActivatedAndDeactivated)
{
    QWidget host;
    host.resize(60, 40);
    auto* toggler = new PaintRecordingToggler;
    // The host owns the toggler from here on and deletes it.
    toggler->setParent(&host);
    toggler->setGeometry(10, 10, 30, 20);
    QWidget other;
    other.show();
    host.show();
    // The host is active, inactive and active again, so both directions of the change are covered.
    for (QWidget* front : {&host, &other, &host}) {
        SCOPED_TRACE(front == &host ? "host in front" : "other in front");
        front->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front));
        // The repaint comes later through the event loop, so the test waits up to two seconds for
        // a paint that saw the new state.
        EXPECT_TRUE(QTest::qWaitFor([&] { return toggler->mPaintedActive == (front == &host); }, 2000));
    }
}

// Places a RandomToggler in the editor's window and lets the window's refresh feed it, which is
// how the button follows an undo.
class RandomTogglerTest : public ControlsFixture
{
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        mToggler = Place(new RandomToggler, QRect(10, 10, 40, 30));
        // The editor's refresh: the current question's data, or fresh defaults.
        mWindow->mOnUpdateDataViews = [this] {
            const std::shared_ptr<Question> question = mWindow->GetCurrentQuestion();
            if (question && question->mAnswer && question->mAnswer->GetMultipleChoiceData())
                mToggler->SetMultipleChoiceData(question->mAnswer->GetMultipleChoiceData());
            else
                mToggler->Init();
        };
    }
    void Click() { QTest::mouseClick(mToggler, Qt::LeftButton, {}, QPoint(20, 15)); }

    RandomToggler* mToggler = nullptr;
};

TEST_F(RandomTogglerTest, ShowsTheFlagOfTheDataItIsGiven)
{
    auto data = std::make_shared<MultipleChoiceData>(-1);
    data->SetRandomizeProperty(true);
    mToggler->SetMultipleChoiceData(data);
    EXPECT_EQ(mToggler->toolTip(), u"Switch to Ordered"_s);
    data = std::make_shared<MultipleChoiceData>(-1);
    data->SetRandomizeProperty(false);
    mToggler->SetMultipleChoiceData(data);
    EXPECT_EQ(mToggler->toolTip(), u"Switch to Random"_s) << "a question shown later gets its own tag";
}

TEST_F(RandomTogglerTest, TwoClicksOnAQuestionAreOneUndoStepAndTheDefaultStaysWithTheLastClick)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(AnswerType::Multiple);
    // This points to the data inside the question, so the checks below see what a click does to
    // the question itself.
    const MultipleChoiceDataPtr data = question->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(data);
    data->SetRandomizeProperty(true);
    // The button shows other data; a click works on the current question's own.
    auto shown = std::make_shared<MultipleChoiceData>(-1);
    shown->SetRandomizeProperty(true);
    mToggler->SetMultipleChoiceData(shown);

    Click();
    EXPECT_FALSE(data->GetRandomizeProperty());
    // The data given to the button is left alone; only the current question's data was changed.
    EXPECT_TRUE(shown->GetRandomizeProperty());
    EXPECT_FALSE(MultipleChoiceData::GetDefaultRandomizeProperty());
    EXPECT_EQ(mToggler->toolTip(), u"Switch to Random"_s);
    Click();
    EXPECT_TRUE(data->GetRandomizeProperty());
    EXPECT_TRUE(MultipleChoiceData::GetDefaultRandomizeProperty());
    Click();
    EXPECT_FALSE(data->GetRandomizeProperty());
    EXPECT_EQ(mWindow->mUndoState->GetNextUndoText(), u"&Undo Choice Ordering Change"_s);
    EXPECT_TRUE(mWindow->mDirty);

    // The flag went from true to false, true and false again over three clicks. They are one
    // action, so a single undo goes back to true and empties the list.
    mWindow->mUndoState->UndoIt();
    EXPECT_TRUE(data->GetRandomizeProperty()) << "back to the flag from before the first click";
    EXPECT_TRUE(mWindow->mUndoState->UndoListEmpty());
    EXPECT_FALSE(MultipleChoiceData::GetDefaultRandomizeProperty()) << "undo keeps the remembered default";
    EXPECT_EQ(mToggler->toolTip(), u"Switch to Ordered"_s);
}

TEST_F(RandomTogglerTest, ClickAtTheNewQuestionPositionCreatesAQuestionWithTheButtonsDataAndUndoRemovesIt)
{
    // With the default on, Init gives the button a flag of true, so the click must produce false
    // both in the new question and in the default.
    MultipleChoiceData::SetDefaultRandomizeProperty(true);
    mToggler->Init();
    ASSERT_EQ(mWindow->GetCurrentQuestion(), nullptr);
    Click();
    ASSERT_EQ(mWindow->mQuiz->GetQuestionCount(), 1);
    const std::shared_ptr<Question> created = mWindow->mQuiz->GetQuestionAtIndex(0);
    ASSERT_TRUE(created->mAnswer && created->mAnswer->GetMultipleChoiceData());
    EXPECT_FALSE(created->mAnswer->GetMultipleChoiceData()->GetRandomizeProperty());
    EXPECT_FALSE(MultipleChoiceData::GetDefaultRandomizeProperty());

    // Creating the question and setting its flag are one step, so one undo removes the question
    // altogether.
    mWindow->mUndoState->UndoIt();
    EXPECT_EQ(mWindow->mQuiz->GetQuestionCount(), 0);
}

} // namespace
