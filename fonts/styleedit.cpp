/*
 * Ends the undo run on both sides of a style change; without a window or undo state the change
 * still runs, and with a null field nothing does.
 */
#include "fonts/styleedit.h"

#include "controls/controlswindow.h"
#include "controls/getmainwindow.h"
#include "controls/ubereditfield.h"
#include "undo/undostate.h"

namespace {

void EndRun(UberEditField* field)
{
    if (ControlsWindow* window = GetMainWindow(field)) {
        if (UndoState* undo = window->GetUndoState())
            undo->LastActionNoMoreCombines();
    }
}

} // namespace

void ApplyStyleStep(UberEditField* field, const std::function<void()>& change)
{
    if (!field)
        return;
    EndRun(field);
    change();
    EndRun(field);
}
