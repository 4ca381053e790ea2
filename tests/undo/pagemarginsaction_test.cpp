#include "foundation/pagesetup.h"
#include "tests/undo/fakeactionwindow.h"
#include "undo/pagemarginsaction.h"
#include "undo/undostate.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PageMarginsActionTest : public ::testing::Test
{
protected:
    PageMarginsActionTest() { mWindow.mUndoState = &mUndo; }

    FakeActionWindow mWindow;
    UndoState mUndo{&mWindow};
};

TEST_F(PageMarginsActionTest, UndoAndRedoSwapTheVerySetupObjectsWithoutTheDialog)
{
    for (bool windowHadSetups : {true, false}) {
        SCOPED_TRACE(windowHadSetups ? "window with setups" : "window that never printed");
        auto oldPrinter = windowHadSetups ? std::make_shared<QPrinter>() : nullptr;
        auto oldPage = windowHadSetups ? std::make_shared<PageSetup>() : nullptr;
        mWindow.mPrinterSetup = oldPrinter;
        mWindow.mPageSetup = oldPage;
        mWindow.mDialogPrinterSetup = std::make_shared<QPrinter>();
        mWindow.mDialogPageSetup = std::make_shared<PageSetup>();
        mWindow.mDialogPageSetup->SetTopMargin(72);
        mWindow.mMarginsDialogsShown = 0;

        mUndo.DoAction(std::make_unique<PageMarginsAction>(&mWindow));
        EXPECT_EQ(mWindow.mPageSetup, mWindow.mDialogPageSetup);
        EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Page Margins"_s);

        mUndo.UndoIt();
        EXPECT_EQ(mWindow.mPrinterSetup, oldPrinter);
        EXPECT_EQ(mWindow.mPageSetup, oldPage);
        mUndo.RedoIt();
        EXPECT_EQ(mWindow.mPrinterSetup, mWindow.mDialogPrinterSetup);
        EXPECT_EQ(mWindow.mPageSetup, mWindow.mDialogPageSetup);
        EXPECT_EQ(mWindow.mMarginsDialogsShown, 1);
        mUndo.ClearAll();
    }
}

TEST_F(PageMarginsActionTest, CancelledDialogLeavesNoStepAndNoDirtyMark)
{
    auto page = std::make_shared<PageSetup>();
    mWindow.mPageSetup = page;
    mUndo.DoAction(std::make_unique<PageMarginsAction>(&mWindow));
    EXPECT_EQ(mWindow.mMarginsDialogsShown, 1);
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_FALSE(mWindow.mDirty);
    EXPECT_EQ(mWindow.mPageSetup, page);
}

} // namespace
