#include "undo/macrobeginaction.h"

void MacroBeginAction::DoIt()
{
}

void MacroBeginAction::UndoIt()
{
    Refresh();
}
