#include "fakeapp.h"

ScopedFakeApp::ScopedFakeApp()
{
    SetApp(&mApp);
}

ScopedFakeApp::~ScopedFakeApp()
{
    SetApp(nullptr);
}
