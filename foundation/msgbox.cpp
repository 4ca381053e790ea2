#include "foundation/msgbox.h"

#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"

void MsgBox(const QString& text)
{
    DialogService::Message message;
    message.title = AppInfo::ProductName();
    message.message = text;
    Dialogs().ShowMessage(message);
}
