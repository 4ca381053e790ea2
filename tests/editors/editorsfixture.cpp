#include "tests/editors/editorsfixture.h"

#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"

EditorPaneControl* EditorsFixture::Pane(MainWindow* window)
{
    return dynamic_cast<EditorPaneControl*>(window->EditorPane());
}
