/*
 * Fills the document window's print and margins parts with functions that open the matching
 * window, each holding its own copy of the runners, so the caller's may go once AddPrintWindows
 * returns.
 */
#include "print/printwindows.h"

#include "docwindow/docwindowparts.h"
#include "docwindow/mainwindow.h"
#include "print/marginsdialog.h"
#include "print/printpreviewwindow.h"

bool RunPageMargins(MainWindow& window, const std::function<void(MarginsDialog& sheet)>& show)
{
    MarginsDialog sheet(window);
    if (show)
        show(sheet);
    else
        sheet.exec();
    // A cancelled sheet leaves the window's setups alone; the new ones are read now, before the
    // sheet goes out of scope.
    if (sheet.UserCancelled())
        return false;
    window.Act_SetPageSetup(sheet.GetNewPrinterSetup(), sheet.GetNewPageSetup());
    return true;
}

void AddPrintWindows(DocWindowParts& parts, const PrintDialogRunners& runners)
{
    parts.print = [runners](MainWindow& window, const QString& html, const QString& scratchFolder,
                            std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup,
                            bool preview) {
        // It deletes itself when it closes.
        new PrintPreviewWindow(window, html, scratchFolder, std::move(printerSetup), std::move(pageSetup), preview,
                               runners.showEditNotice);
    };
    parts.pageMargins = [runners](MainWindow& window) { return RunPageMargins(window, runners.showMargins); };
}
