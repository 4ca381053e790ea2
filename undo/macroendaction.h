#pragma once

#include "undo/macroaction.h"

// Closes a group: refreshes when the group has been done or redone.
class MacroEndAction : public MacroAction
{
public:
    using MacroAction::MacroAction;

    void DoIt() override;
    void UndoIt() override;
    int NestingStep() const override { return -1; }
};
