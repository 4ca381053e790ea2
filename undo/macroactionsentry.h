#pragma once

#include "undo/refreshable.h"

#include <QString>

class UndoState;

// Scope of a group of actions: construction records the group's begin marker, destruction its
// end marker, so the actions handed to the undo state in between are undone and redone as one step.
class MacroActionSentry
{
public:
    MacroActionSentry(UndoState* undoState, const QString& description, RefreshObject refreshObject = {});
    ~MacroActionSentry();
    MacroActionSentry(const MacroActionSentry&) = delete;
    MacroActionSentry& operator=(const MacroActionSentry&) = delete;

    UndoState* mUndoState = nullptr; // not owned; outlives the sentry
    QString mDescription;
    RefreshObject mRefreshObject;
};
