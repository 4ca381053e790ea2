#include "docwindow/docwindowparts.h"

#include "controls/progressdialog.h"
#include "foundation/folderitemextensions.h"

DocWindowParts StandInDocWindowParts()
{
    DocWindowParts parts;
    parts.print = [](MainWindow&, const QString&, const QString& scratchFolder, std::shared_ptr<QPrinter>,
                     std::shared_ptr<PageSetup>) {
        ProgressDialog().Finish();
        FolderItemExtensions::DeleteFolderItemIfExists(scratchFolder, 0);
    };
    parts.pageMargins = [](MainWindow&) { return false; };
    parts.makeQuiz = [](MainWindow&) {};
    parts.checkSpelling = [](MainWindow&) {};
    parts.exportiQuiz = [](MainWindow&) {};
    parts.exportBlackboard = [](MainWindow&) {};
    parts.exportGIFT = [](MainWindow&) {};
    return parts;
}
