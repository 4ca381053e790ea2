#pragma once

#include <memory>

class PageSetup;
class QPainter;
class QPrinter;
class QWidget;

// The document's printer setup and print jobs, on QPrinter and the dialog service's page-setup
// and print dialogs.
namespace Globals {

// Makes sure the caller has a printer setup (a new default one when it has none) and a
// page setup (made from the printer setup's page layout when it has none; an existing one is
// kept). With showDialog the page-setup dialog comes first; cancelling it gives the caller back
// its previous printer setup (none, if it had none), leaves the page setup and returns false.
bool InitNewPrinterSetup(std::shared_ptr<QPrinter>& printerSetup, std::shared_ptr<PageSetup>& pageSetup,
                         bool showDialog, QWidget* parent);

// Shows the print dialog and returns a painter begun on the printer, registered as printer
// graphics (RegisterPrinterGraphics); nullptr when the user cancelled or printing could not
// start. The caller unregisters it before ending it.
std::unique_ptr<QPainter> RegisterNewPrinterGraphics(QPrinter& printerSetup, QWidget* parent);

} // namespace Globals
