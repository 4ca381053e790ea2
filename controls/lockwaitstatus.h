#pragma once

#include "controls/typeahead.h"
#include "foundation/lockwait.h"

#include <QPointer>

class QMainWindow;

// Shows, while it lives, a save's wait on its thread for another copy's lock on a folder, as other
// long work is shown: the wait cursor, and in the window's status bar what is waited for and for
// how long. A lock taken at once shows nothing. The keys typed meanwhile are kept for the window
// (TypeAhead), which gets them once the save is over, not a box that the save shows.
class LockWaitStatus final : public LockWait
{
public:
    // window may be null: the cursor alone then shows the wait.
    explicit LockWaitStatus(QMainWindow* window);
    ~LockWaitStatus() override;

protected:
    void Waiting(const QString& folder, int waited, int limit) override;
    void Ended() override;

private:
    QPointer<QMainWindow> mWindow;
    bool mShown = false;
    int mSeconds = -1;
    TypeAhead mTypeAhead;
};
