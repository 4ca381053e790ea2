#pragma once

#include "undo/macroaction.h"

// Opens a group: refreshes when the group has been undone.
class MacroBeginAction : public MacroAction
{
public:
    using MacroAction::MacroAction;

    void DoIt() override;
    void UndoIt() override;
    int NestingStep() const override { return 1; }
};
