#pragma once

#include "tests/support/docwindowfixture.h"

class EditorPaneControl;
class MainWindow;

// Document windows made through the shell, with their real editor pane. The start-up splash is
// closed at once: it is modal and would keep keys, shortcuts and drops from the windows.
class EditorsFixture : public DocWindowFixture
{
protected:
    void SetUp() override;

    static EditorPaneControl* Pane(MainWindow* window);
};
