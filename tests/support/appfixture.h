#pragma once

#include "app/appparts.h"
#include "tests/support/scripteddialogservice.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

class DocumentWindow;
class QAction;
class QWidget;

// Runs of the application for one test each: a private configuration folder, the scripted
// dialog service, and links caught instead of opened (Globals::OpenURL and Qt's opener). TearDown ends the run and puts the
// application object back as it was built. The application object itself is made once, by
// the test main.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The application's Open event, as at start-up; with parts, handed to the application
    // object first in place of the run's.
    void OpenApp();
    void OpenApp(AppParts parts);
    // The parts SetUp hands to the application object: here doubles, with document windows
    // that hold no quiz. A fixture that needs other parts returns them.
    virtual AppParts RunParts();
    // Chooses the menu item as the user would (update pass first); true when it was taken.
    bool Choose(const char* itemName);
    QAction* Item(const char* itemName);
    // Whether the Edit menu offers Cut, Copy, Paste and Select All now (update pass first).
    QList<bool> EditCommandsEnabled();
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
