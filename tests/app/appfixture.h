#pragma once

#include "tests/support/scripteddialogservice.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

class DocumentWindow;
class QAction;
class QWidget;

// Runs of the application for one test each: a private configuration folder, the scripted
// dialog service, and links caught instead of opened. TearDown ends the run and puts the
// application object back as it was built.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The application's Open event, as at start-up, after InstallHooks.
    void OpenApp();
    // Replaces the shell's hooks that a test needs in place before the first window opens.
    virtual void InstallHooks() {}
    // Chooses the menu item as the user would (update pass first); true when it was taken.
    bool Choose(const char* itemName);
    QAction* Item(const char* itemName);
    // Writes a file under the temporary folder and returns its path.
    QString WriteFile(const QString& relativePath, const QByteArray& content);
    QString TempPath(const QString& relativePath) const;
    QStringList MessagesShown() const;
    QStringList WindowMenuEntries() const;

    QTemporaryDir mTemp;
    ScriptedDialogService mDialogs;
    QList<QUrl> mOpenedUrls;
};

// Resets what the application object keeps between runs.
class AppTestAccess
{
public:
    static void EndRun();
};
