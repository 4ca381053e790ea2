/*
 * Registers the fake application on construction and clears the registration on destruction.
 */
#include "fakeapp.h"

ScopedFakeApp::ScopedFakeApp()
{
    SetCoreApp(&mApp);
}

ScopedFakeApp::~ScopedFakeApp()
{
    SetCoreApp(nullptr);
}
