#include "tests/support/fakeapp.h"
#include "tests/undo/fakeactionwindow.h"
#include "undo/action.h"
#include "undo/emphasisdelay.h"
#include "undo/macrobeginaction.h"
#include "undo/macroendaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BareAction : public Action
{
public:
    explicit BareAction(ActionWindow* window)
        : Action(window, u"Bare"_s)
    {
    }
};

class RecordingRefreshable : public Refreshable
{
public:
    void Refresh(bool eraseBackground) override { mRefreshes.append(eraseBackground); }
    QList<bool> mRefreshes;
};

TEST(ActionTest, BaseDoAndUndoReportTheirAbstractCodes)
{
    ScopedFakeApp app;
    FakeActionWindow window;
    BareAction action(&window);
    action.DoIt();
    action.UndoIt();
    ASSERT_EQ(app->mErrorMessages.size(), 2);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"\nA-DI-ABSTRACT"_s));
    EXPECT_TRUE(app->mErrorMessages[1].endsWith(u"\nA-UDI-ABSTRACT"_s));
}

TEST(ActionTest, MergingStaysOpenUntilEndedEitherWay)
{
    FakeActionWindow window;
    for (bool byNewerAction : {true, false}) {
        BareAction action(&window);
        EXPECT_TRUE(action.CanCombine());
        EXPECT_FALSE(action.Combine(&action)) << "the base never merges";
        action.NoMoreCombines(byNewerAction);
        EXPECT_FALSE(action.CanCombine());
    }
    MacroBeginAction marker(u"Import"_s, {});
    EXPECT_FALSE(marker.CanCombine());
    EXPECT_EQ(marker.GetMainWindow(), nullptr);
    EXPECT_EQ(marker.GetDescription(), u"Import"_s);
}

TEST(ActionTest, EmphasisPauseWaitsItsTicks)
{
    FakeActionWindow window;
    QList<int> waits;
    EmphasisDelay::SetWaiter([&waits](int ticks) { waits.append(ticks); });
    BareAction action(&window);
    action.DelayForEmphasis();
    action.SetDelayTime(0);
    action.DelayForEmphasis();
    EmphasisDelay::SetWaiter({});
    EXPECT_EQ(waits, QList<int>{10});
}

TEST(ActionTest, MarkersRefreshOnlyAtTheEndOfTheirDirection)
{
    FakeActionWindow window;
    RecordingRefreshable control;
    MacroBeginAction begin(u"Move Choice"_s, &control);
    MacroEndAction end(u"Move Choice"_s, &control);
    begin.DoIt();
    end.UndoIt();
    EXPECT_TRUE(control.mRefreshes.isEmpty());
    end.DoIt();
    begin.UndoIt();
    EXPECT_EQ(control.mRefreshes, (QList<bool>{false, false}));

    MacroEndAction windowEnd(u"Import"_s, &window);
    windowEnd.DoIt();
    EXPECT_EQ(window.mCalls, (QStringList{u"views"_s, u"nav"_s}));
    MacroEndAction nothing(u"Import"_s, {});
    nothing.DoIt();
    EXPECT_EQ(window.mCalls.size(), 2);
}

TEST(ActionTest, PrepareForDestructionDropsTheWindow)
{
    FakeActionWindow window;
    BareAction action(&window);
    EXPECT_EQ(action.GetMainWindow(), &window);
    action.PrepareForDestruction();
    EXPECT_EQ(action.GetMainWindow(), nullptr);
}

} // namespace
