#pragma once

#include "foundation/innermostonthread.h"

#include <QtGlobal>

// Told how far the file copies made on its thread have come, for as long as it lives: a window
// shows the progress of a long copy through one. Copies on other threads (a save's worker) tell
// it nothing. When one lives inside another, the inner one is told.
class CopyProgress : public InnermostOnThread<CopyProgress>
{
public:
    virtual ~CopyProgress() = default;

    // Called by a copy after each piece: done of total bytes of the file being copied.
    static void Report(qint64 done, qint64 total);

protected:
    virtual void Progressed(qint64 done, qint64 total) = 0;
};
