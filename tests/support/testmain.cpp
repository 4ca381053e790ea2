// Main of the headless tests: a QGuiApplication exists for every test (offscreen platform
// under CTest), so that fonts, pictures and the clipboard work without any widget.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests' configuration (the notes of saves in flight among it) lives in a folder of the
    // run's own, never the user's; a copy of the tests that is killed midway shares its parent's.
    std::optional<QTemporaryDir> configHome;
    if (qEnvironmentVariableIsEmpty("VT_KILL_DIR"))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.emplace().path()));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
