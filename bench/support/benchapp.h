#pragma once

#include <QTemporaryDir>

#include <memory>

class App;

// The application object of a window benchmark: offscreen, with a configuration folder of its
// own and the real document windows (their editor pane too). Make it first in main.
class BenchApp
{
public:
    BenchApp(int& argc, char** argv);
    ~BenchApp();

    // The run's Open event, as at start-up, with the splash closed at once (it is modal).
    // resourcesFolder, when given, is where the resource files are read from.
    void OpenRun(const QString& resourcesFolder);

private:
    QTemporaryDir mConfig;
    std::unique_ptr<class App> mApp;
};
