#include "foundation/errorhandler.h"

#include "foundation/errorlistenersentry.h"

#include <QList>

namespace ErrorHandler {

namespace {

QList<ErrorListenerSentry*>& Listeners()
{
    static QList<ErrorListenerSentry*> listeners;
    return listeners;
}

} // namespace

void AddErrorListener(ErrorListenerSentry* sentry)
{
    if (sentry)
        Listeners().append(sentry);
}

void RemoveErrorListener(ErrorListenerSentry* sentry)
{
    Listeners().removeOne(sentry);
}

void ReportError(ErrorType type)
{
    // The length is read afresh each step: a sentry may unregister while recording.
    QList<ErrorListenerSentry*>& listeners = Listeners();
    for (qsizetype i = 0; i < listeners.size(); ++i)
        listeners[i]->RecordError(type);
}

void ReportFailure(ErrorType type, const FileFailure& failure)
{
    QList<ErrorListenerSentry*>& listeners = Listeners();
    for (qsizetype i = 0; i < listeners.size(); ++i)
        listeners[i]->RecordFailure(type, failure);
}

void ReportRefusedLink(const QString& link)
{
    QList<ErrorListenerSentry*>& listeners = Listeners();
    for (qsizetype i = 0; i < listeners.size(); ++i)
        listeners[i]->RecordRefusedLink(link);
}

} // namespace ErrorHandler
