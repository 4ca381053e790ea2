#pragma once

#include "undo/changeplace.h"

#include <QString>

class ActionWindow;

// The base of every undoable change: done, undone and redone by the undo state, which owns it.
// Subclasses change the model only in their do and undo steps and reach the window only
// through ActionWindow.
class Action
{
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void DoIt();
    virtual void UndoIt();
    // Asks this action to absorb a later one; true when it took over the later one's new state.
    virtual bool Combine(Action* other);
    // Ends merging into this action. byNewerAction is true when a newer action is recorded above
    // it and false when an editing run ends; the base ignores the difference.
    virtual void NoMoreCombines(bool byNewerAction);
    virtual bool Failed() const;
    virtual void DelayForEmphasis();
    virtual bool CanCombine() const;
    virtual QString GetDescription() const;
    virtual void SetDelayTime(int ticks);
    virtual void PrepareForDestruction();
    virtual void SetDescription(const QString& description);

    // Whether its undo and redo give the keys to the field it was typed in, at the change.
    virtual bool GivesKeysToItsField() const { return false; }
    // The field the change lies in and the place just after it, once undone (undone) or redone;
    // none for a change outside the question's text fields.
    virtual ChangePlace PlaceOfChange(bool undone) const
    {
        Q_UNUSED(undone)
        return {};
    }
    // Whether it adds, removes or moves whole questions.
    virtual bool ChangesWholeQuestions() const { return false; }

    // How a walk over the stacks counts this action: +1 for a group's begin marker,
    // -1 for its end marker, 0 otherwise.
    virtual int NestingStep() const { return 0; }

    ActionWindow* GetMainWindow() const { return mMainWindow; }
    int GetDelayTicks() const { return mDelayTicks; }

protected:
    // For the group markers, which have no window and never merge.
    Action() = default;
    Action(ActionWindow* mainWindow, const QString& description);

    ActionWindow* mMainWindow = nullptr; // not owned
    bool mCanCombine = false;
    bool mFailed = false;
    QString mDescription;
    int mDelayTicks = 10; // ticks of 1/60 second
};
