#include "undo/pagemarginsaction.h"

#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

PageMarginsAction::PageMarginsAction(ActionWindow* mainWindow)
    : Action(mainWindow, u"Page Margins"_s)
{
    if (mMainWindow) {
        mOriginalPrinterSetup = mMainWindow->GetPrinterSetup();
        mOriginalPageSetup = mMainWindow->GetPageSetup();
    }
}

void PageMarginsAction::DoIt()
{
    if (!mMainWindow)
        return;
    if (mFirstTime) {
        mFirstTime = false;
        if (!mMainWindow->HandlePageMargins()) {
            mFailed = true;
            return;
        }
        mNewPrinterSetup = mMainWindow->GetPrinterSetup();
        mNewPageSetup = mMainWindow->GetPageSetup();
        return;
    }
    mMainWindow->Act_SetPageSetup(mNewPrinterSetup, mNewPageSetup);
}

void PageMarginsAction::UndoIt()
{
    if (mMainWindow)
        mMainWindow->Act_SetPageSetup(mOriginalPrinterSetup, mOriginalPageSetup);
}
