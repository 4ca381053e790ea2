// Main of the tests that run the application: the real application object, started up once,
// for every test. Each test's fixture hands it the parts of its run.
#include "app/app.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler gStandardHandler = nullptr;

// The offscreen platform warns of every window raise; the tests raise many.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    gStandardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    gStandardHandler = qInstallMessageHandler(QuietPlatformWarnings);
    // The tests' settings and word lists live in a folder of the run's own, never the user's. Set
    // before anything reads it: the spelling library keeps the first folder it is given, so a
    // test's own folder set later would be written into again after that test removed it.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    class App app(argc, argv);
    app.Startup();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
