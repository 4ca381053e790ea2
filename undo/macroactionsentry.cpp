#include "undo/macroactionsentry.h"

#include "undo/undostate.h"

MacroActionSentry::MacroActionSentry(UndoState* undoState, const QString& description, RefreshObject refreshObject)
    : mUndoState(undoState)
    , mDescription(description)
    , mRefreshObject(refreshObject)
{
    if (mUndoState)
        mUndoState->BeginMacro(mDescription, mRefreshObject);
}

MacroActionSentry::~MacroActionSentry()
{
    if (mUndoState)
        mUndoState->EndMacro(mDescription, mRefreshObject);
}
