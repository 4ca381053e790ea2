#pragma once

#include "docwindow/docwindowparts.h"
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
};
