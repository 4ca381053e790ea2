#pragma once

#include "tests/docwindow/docwindowfixture.h"

class EditorPaneControl;
class MainWindow;

// Document windows made through the shell, with their real editor pane.
class EditorsFixture : public DocWindowFixture
{
protected:
    static EditorPaneControl* Pane(MainWindow* window);
};
