/*
 * Sets up the base fixture before closing the splash; the pane lookup yields null for another
 * type.
 */
#include "tests/editors/editorsfixture.h"

#include "app/splash.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"

void EditorsFixture::SetUp()
{
    DocWindowFixture::SetUp();
    Splash()->close();
}

EditorPaneControl* EditorsFixture::Pane(MainWindow* window)
{
    return dynamic_cast<EditorPaneControl*>(window->EditorPane());
}
