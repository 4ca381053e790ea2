#pragma once

class ActionEditField;

// The field in which a text change was typed, with its selection from before the change and
// from after it. An undo or redo refreshes the views, which show the text from its start; the
// action then puts the caret back where the change was, as the field's own undo would, and
// gives the field the keys: the teacher may have pressed Undo in another field or question,
// whose control would otherwise take the typing that follows.
// Without a field (a change made in code) there is nothing to put back.
class EditFieldSelections
{
public:
    EditFieldSelections() = default;
    // Reads both selections from the field, just after its change.
    explicit EditFieldSelections(ActionEditField* field);

    ActionEditField* Field() const { return mField; }
    // A later change merged into the action: the field's present selection is the new one.
    void TakeNewFromField();
    void ShowOriginal() const;
    void ShowNew() const;

private:
    ActionEditField* mField = nullptr; // not owned; lives as long as the window
    int mOriginalStart = 0;
    int mOriginalLength = 0;
    int mNewStart = 0;
    int mNewLength = 0;
};
