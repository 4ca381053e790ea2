#pragma once

#include "tests/support/docwindowfixture.h"

class EmailDecrypt;
class MakeQuizDialog;

// A run of the whole application, whose parts include the web quiz and results windows.
class PublishFixture : public DocWindowFixture
{
protected:
    void SetUp() override;

    // Chooses File > Make Quiz... in the window (brought to the front) and returns the dialog.
    MakeQuizDialog* OpenMakeQuiz(MainWindow* window);
    // Chooses File > Decrypt Email... and returns the new results window.
    EmailDecrypt* OpenResultsWindow();
    // Whether a reveal in the file manager is waiting for the application's timer.
    static bool RevealPending();
};
