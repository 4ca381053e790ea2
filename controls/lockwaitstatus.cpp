/*
 * Turns the callbacks of a lock wait into visible feedback. The first Waiting sets the cursor and
 * starts the input hold, and later ones renew the message. Ended takes back cursor and message but
 * leaves the hold to this object's destruction.
 */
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
    // Covers a wait still shown at destruction; after an earlier Ended it does nothing.
    Ended();
}

void LockWaitStatus::Waiting(const QString& folder, int waited, int limit)
{
    if (!mShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mShown = true;
        // A second wait finds the hold of the first still in place and keeps it.
        if (!mHold)
            mHold.emplace();
    }
    // Told once a second.
    if (const int seconds = waited / 1000; seconds != mSeconds && mWindow) {
        mSeconds = seconds;
        mWindow->statusBar()->show();
        // The limit is rounded up and the time waited down: 2500 ms reads as 3 and as 2 seconds.
        mWindow->statusBar()->showMessage(u"Waiting for another copy of %1 to finish saving in the folder %2 (%3 of "
                                          "at most %4 seconds)…"_s
                                              .arg(AppInfo::ProductName(), FileFailure::Quoted(folder))
                                              .arg(seconds)
                                              .arg((limit + 999) / 1000));
    }
    // The window system keeps the teacher's input meanwhile; what reaches the program is held.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LockWaitStatus::Ended()
{
    if (!mShown)
        return;
    mShown = false;
    // Lets a later wait show its second 0 again.
    mSeconds = -1;
    QApplication::restoreOverrideCursor();
    // The window has no status bar but for a wait.
    if (mWindow) {
        mWindow->statusBar()->clearMessage();
        mWindow->statusBar()->hide();
    }
}
