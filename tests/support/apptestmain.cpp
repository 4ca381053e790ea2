// Main of the tests that run the application: the real application object, started up once,
// for every test. Each test's fixture hands it the parts of its run.
#include "app/app.h"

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
    class App app(argc, argv);
    app.Startup();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
