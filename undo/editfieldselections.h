#pragma once

#include "undo/changeplace.h"

class ActionEditField;

// The field in which a text change was made, with its selection from before the change and
// from after it. An undo or redo refreshes the views, which show the text from its start; for a
// change typed (or pasted, or cut) the action then puts the caret back where the change was, as
// the field's own undo would, and gives the field the keys: the teacher may have pressed Undo in
// another field or question, whose control would otherwise take the typing that follows.
// A style set on a selection, or a word the spelling check put there, is not typing: its undo and
// redo leave the keys where the teacher is, since letters typed over its selection would replace
// words the teacher never typed at.
// Without a field (a change made in code) there is nothing to put back.
class EditFieldSelections
{
public:
    EditFieldSelections() = default;
    // Reads both selections from the field, just after its change.
    explicit EditFieldSelections(ActionEditField* field);

    ActionEditField* Field() const { return mField; }
    // Whether undo and redo give the field the keys: a change, or one merged into it, was typed.
    bool GivesKeys() const { return mField && mTyped; }
    // A later change merged into the action: the field's present selection is the new one.
    void TakeNewFromField();
    void ShowOriginal() const;
    void ShowNew() const;
    // The field and the end of the original (undone) or the new selection.
    ChangePlace PlaceOfChange(bool undone) const;

private:
    ActionEditField* mField = nullptr; // not owned; lives as long as the window
    bool mTyped = false;
    int mOriginalStart = 0;
    int mOriginalLength = 0;
    int mNewStart = 0;
    int mNewLength = 0;
};
