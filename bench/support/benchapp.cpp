#include "bench/support/benchapp.h"

#include "app/app.h"
#include "app/resourcefiles.h"
#include "app/splash.h"
#include "prefs/prefs.h"
#include "program/compositionroot.h"

BenchApp::BenchApp(int& argc, char** argv)
{
    // Qt reads the platform and the configuration folder when the application object is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", mConfig.path().toLocal8Bit());
    mApp = std::make_unique<class App>(argc, argv);
    mApp->SetParts(MakeApplicationParts());
    mApp->Startup();
    Prefs::ResetModule(mConfig.path());
}

BenchApp::~BenchApp() = default;

void BenchApp::OpenRun(const QString& resourcesFolder)
{
    if (!resourcesFolder.isEmpty())
        SetResourcesFolderForTesting(resourcesFolder);
    mApp->Event_Open();
    Splash()->close();
}
