#pragma once

#include "undo/action.h"
#include "undo/refreshable.h"

// A marker that brackets a group of actions on the undo stacks. Changes nothing in the quiz;
// carries the group's description and refresh object.
class MacroAction : public Action
{
public:
    MacroAction(const QString& description, RefreshObject refreshObject);

    void DoIt() override;
    void UndoIt() override;
    // Refreshes the refresh object: the document window's views and navigator, or a repaint.
    void Refresh();

    RefreshObject mRefreshObject;
};
