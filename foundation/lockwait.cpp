#include "foundation/lockwait.h"

void LockWait::Report(const QString& folder, int waited, int limit)
{
    if (LockWait* listener = Innermost())
        listener->Waiting(folder, waited, limit);
}

void LockWait::ReportEnd()
{
    if (LockWait* listener = Innermost())
        listener->Ended();
}
