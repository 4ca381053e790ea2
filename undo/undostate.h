#pragma once

#include "undo/changeplace.h"
#include "undo/refreshable.h"

#include <QString>

#include <deque>
#include <memory>
#include <vector>

class Action;
class ActionWindow;

// The editing history of one document window: the done and the undone actions, grouped into
// whole steps by begin and end markers, with the Undo and Redo menu texts and the dirty state.
// Owns every action handed to it.
//
// Clean or dirty is decided by identity, not by depth: every recorded action (and every merge
// into one) gives the document a new state id, and the window is clean when the present id is
// the one remembered at the last save. This is the window's only record of unsaved changes.
class UndoState
{
public:
    // undoLimit: the most whole steps kept on the undo stack; -1 keeps them all.
    explicit UndoState(ActionWindow* mainWindow, int undoLimit = -1);
    ~UndoState();
    UndoState(const UndoState&) = delete;
    UndoState& operator=(const UndoState&) = delete;

    // Merges the action into the last one or does and records it, then marks the window dirty.
    // An action that has failed, or that fails while first being done, leaves no trace.
    void DoAction(std::unique_ptr<Action> action);
    // Undo or redo one whole step (a single action or an outermost group); nothing when empty.
    void UndoIt();
    void RedoIt();
    bool UndoListEmpty() const;
    bool RedoListEmpty() const;
    // The next action to undo, or null. Owned by the undo state.
    Action* GetLastAction() const;
    // Ends the present editing run: the next action is not merged into the last one.
    void LastActionNoMoreCombines();
    // Record a group's markers; callers use MacroActionSentry.
    void BeginMacro(const QString& description, RefreshObject refreshObject);
    void EndMacro(const QString& description, RefreshObject refreshObject);
    // Drops all history. The document stays as it is, and so does its dirty state. Groups open
    // at that moment lose their begin marker, so their end records nothing either.
    void ClearAll();
    // "&Undo" / "&Redo", a blank and the description of the next step (the verb alone without one).
    QString GetNextUndoText() const;
    QString GetNextRedoText() const;
    // Remembers the present state as the saved one (the window calls it after a successful save).
    void SetLastSaveUndoStackPosition();
    // Whether the document is in the state remembered at the last save.
    bool IsAtLastSavePosition() const;
    // The window reports a change to the document. One made while no action is being done,
    // undone or redone (a quiz setting, a page setup) is one the history cannot take back: no
    // undo or redo reaches the saved state again until the next save.
    void NoteDocumentChanged();
    // Breaks every action's link to the window and drops all actions; the state is not used after.
    void PrepareForDestruction();

private:
    struct Entry
    {
        std::unique_ptr<Action> mAction;
        quint64 mStateId; // the document state after this action was done
    };

    void AddAction(std::unique_ptr<Action> action);
    static QString GetNextUndoRedoText(const QString& verb, const Action* next);
    int WholeActionCount() const;
    void RemoveOldestWholeAction();
    quint64 CurrentStateId() const;
    void TellWindowDirtyState();
    // Around an undo or redo step: the keys stay where the teacher was (ActionWindow).
    void NoteKeys();
    void ReturnKeys(const StepKeys& keys);

    std::deque<Entry> mUndoStack;  // oldest first; the back is the next to undo
    std::vector<Entry> mRedoStack; // the back is the next to redo
    int mUndoLimit = -1;
    ActionWindow* mMainWindow = nullptr; // not owned
    quint64 mLastSaveStateId = 0;
    quint64 mBaseStateId = 0; // the state when the undo stack is empty
    quint64 mNextStateId = 1;
    bool mInHistoryStep = false; // an action is being done, undone or redone
    int mOpenGroups = 0;         // begin markers recorded whose end has not come yet
    int mGroupsOpenAtClear = 0;  // how many of those the last ClearAll discarded
};
