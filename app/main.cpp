// The program's entry point: the application object, its start-up, the documents named on
// the command line, and the event loop.
#include "app/app.h"
#include "docwindow/docwindowhooks.h"
#include "editors/editorpanecontrol.h"
#include "fonts/fontwindow.h"
#include "media/mediawindows.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts without a display; say so plainly instead.
bool HasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fprintf(stderr, "Veltrane needs a graphical display: set DISPLAY or WAYLAND_DISPLAY, "
                             "or run it inside a desktop session.\n");
        return EXIT_FAILURE;
    }
    class App app(argc, argv);
    RegisterMainWindow();
    RegisterEditorPane();
    RegisterFontWindow();
    RegisterMediaWindows();
    app.Startup();
    app.Event_Open();
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        app.Event_OpenDocument(arguments[i]);
    return app.exec();
}
