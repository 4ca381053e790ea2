#pragma once

#include "controls/inputhold.h"
#include "foundation/lockwait.h"

#include <QPointer>

#include <optional>

class QMainWindow;

// Shows, while it lives, a save's wait on its thread for another copy's lock on a folder, as other
// long work is shown: the wait cursor, and in the window's status bar what is waited for and for
// how long. A lock taken at once shows nothing. From the wait's start to the save's end, what the
// teacher does is held (InputHold) and reaches the windows once the save is over, not a box that
// the save shows after the wait, nor the save itself.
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
    std::optional<InputHold::Scope> mHold;
};
