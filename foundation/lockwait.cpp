#include "foundation/lockwait.h"

namespace {
thread_local LockWait* tInnermost = nullptr;
} // namespace

LockWait::LockWait() : mOuter(tInnermost)
{
    tInnermost = this;
}

LockWait::~LockWait()
{
    tInnermost = mOuter;
}

void LockWait::Report(const QString& folder, int waited, int limit)
{
    if (tInnermost)
        tInnermost->Waiting(folder, waited, limit);
}

void LockWait::ReportEnd()
{
    if (tInnermost)
        tInnermost->Ended();
}
