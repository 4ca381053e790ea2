#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// Runs the child test (a disabled test of this program that does its work in the folder named by
// VT_KILL_DIR) in a copy of the program, with the environment given, that is killed right after
// its n-th system call that changes a name in the folder (killpoints.cpp; VT_NO_UNNAMED in the
// environment gives the folder a disk without unnamed temporary files). True when the copy ended
// its work before that call came.
inline bool RunKilledAfter(const QString& folder, int after, const QString& childTest,
                           QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    QProcess copy;
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VT_KILLPOINTS));
    env.insert(QStringLiteral("VT_KILL_DIR"), folder);
    env.insert(QStringLiteral("VT_KILL_AFTER"), QString::number(after));
    copy.setProcessEnvironment(env);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + childTest});
    EXPECT_TRUE(copy.waitForFinished(60000));
    const bool ended = copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
                       && copy.readAllStandardOutput().contains("[  PASSED  ] 1 test");
    EXPECT_TRUE(ended || copy.exitStatus() == QProcess::CrashExit) << copy.exitCode();
    return ended;
}

// The Save As that SaveAsChild.DISABLED_Run makes in a killed copy: to a new name, or over a
// package, swapped in one step or by two renames where the disk cannot swap.
struct SaveAsKill
{
    const char* name;
    bool over;
    bool swaps;
};
inline constexpr SaveAsKill kSaveAsKills[] = {
    {"to a new name", false, true},
    {"over a package, swapped", true, true},
    {"over a package, by two renames", true, false},
};

// The environment of a killed copy making that Save As to the name, on a plain disk.
inline QProcessEnvironment SaveAsEnvironment(const SaveAsKill& kill, const QString& to)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VT_DISK"), QStringLiteral("0"));
    env.insert(QStringLiteral("VT_SAVE_TO"), to);
    if (!kill.swaps)
        env.insert(QStringLiteral("VT_NO_EXCHANGE"), QStringLiteral("1"));
    return env;
}
