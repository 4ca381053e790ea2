#pragma once

class ActionEditField;

// Where an undone or redone change lies: the text field it was made in (not owned) and the
// character position just after it there. No field: the change lies in no text field.
struct ChangePlace
{
    ActionEditField* field = nullptr;
    int end = 0;
};

// What one undo or redo step tells the window about the keys that follow it.
struct StepKeys
{
    // The step gave the keys to the field its typed change was made in, at the change.
    bool changeHasKeys = false;
    // Every change of the step adds, removes or moves whole questions.
    bool wholeQuestions = false;
    // The place of the step's change in a text field, when it lies in one.
    ChangePlace place;
};
