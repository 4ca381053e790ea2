#include "foundation/errorlistenersentry.h"

ErrorListenerSentry::ErrorListenerSentry()
{
    ErrorHandler::AddErrorListener(this);
    mRegistered = true;
}

ErrorListenerSentry::~ErrorListenerSentry()
{
    if (mRegistered)
        ErrorHandler::RemoveErrorListener(this);
}

void ErrorListenerSentry::ManualDestructor()
{
    if (mErrorType != ErrorHandler::ErrorType::None)
        ErrorOccurred(mErrorType);
    ErrorHandler::RemoveErrorListener(this);
    mRegistered = false;
}

void ErrorListenerSentry::RecordError(ErrorHandler::ErrorType type)
{
    mErrorType = type;
}

void ErrorListenerSentry::RecordFailure(ErrorHandler::ErrorType type, const FileFailure& failure)
{
    mFailure.Record(failure.error, failure.folder);
    RecordError(type);
}

void ErrorListenerSentry::RecordRefusedLink(const QString& link)
{
    mRefusedLinks.append(link);
    RecordError(ErrorHandler::ErrorType::MediaLinkRefused);
}

void ErrorListenerSentry::ErrorOccurred(ErrorHandler::ErrorType)
{
}
