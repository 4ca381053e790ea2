#pragma once

#include "undo/editfieldselections.h"
#include "undo/questionaction.h"

#include <vector>

class MCOption;
class MultipleChoiceData;
namespace Globals {
enum class IsAddRemoveOrChange : qint32;
}

// Adds, removes or changes one option of multiple-choice or true-or-false data. Consecutive
// changes of the same option are one step; adds and removes never merge. Undo restores which
// option was correct as it was before the first do.
class ChangeMCDatChoiceAction : public QuestionAction
{
public:
    // index: where to add (below 0 or past the end appends), or the option to remove or change,
    // which must exist. option: the option to add (null makes a fresh one) or the new values.
    // editfield: the field in which a change was typed, whose caret undo and redo put back.
    ChangeMCDatChoiceAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
        std::shared_ptr<MultipleChoiceData> mcData, Globals::IsAddRemoveOrChange addRemoveOrChange, int index,
        std::shared_ptr<MCOption> option, ActionEditField* editfield = nullptr);

    bool Combine(Action* other) override;
    // An option typed into: its cell. An added, removed or moved one: no field.
    bool GivesKeysToItsField() const override { return mSelections.GivesKeys(); }

protected:
    void UndoItData() override;
    void DoItData() override;

private:
    bool IsAddOrRemove() const;
    void RecordOptionCountAndRefresh();

    bool mFirstTime = true;
    std::shared_ptr<MultipleChoiceData> mMCData;
    Globals::IsAddRemoveOrChange mAddRemoveOrChange;
    std::shared_ptr<MCOption> mNewMCOption;
    std::shared_ptr<MCOption> mOriginalMCOption; // a copy of the option found at mIndex
    int mIndex;
    EditFieldSelections mSelections;
    // The correct list before the first do of an add or remove, put back in place by undo: the
    // options' own correct flags may be older than the data's list, so they cannot tell it.
    std::vector<qint32> mOriginalCorrectAnswers;
};
