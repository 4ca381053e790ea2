#include "docwindow/docwindowhooks.h"

#include "app/apphooks.h"
#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "foundation/globals.h"

namespace {

DocWindowHooks StandIns()
{
    DocWindowHooks hooks;
    // Though nothing is printed, the progress window and the scratch folder still have to go, as
    // the caller leaves both to this hook.
    hooks.print = [](MainWindow&, const QString&, const QString& scratchFolder, std::shared_ptr<QPrinter>,
                     std::shared_ptr<PageSetup>) {
        ProgressDialog().Finish();
        FolderItemExtensions::DeleteFolderItemIfExists(scratchFolder, 0);
    };
    // False reads as a cancelled dialog, so the setups stay as they are.
    hooks.pageMargins = [](MainWindow&) { return false; };
    hooks.makeQuiz = [](MainWindow&) {};
    hooks.checkSpelling = [](MainWindow&) {};
    hooks.exportiQuiz = [](MainWindow&) {};
    hooks.exportBlackboard = [](MainWindow&) {};
    hooks.exportGIFT = [](MainWindow&) {};
    return hooks;
}

std::function<EditorPaneInterface*(QWidget*)>& EditorPaneMaker()
{
    static std::function<EditorPaneInterface*(QWidget*)> maker;
    return maker;
}

DocWindowHooks& Current()
{
    static DocWindowHooks hooks = StandIns();
    return hooks;
}

} // namespace

DocWindowHooks& DocHooks()
{
    return Current();
}

void ResetDocWindowHooks()
{
    Current() = StandIns();
}

void RegisterMainWindow()
{
    SetDocumentWindowMaker([] { return new MainWindow; });
}

void SetEditorPaneMaker(std::function<EditorPaneInterface*(QWidget* parent)> maker)
{
    EditorPaneMaker() = std::move(maker);
}

EditorPaneInterface* MakeEditorPane(QWidget* parent)
{
    // Calling an empty std::function would throw std::bad_function_call, so a missing maker ends
    // the program here instead.
    if (!Globals::Assert(bool(EditorPaneMaker()), QStringLiteral("No editor pane registered")))
        std::terminate();
    return EditorPaneMaker()(parent);
}
