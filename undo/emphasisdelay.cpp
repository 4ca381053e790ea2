#include "undo/emphasisdelay.h"

#include <QDeadlineTimer>
#include <QThread>

namespace EmphasisDelay {

namespace {

std::function<void(int)>& Waiter()
{
    static std::function<void(int)> waiter;
    return waiter;
}

void SleepTicks(int ticks)
{
    QDeadlineTimer deadline(qint64(ticks) * 1000 / 60, Qt::PreciseTimer);
    while (!deadline.hasExpired())
        QThread::usleep(quint64(qMax<qint64>(1, deadline.remainingTimeNSecs() / 1000)));
}

} // namespace

void Wait(int ticks)
{
    if (ticks <= 0)
        return;
    if (Waiter())
        Waiter()(ticks);
    else
        SleepTicks(ticks);
}

void SetWaiter(std::function<void(int)> waiter)
{
    Waiter() = std::move(waiter);
}

} // namespace EmphasisDelay
