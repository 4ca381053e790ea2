#include "undo/macroaction.h"

#include "undo/actionwindow.h"

MacroAction::MacroAction(const QString& description, RefreshObject refreshObject)
    : mRefreshObject(refreshObject)
{
    mDescription = description;
}

void MacroAction::DoIt()
{
}

void MacroAction::UndoIt()
{
}

void MacroAction::Refresh()
{
    if (auto* window = std::get_if<ActionWindow*>(&mRefreshObject); window && *window) {
        (*window)->UpdateDataViews();
        (*window)->NavigatorUpdateEnabledState();
    } else if (auto* other = std::get_if<Refreshable*>(&mRefreshObject); other && *other) {
        (*other)->Refresh(false);
    }
}
