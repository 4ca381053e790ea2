#pragma once

#include "undo/action.h"

#include <memory>

class PageSetup;
class QPrinter;

// Changes the page margins through the margins dialog the first time it is done; undo and redo
// then give the window back the very setup objects from before and after. Fails when the
// dialog is cancelled.
class PageMarginsAction : public Action
{
public:
    explicit PageMarginsAction(ActionWindow* mainWindow);

    void DoIt() override;
    void UndoIt() override;

private:
    std::shared_ptr<PageSetup> mOriginalPageSetup;
    std::shared_ptr<QPrinter> mOriginalPrinterSetup;
    std::shared_ptr<PageSetup> mNewPageSetup;
    std::shared_ptr<QPrinter> mNewPrinterSetup;
    bool mFirstTime = true;
};
