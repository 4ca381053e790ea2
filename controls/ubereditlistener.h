#pragma once

class UberEditField;

// Told by an extended text field of its focus and selection changes, before the field raises
// its own event of the same kind. The format strip implements it to follow the focused field.
class UberEditListener
{
public:
    virtual ~UberEditListener() = default;

    virtual void EditLostFocus(UberEditField* field) = 0;
    virtual void EditGotFocus(UberEditField* field) = 0;
    virtual void EditSelChange(UberEditField* field) = 0;
};
