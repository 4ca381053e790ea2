// The internal-error box and the platform facts beside it.
#include "app/app.h"

#include "app/mailto.h"
#include "app/runtimeexception.h"
#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"
#include "foundation/globals.h"
#include "foundation/systemcalls.h"

#include <new>
#include <stdexcept>

// Builds the text of the internal-error box: the kind of the exception becomes the last part of a
// code, so OutOfBounds gives APP-UHE-BOUNDS, and the stack follows below it.
bool App::Event_UnhandledException(const RuntimeException& error)
{
    QString suffix;
    switch (error.GetKind()) {
    case RuntimeException::Kind::NilObject: suffix = QStringLiteral("NIL"); break;
    case RuntimeException::Kind::StackOverflow: suffix = QStringLiteral("STACK"); break;
    case RuntimeException::Kind::OutOfBounds: suffix = QStringLiteral("BOUNDS"); break;
    case RuntimeException::Kind::OutOfMemory: suffix = QStringLiteral("MEM"); break;
    case RuntimeException::Kind::Other: suffix = QStringLiteral("UNK"); break;
    }
    const QString eol = AppInfo::EndOfLine();
    // The separator goes only between entries, so the first one needs its own line end and dash;
    // with the line end added after the code, a blank line sets the list apart.
    const QString stackText = eol + QStringLiteral("- ") + Globals::JoinN(error.Stack(), eol + QStringLiteral("- "), 10);
    const QString message = QStringLiteral("Internal Error: Please send an email to ") + AppInfo::SupportEmail()
        + QStringLiteral(" describing what happened.  Please also include the following codes:  APP-UHE-") + suffix
        + eol + stackText;
    ShowErrorMessageBox(message);
    return true;
}

// Rethrows the exception to learn its type, since an exception_ptr can't be asked for it. The
// pointer must not be null. Anything thrown while the box is being shown leaves this function, as
// the handlers beside it don't catch it.
void App::ReportException(std::exception_ptr error)
{
    using Kind = RuntimeException::Kind;
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& exception) {
        Event_UnhandledException(exception);
    } catch (const std::bad_alloc&) {
        // A standard exception brings only its type, so it is given the nearest kind and nothing
        // more; whatever matches no handler here ends as UNK.
        Event_UnhandledException(RuntimeException(Kind::OutOfMemory, {}));
    } catch (const std::out_of_range&) {
        Event_UnhandledException(RuntimeException(Kind::OutOfBounds, {}));
    } catch (...) {
        Event_UnhandledException(RuntimeException(Kind::Other, {}));
    }
}

void App::ShowErrorMessageBox(const QString& message)
{
    // The platform text brings its own leading space and brackets: with version 1.0 it adds "
    // (Linux v1.0)".
    const QString title = AppInfo::ProductName() + GetPlatformAndVersionString();
    DialogService::Message box;
    box.title = title;
    box.message = message;
    box.alternateCaption = QStringLiteral("Report Error");
    box.icon = DialogService::Icon::Stop;
    // The mail is prepared only on Report Error, with the same message as its body, so the codes
    // needn't be typed over.
    if (Dialogs().ShowMessage(box) == DialogService::Button::Alternate)
        Globals::OpenURL(MailtoUrl(AppInfo::SupportEmail(), QStringLiteral("Error In ") + title, message));
}

QString App::GetPlatformAndVersionString() const
{
    return QStringLiteral(" (") + GetPlatformString() + QStringLiteral("v") + AppInfo::Version() + QStringLiteral(")");
}

QString App::GetPlatformString()
{
    return QStringLiteral("Linux ");
}

bool App::IsOSX()
{
    // The window's modified mark and file path stand in for the Mac's, so the answer is
    // the same for the whole run.
    return true;
}
