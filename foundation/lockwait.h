#pragma once

#include "foundation/innermostonthread.h"

#include <QString>

// Told while a replace on its thread waits for a folder's lock that another copy holds, for as
// long as it lives: the window that saves shows the wait through one, so that it does not freeze
// without a sign. When one lives inside another, the inner one is told.
class LockWait : public InnermostOnThread<LockWait>
{
public:
    virtual ~LockWait() = default;

    // Called while the folder's lock is waited for: waited of at most limit milliseconds so far.
    static void Report(const QString& folder, int waited, int limit);
    // Called once that wait is over, whether the lock was taken or not.
    static void ReportEnd();

protected:
    virtual void Waiting(const QString& folder, int waited, int limit) = 0;
    virtual void Ended() = 0;
};
