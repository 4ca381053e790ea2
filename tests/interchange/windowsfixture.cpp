/*
 * Sets up application tests whose configuration and Music folder lie in a temporary folder, and
 * gives them helpers to fill the iQuiz folder, open a filled quiz window and find the export and
 * import windows. SetUp changes the process environment before the base fixture starts, and
 * TearDown puts it back after the base fixture has ended.
 */
#include "tests/interchange/windowsfixture.h"

#include "tests/interchange/quizbuilder.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "docwindow/mainwindow.h"
#include "interchange/iquizexportwindow.h"
#include "interchange/iquizimportwindow.h"
#include "model/quiz.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

void InterchangeWindowsTest::SetUp()
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so this
    // flag is what lets TearDown choose between restoring and unsetting.
    mHadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    mConfigHomeBefore = qgetenv("XDG_CONFIG_HOME");
    const QString configHome = TempPath(u"xdg"_s);
    QDir().mkpath(configHome);
    QDir().mkpath(MusicFolder());
    WriteFile(u"xdg/user-dirs.dirs"_s, "XDG_MUSIC_DIR=\"" + MusicFolder().toUtf8() + "\"\n");
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    DocWindowFixture::SetUp();
}

void InterchangeWindowsTest::TearDown()
{
    DocWindowFixture::TearDown();
    if (mHadConfigHome)
        qputenv("XDG_CONFIG_HOME", mConfigHomeBefore);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString InterchangeWindowsTest::MusicFolder() const
{
    return TempPath(u"Music"_s);
}

QString InterchangeWindowsTest::MakeiQuizFolder()
{
    const QString folder = QDir(MusicFolder()).filePath(u"iTunes/iPod Games/iQuiz 1.0"_s);
    QDir().mkpath(folder);
    return folder;
}

void InterchangeWindowsTest::AddiQuizFile(const QString& relativePath, const QByteArray& content)
{
    MakeiQuizFolder();
    // Repeats the path that MusicFolder and MakeiQuizFolder build; change the three together.
    WriteFile(u"Music/iTunes/iPod Games/iQuiz 1.0/"_s + relativePath, content);
}

MainWindow* InterchangeWindowsTest::WorkedWindow(const QString& name)
{
    MainWindow* window = NewWindow();
    if (!window)
        return nullptr;
    window->GetQuiz()->mName = name;
    AddWorkedQuestions(*window->GetQuiz());
    window->UpdateDataViews();
    // Comes after the questions are in and the views updated, so that the test starts from a
    // window without unsaved changes.
    window->ClearDirtyFlag();
    App().BringToFront(window);
    return window;
}

Quiz* InterchangeWindowsTest::FrontQuiz()
{
    DocumentWindow* window = App().GetTopMainWindow();
    return window ? window->GetQuiz() : nullptr;
}

iQuizExportWindow* InterchangeWindowsTest::WaitForExportSheet(MainWindow* window)
{
    iQuizExportWindow* sheet = nullptr;
    // Events run during the wait, which lasts 3000 ms at most; the condition stores the sheet it
    // finds, and a null result means time ran out.
    const bool shown = QTest::qWaitFor([&] { return (sheet = window->findChild<iQuizExportWindow*>()) != nullptr; }, 3000);
    return shown ? sheet : nullptr;
}

iQuizImportWindow* InterchangeWindowsTest::OpenImportWindow()
{
    // Windows already given to deleteLater are destroyed here, so the search below cannot return
    // one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<iQuizImportWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QByteArray InterchangeWindowsTest::ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
