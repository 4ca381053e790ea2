#include "spellcheck/spellingwindows.h"

#include "app/app.h"
#include "app/appparts.h"
#include "docwindow/docwindowparts.h"
#include "docwindow/mainwindow.h"
#include "spellcheck/builtinspellingthread.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/cocoaspellingthread.h"
#include "undo/undostate.h"

#include <memory>

void AddSpellingWindows(DocWindowParts& parts)
{
    parts.checkSpelling = [](MainWindow& window) { CheckSpelling(window); };
}

void AddSpellingPanel(AppParts& parts)
{
    parts.closeSpellingPanel = [] { CocoaSpellingPanel::Close(); };
}

void CheckSpelling(MainWindow& window)
{
    window.GetUndoState()->LastActionNoMoreCombines();
    const bool shiftHeld = App().KeyboardModifiersNow().testFlag(Qt::ShiftModifier);
    MakeSpellingCheck(window, shiftHeld)->Run();
}

SpellingThread* MakeSpellingCheck(MainWindow& window, bool shiftHeld)
{
    if (!shiftHeld) {
        auto system = std::make_unique<CocoaSpellingThread>(window);
        if (system->mInitSuccessful)
            return system.release();
    }
    CocoaSpellingThread::EndWaitingChecksOf(window);
    return new BuiltInSpellingThread(window);
}
