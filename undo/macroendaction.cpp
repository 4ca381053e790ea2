#include "undo/macroendaction.h"

void MacroEndAction::DoIt()
{
    Refresh();
}

void MacroEndAction::UndoIt()
{
}
