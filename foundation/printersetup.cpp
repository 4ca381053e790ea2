#include "foundation/printersetup.h"

#include "foundation/dialogservice.h"
#include "foundation/pagesetup.h"
#include "foundation/systemcalls.h"

#include <QPainter>
#include <QPrinter>

namespace Globals {

bool InitNewPrinterSetup(std::shared_ptr<QPrinter>& printerSetup, std::shared_ptr<PageSetup>& pageSetup,
                         bool showDialog, QWidget* parent)
{
    const std::shared_ptr<QPrinter> remembered = printerSetup;
    if (!printerSetup)
        printerSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (showDialog && !Dialogs().ShowPageSetupDialog(*printerSetup, parent)) {
        printerSetup = remembered;
        return false;
    }
    if (!pageSetup)
        pageSetup = std::make_shared<PageSetup>(printerSetup->pageLayout());
    return true;
}

std::unique_ptr<QPainter> RegisterNewPrinterGraphics(QPrinter& printerSetup, QWidget* parent)
{
    if (!Dialogs().ShowPrintDialog(printerSetup, parent))
        return nullptr;
    auto graphics = std::make_unique<QPainter>();
    if (!graphics->begin(&printerSetup))
        return nullptr;
    RegisterPrinterGraphics(graphics.get());
    return graphics;
}

} // namespace Globals
