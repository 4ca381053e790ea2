#pragma once

#include "foundation/errorhandler.h"
#include "foundation/filefailure.h"

#include <QStringList>

// Guards one operation: registers itself when made, records the errors reported while it
// is registered, and tells the last one once when its owner calls ManualDestructor at the
// end. If the operation is left early (an exception), the destructor unregisters it
// without telling anything.
class ErrorListenerSentry
{
public:
    ErrorListenerSentry();
    virtual ~ErrorListenerSentry();
    ErrorListenerSentry(const ErrorListenerSentry&) = delete;
    ErrorListenerSentry& operator=(const ErrorListenerSentry&) = delete;

    // Raises ErrorOccurred for the last recorded type (if any), then unregisters.
    void ManualDestructor();
    // Keeps the type, replacing any earlier one.
    virtual void RecordError(ErrorHandler::ErrorType type);
    // Keeps the first failure reported, then records the type.
    void RecordFailure(ErrorHandler::ErrorType type, const FileFailure& failure);
    // Keeps the link, then records MediaLinkRefused.
    void RecordRefusedLink(const QString& link);

    ErrorHandler::ErrorType mErrorType = ErrorHandler::ErrorType::None;
    FileFailure mFailure;
    QStringList mRefusedLinks;

protected:
    // Tells the user about the type, if the subclass cares; the base class tells nothing.
    // Runs while the sentry is still registered.
    virtual void ErrorOccurred(ErrorHandler::ErrorType type);

private:
    bool mRegistered = false;
};
