#include "foundation/copyprogress.h"

void CopyProgress::Report(qint64 done, qint64 total)
{
    if (CopyProgress* listener = Innermost())
        listener->Progressed(done, total);
}
