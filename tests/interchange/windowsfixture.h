#pragma once

#include "tests/support/docwindowfixture.h"

#include <QByteArray>
#include <QString>

class iQuizExportWindow;
class iQuizImportWindow;

// Runs of the whole application for the import and export commands and the iQuiz windows, with
// the user's Music folder moved into the test's temporary folder (XDG_CONFIG_HOME with a
// user-dirs.dirs naming it), so that the iQuiz folder is the test's own.
class InterchangeWindowsTest : public DocWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString MusicFolder() const;
    // Makes the iQuiz folder of the Music folder and returns it.
    QString MakeiQuizFolder();
    // Writes a file at the path inside the iQuiz folder (which it makes when needed).
    void AddiQuizFile(const QString& relativePath, const QByteArray& content);
    // A shown document window named name, holding the worked example's two questions.
    MainWindow* WorkedWindow(const QString& name);
    // The front document window's quiz; null when there is none.
    static Quiz* FrontQuiz();
    // The export sheet the window shows once the iQuiz export's timer has fired; null after
    // a bounded wait.
    static iQuizExportWindow* WaitForExportSheet(MainWindow* window);
    // The open import window, if any.
    static iQuizImportWindow* OpenImportWindow();
    static QByteArray ReadFile(const QString& path);

private:
    QByteArray mConfigHomeBefore;
    bool mHadConfigHome = false;
};
