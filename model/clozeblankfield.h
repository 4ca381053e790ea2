#pragma once

// What the cloze blank style needs of the question text field. The field of the custom
// controls implements it; tests fake it.
class ClozeBlankField
{
public:
    virtual ~ClozeBlankField() = default;
    // Whether the field's current selection is underlined, as the text area reports it.
    virtual bool SelUnderline() const = 0;
    // Underlines (or not) the selection and reports the change like a typed one.
    virtual void SetSelUnderline(bool value) = 0;
};
