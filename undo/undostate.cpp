#include "undo/undostate.h"

#include "foundation/globals.h"
#include "undo/action.h"
#include "undo/actionwindow.h"
#include "undo/macrobeginaction.h"
#include "undo/macroendaction.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

// Gathers what the actions of one undo or redo step tell of the keys that follow it.
class StepKeysNote
{
public:
    void Add(const Action& action, bool undone)
    {
        if (action.NestingStep() != 0)
            return;
        ++mChanges;
        mKeys.changeHasKeys = mKeys.changeHasKeys || action.GivesKeysToItsField();
        mAllWholeQuestions = mAllWholeQuestions && action.ChangesWholeQuestions();
        if (!mKeys.place.field)
            mKeys.place = action.PlaceOfChange(undone);
    }

    StepKeys Result() const
    {
        StepKeys keys = mKeys;
        keys.wholeQuestions = mChanges > 0 && mAllWholeQuestions;
        return keys;
    }

private:
    StepKeys mKeys;
    int mChanges = 0;
    bool mAllWholeQuestions = true;
};

} // namespace

UndoState::UndoState(ActionWindow* mainWindow, int undoLimit)
    : mUndoLimit(undoLimit)
    , mMainWindow(mainWindow)
{
    Globals::Assert(mainWindow != nullptr, u"UndoState Constructor requires a valid main window"_s);
    SetLastSaveUndoStackPosition();
}

UndoState::~UndoState()
{
    // Redo actions go first: they were done after the ones below them.
    mRedoStack.clear();
    while (!mUndoStack.empty())
        mUndoStack.pop_back();
}

void UndoState::DoAction(std::unique_ptr<Action> action)
{
    if (!action || action->Failed())
        return;
    const QScopedValueRollback inStep(mInHistoryStep, true);

    Action* last = GetLastAction();
    if (last && last->Combine(action.get())) {
        last->DoIt();
        // The saved action has changed: its former state id no longer describes the document.
        mUndoStack.back().mStateId = mNextStateId++;
        if (mMainWindow)
            mMainWindow->SetDirtyFlag();
        return;
    }

    // Done before it is recorded, so that one that fails leaves the history and the document
    // as they were.
    action->DoIt();
    if (action->Failed())
        return;
    AddAction(std::move(action));
    if (mMainWindow)
        mMainWindow->SetDirtyFlag();
}

void UndoState::UndoIt()
{
    if (mUndoStack.empty())
        return;
    const QScopedValueRollback inStep(mInHistoryStep, true);
    NoteKeys();
    StepKeysNote keys;
    int nesting = 0;
    do {
        Entry entry = std::move(mUndoStack.back());
        mUndoStack.pop_back();
        nesting += entry.mAction->NestingStep();
        if (nesting != 0)
            entry.mAction->SetDelayTime(0);
        entry.mAction->UndoIt();
        keys.Add(*entry.mAction, true);
        mRedoStack.push_back(std::move(entry));
    } while (nesting != 0 && !mUndoStack.empty());
    TellWindowDirtyState();
    ReturnKeys(keys.Result());
}

void UndoState::RedoIt()
{
    if (mRedoStack.empty())
        return;
    const QScopedValueRollback inStep(mInHistoryStep, true);
    NoteKeys();
    StepKeysNote keys;
    int nesting = 0;
    do {
        Entry entry = std::move(mRedoStack.back());
        mRedoStack.pop_back();
        nesting += entry.mAction->NestingStep();
        entry.mAction->DoIt();
        keys.Add(*entry.mAction, false);
        mUndoStack.push_back(std::move(entry));
    } while (nesting != 0 && !mRedoStack.empty());
    TellWindowDirtyState();
    ReturnKeys(keys.Result());
}

void UndoState::NoteKeys()
{
    if (mMainWindow)
        mMainWindow->NoteKeys();
}

void UndoState::ReturnKeys(const StepKeys& keys)
{
    // After the whole step, when the groups' refreshes have run.
    if (mMainWindow)
        mMainWindow->ReturnKeys(keys);
}

bool UndoState::UndoListEmpty() const
{
    return mUndoStack.empty();
}

bool UndoState::RedoListEmpty() const
{
    return mRedoStack.empty();
}

