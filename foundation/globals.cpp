#include "foundation/globals.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"

namespace Globals {

bool Assert(bool condition, const QString& message)
{
    if (condition)
        return true;
    const QString text = QStringLiteral("Internal Error: Please send an email to ") + AppInfo::SupportEmail()
        + QStringLiteral(" describing what happened.  Please also include the following codes: Failed Assertion: ")
        + AppInfo::EndOfLine() + message;
    App().ShowErrorMessageBox(text);
    return false;
}

} // namespace Globals
