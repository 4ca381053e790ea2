#include "foundation/pasteerrorsentry.h"

#include "foundation/msgbox.h"

void PasteErrorSentry::ErrorOccurred(ErrorHandler::ErrorType type)
{
    if (type == ErrorHandler::ErrorType::PasteMediaNotCopied)
        MsgBox(QStringLiteral("Warning Incomplete Paste: The multimedia data for this question could not be "
                              "pasted since the quiz that contained it is no longer open."));
}