Action* UndoState::GetLastAction() const
{
    return mUndoStack.empty() ? nullptr : mUndoStack.back().mAction.get();
}

void UndoState::LastActionNoMoreCombines()
{
    if (Action* last = GetLastAction())
        last->NoMoreCombines(false);
}

void UndoState::BeginMacro(const QString& description, RefreshObject refreshObject)
{
    ++mOpenGroups;
    AddAction(std::make_unique<MacroBeginAction>(description, refreshObject));
}

void UndoState::EndMacro(const QString& description, RefreshObject refreshObject)
{
    const int depth = mOpenGroups;
    if (mOpenGroups > 0)
        --mOpenGroups;
    auto marker = std::make_unique<MacroEndAction>(description, refreshObject);
    if (depth > 0 && depth <= mGroupsOpenAtClear) {
        // The group's begin marker went with the history: an end marker alone would be a step
        // that undoes nothing. The group still refreshes and marks the window as its end would.
        mGroupsOpenAtClear = depth - 1;
        const QScopedValueRollback inStep(mInHistoryStep, true);
        marker->DoIt();
        if (mMainWindow)
            mMainWindow->SetDirtyFlag();
        return;
    }
    DoAction(std::move(marker));
}

void UndoState::ClearAll()
{
    mGroupsOpenAtClear = mOpenGroups;
    mBaseStateId = CurrentStateId();
    mRedoStack.clear();
    while (!mUndoStack.empty())
        mUndoStack.pop_back();
}

QString UndoState::GetNextUndoText() const
{
    return GetNextUndoRedoText(u"&Undo"_s, GetLastAction());
}

QString UndoState::GetNextRedoText() const
{
    return GetNextUndoRedoText(u"&Redo"_s, mRedoStack.empty() ? nullptr : mRedoStack.back().mAction.get());
}

void UndoState::SetLastSaveUndoStackPosition()
{
    mLastSaveStateId = CurrentStateId();
}

bool UndoState::IsAtLastSavePosition() const
{
    return CurrentStateId() == mLastSaveStateId;
}

void UndoState::NoteDocumentChanged()
{
    // A fresh id is the state of no entry, so nothing in the history matches it.
    if (!mInHistoryStep)
        mLastSaveStateId = mNextStateId++;
}

void UndoState::PrepareForDestruction()
{
    for (Entry& entry : mUndoStack)
        entry.mAction->PrepareForDestruction();
    while (!mUndoStack.empty())
        mUndoStack.pop_back();
    for (Entry& entry : mRedoStack)
        entry.mAction->PrepareForDestruction();
    mRedoStack.clear();
    mMainWindow = nullptr;
}

void UndoState::AddAction(std::unique_ptr<Action> action)
{
    mRedoStack.clear();
    if (Action* last = GetLastAction())
        last->NoMoreCombines(true);
    mUndoStack.push_back(Entry{std::move(action), mNextStateId++});
    if (mUndoLimit >= 0 && WholeActionCount() > mUndoLimit)
        RemoveOldestWholeAction();
}

QString UndoState::GetNextUndoRedoText(const QString& verb, const Action* next)
{
    if (!next)
        return verb;
    const QString description = next->GetDescription();
    return description.isEmpty() ? verb : verb + u' ' + description;
}

int UndoState::WholeActionCount() const
{
    int count = 0;
    int nesting = 0;
    for (const Entry& entry : mUndoStack) {
        if (nesting == 0)
            ++count;
        nesting += entry.mAction->NestingStep();
    }
    return count;
}

void UndoState::RemoveOldestWholeAction()
{
    int nesting = 0;
    do {
        nesting += mUndoStack.front().mAction->NestingStep();
        // The removed step can no longer be undone: the empty stack now stands for its result.
        mBaseStateId = mUndoStack.front().mStateId;
        mUndoStack.pop_front();
    } while (nesting != 0 && !mUndoStack.empty());
}

quint64 UndoState::CurrentStateId() const
{
    return mUndoStack.empty() ? mBaseStateId : mUndoStack.back().mStateId;
}

void UndoState::TellWindowDirtyState()
{
    if (mMainWindow)
        mMainWindow->SetDirtyFlag(!IsAtLastSavePosition());
}
