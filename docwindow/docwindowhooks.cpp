#include "docwindow/docwindowhooks.h"

#include "app/apphooks.h"
#include "docwindow/editorpanestandin.h"
#include "docwindow/mainwindow.h"

namespace {

DocWindowHooks StandIns()
{
    DocWindowHooks hooks;
    hooks.makeEditorPane = [](QWidget* parent) { return new EditorPaneStandIn(parent); };
    hooks.print = [](MainWindow&, bool) {};
    hooks.pageMargins = [](MainWindow&) { return false; };
    hooks.makeQuiz = [](MainWindow&) {};
    hooks.checkSpelling = [](MainWindow&) {};
    hooks.exportiQuiz = [](MainWindow&) {};
    hooks.exportBlackboard = [](MainWindow&) {};
    hooks.exportGIFT = [](MainWindow&) {};
    return hooks;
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
