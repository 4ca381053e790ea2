/*
 * Fills the command slots of the document window and of the application with functions that start
 * the exports and imports.
 */
#include "interchange/interchangecommands.h"

#include "interchange/documentimportwindow.h"
#include "interchange/exportengine.h"
#include "interchange/importengine.h"
#include "interchange/iquizexport.h"
#include "interchange/iquizimportwindow.h"

#include "app/appparts.h"
#include "docwindow/docwindowparts.h"
#include "docwindow/mainwindow.h"

void AddExportCommands(DocWindowParts& parts)
{
    parts.exportBlackboard = [](MainWindow& window) { IXPort::Blackboard::InitiateExport(*window.GetQuiz(), &window); };
    parts.exportGIFT = [](MainWindow& window) { IXPort::GIFT::InitiateExport(*window.GetQuiz(), &window); };
    parts.exportiQuiz = [](MainWindow& window) { IXPort::iQuiz::InitiateExport(window); };
}

void AddImportCommands(AppParts& parts)
{
    // MakeNew is passed as a function and not called here, so no window is made if the user
    // cancels the open dialog.
    parts.importBlackboard = [] { IXPort::Blackboard::InitiateImport(&DocumentImportWindow::MakeNew); };
    // The second function runs only when an iQuiz folder is found; it gets that folder and shows
    // the import window for it.
    parts.importiQuiz = [] {
        IXPort::iQuiz::InitiateImport(&DocumentImportWindow::MakeNew, [](const QString& folder) {
            (new iQuizImportWindow(folder, &DocumentImportWindow::MakeNew))->show();
        });
    };
}
