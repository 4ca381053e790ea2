/*
 * Turns the answer to a three-button question into whether the window may close. Save allows it
 * only when the save succeeds, Don't Save allows it at once, and Cancel refuses.
 */
#include "app/savechangesdialog.h"

#include "app/documentwindow.h"
#include "foundation/dialogservice.h"

#include <QMainWindow>

namespace SaveChangesDialog {

bool AskUser(DocumentWindow* window)
{
    DialogService::Message question;
    question.message = QStringLiteral("Do you want to save changes to the document before closing?");
    question.explanation = QStringLiteral("If you don't save, your changes will be lost.");
    question.actionCaption = QStringLiteral("Save");
    question.cancelCaption = QStringLiteral("Cancel");
    question.alternateCaption = QStringLiteral("&Don't Save");
    question.icon = DialogService::Icon::None;
    switch (Dialogs().ShowMessage(question, window->GetWindow())) {
    case DialogService::Button::Action: {
        const bool saved = window->HandleSave(window->GetProjectFolder());
        // After a failed save the flag is not cleared here and false goes back, so the window
        // stays open with its changes.
        if (saved)
            window->ClearDirtyFlag();
        return saved;
    }
    case DialogService::Button::Alternate:
        return true;
    case DialogService::Button::Cancel:
        break;
    }
    return false;
}

} // namespace SaveChangesDialog
