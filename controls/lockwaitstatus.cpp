#include "controls/lockwaitstatus.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

using namespace Qt::StringLiterals;

LockWaitStatus::LockWaitStatus(QMainWindow* window) : mWindow(window)
{
}

LockWaitStatus::~LockWaitStatus()
{
    Ended();
}

void LockWaitStatus::Waiting(const QString& folder, int waited, int limit)
{
    if (!mShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mShown = true;
    }
    // Told once a second: the window is drawn again only then.
    const int seconds = waited / 1000;
    if (seconds == mSeconds)
        return;
    mSeconds = seconds;
    if (mWindow) {
        mWindow->statusBar()->show();
        mWindow->statusBar()->showMessage(u"Waiting for another copy of %1 to finish saving in the folder %2 (%3 of "
                                          "at most %4 seconds)…"_s
                                              .arg(AppInfo::ProductName(), FileFailure::Quoted(folder))
                                              .arg(seconds)
                                              .arg((limit + 999) / 1000));
    }
    mTypeAhead.ProcessEvents(QEventLoop::ExcludeUserInputEvents);
}

void LockWaitStatus::Ended()
{
    if (!mShown)
        return;
    mShown = false;
    mSeconds = -1;
    // What was typed during the wait is taken now, before a box can block its window.
    mTypeAhead.ProcessEvents();
    QApplication::restoreOverrideCursor();
    // The window has no status bar but for a wait.
    if (mWindow) {
        mWindow->statusBar()->clearMessage();
        mWindow->statusBar()->hide();
    }
}
