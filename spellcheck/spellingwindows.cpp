#include "spellcheck/spellingwindows.h"

#include "app/app.h"
#include "docwindow/docwindowparts.h"
#include "docwindow/mainwindow.h"
#include "spellcheck/builtinspellingthread.h"
#include "undo/undostate.h"

void AddSpellingWindows(DocWindowParts& parts)
{
    parts.checkSpelling = [](MainWindow& window) { CheckSpelling(window); };
}

void CheckSpelling(MainWindow& window)
{
    window.GetUndoState()->LastActionNoMoreCombines();
    const bool shiftHeld = App().KeyboardModifiersNow().testFlag(Qt::ShiftModifier);
    MakeSpellingCheck(window, shiftHeld)->Run();
}

SpellingThread* MakeSpellingCheck(MainWindow& window, bool)
{
    return new BuiltInSpellingThread(window);
}
