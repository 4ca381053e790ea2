#include "foundation/copyprogress.h"

namespace {
thread_local CopyProgress* tInnermost = nullptr;
} // namespace

CopyProgress::CopyProgress() : mOuter(tInnermost)
{
    tInnermost = this;
}

CopyProgress::~CopyProgress()
{
    tInnermost = mOuter;
}

void CopyProgress::Report(qint64 done, qint64 total)
{
    if (tInnermost)
        tInnermost->Progressed(done, total);
}
