#include "undo/pagemarginsaction.h"

#include "undo/actionwindow.h"

using namespace Qt::StringLiterals;

PageMarginsAction::PageMarginsAction(ActionWindow* mainWindow)
    : PageMarginsAction(mainWindow, u"Page Margins"_s)
{
}

PageMarginsAction::PageMarginsAction(ActionWindow* mainWindow, std::shared_ptr<QPrinter> printerSetup,
                                     std::shared_ptr<PageSetup> pageSetup)
    : PageMarginsAction(mainWindow, u"Page Setup"_s)
{
    mNewPrinterSetup = std::move(printerSetup);
    mNewPageSetup = std::move(pageSetup);
    mFirstTime = false;
}

PageMarginsAction::PageMarginsAction(ActionWindow* mainWindow, const QString& description)
    : Action(mainWindow, description)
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
