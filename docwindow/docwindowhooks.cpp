#include "docwindow/docwindowhooks.h"

#include "app/apphooks.h"
#include "docwindow/editorpanestandin.h"
#include "docwindow/mainwindow.h"
#include "foundation/msgbox.h"

namespace {

DocWindowHooks StandIns()
{
    DocWindowHooks hooks;
    hooks.makeEditorPane = [](QWidget* parent) { return new EditorPaneStandIn(parent); };
    hooks.save = [](MainWindow&, const QString&) {
        MsgBox(QStringLiteral("Couldn't create the file.  Check to see that the file isn't locked or otherwise in use."));
        return false;
    };
    hooks.preview = [](MainWindow&) {};
    hooks.pasteMultiMedia = [](MainWindow&) { return false; };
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
