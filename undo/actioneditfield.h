#pragma once

#include <QString>

// What the text actions call in the extended text field whose change they record.
// The field implements it; tests fake it. Positions and lengths are in characters.
class ActionEditField
{
public:
    virtual ~ActionEditField() = default;

    // With asHTML and a styled field: its text as the HTML subset; otherwise its plain text.
    virtual QString GetText(bool asHTML, bool useAbsoluteSizes) = 0;
    // The selection the field recorded before its latest selection change.
    virtual int GetPreviousSelStart() = 0;
    virtual int GetPreviousSelLength() = 0;
    // The present selection.
    virtual int SelStart() = 0;
    virtual int SelLength() = 0;
    virtual void SetSelStart(int start) = 0;
    virtual void SetSelLength(int length) = 0;
    // Gives the field the keys where it is shown, so that typing goes on at its selection.
    virtual void TakeFocus() = 0;
    // Whether the change the field is telling of now was made on the teacher's selection by a
    // command rather than typed: a style set on it, or a word the spelling check put there.
    virtual bool TellsAChangeNotTyped() { return false; }
};
