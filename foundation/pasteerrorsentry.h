#pragma once

#include "foundation/errorlistenersentry.h"

// Guards the insertion of pasted questions; warns when a pasted question's media was lost.
class PasteErrorSentry final : public ErrorListenerSentry
{
protected:
    void ErrorOccurred(ErrorHandler::ErrorType type) override;
};
