#pragma once

#include "docwindow/docwindowparts.h"
#include "interchange/newquestionswindows.h"
#include "tests/support/appfixture.h"

// Runs of the whole application, with the parts the composition root builds: real document
// windows with their editor pane, and the real Fonts window.
class ApplicationFixture : public AppFixture
{
protected:
    AppParts RunParts() override;
    // The parts each document window of a run gets. A fixture that needs other ones
    // returns them.
    virtual DocWindowParts DocumentParts();
    // How the run's pairs import sheet and Make a New Quiz dialog are driven: cancelled at once
    // unless a fixture drives them.
    virtual NewQuestionsDialogRunners NewQuestionsRunners();
};
