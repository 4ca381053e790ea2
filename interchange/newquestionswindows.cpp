/*
 * Fills two hooks in the shell's parts, each of which builds its dialog only when it is called.
 */
#include "interchange/newquestionswindows.h"

#include "app/app.h"
#include "app/appparts.h"
#include "app/documentwindow.h"
#include "interchange/extractquestionswindow.h"
#include "interchange/importqapairsdialog.h"

#include <QMainWindow>

void AddNewQuestionsWindows(AppParts& parts, const NewQuestionsDialogRunners& runners)
{
    // The runner is copied into the lambda, as the caller's record may be gone by the time of the
    // call.
    parts.makeImportQAPairsSheet = [show = runners.showPairsSheet](DocumentWindow* window, bool newDocument) {
        return std::unique_ptr<ImportQAPairsSheet>(std::make_unique<ImportQAPairsDialog>(window, newDocument, show));
    };
    parts.showExtractQuestionsWindow = [show = runners.showExtractQuestions] {
        const QList<DocumentWindow*> windows = App().DocumentWindowsFrontToBack();
        // With no document open, a null window is passed.
        ExtractQuestionsWindow dialog(windows, windows.isEmpty() ? nullptr : windows.first()->GetWindow());
        if (show)
            show(dialog);
        else
            dialog.exec();
    };
}
