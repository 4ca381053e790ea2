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
    // "Page Setup": the paper and margins already chosen in the page setup dialog.
    PageMarginsAction(ActionWindow* mainWindow, std::shared_ptr<QPrinter> printerSetup,
                      std::shared_ptr<PageSetup> pageSetup);

    void DoIt() override;
    void UndoIt() override;

private:
    PageMarginsAction(ActionWindow* mainWindow, const QString& description);

    std::shared_ptr<PageSetup> mOriginalPageSetup;
    std::shared_ptr<QPrinter> mOriginalPrinterSetup;
    std::shared_ptr<PageSetup> mNewPageSetup;
    std::shared_ptr<QPrinter> mNewPrinterSetup;
    bool mFirstTime = true;
};
