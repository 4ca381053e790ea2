#include "undo/editfieldselections.h"

#include "undo/actioneditfield.h"

EditFieldSelections::EditFieldSelections(ActionEditField* field)
    : mField(field)
{
    if (!mField)
        return;
    mOriginalStart = mField->GetPreviousSelStart();
    mOriginalLength = mField->GetPreviousSelLength();
    TakeNewFromField();
}

void EditFieldSelections::TakeNewFromField()
{
    if (!mField)
        return;
    mNewStart = mField->SelStart();
    mNewLength = mField->SelLength();
    mTyped = mTyped || !mField->TellsAChangeNotTyped();
}

ChangePlace EditFieldSelections::PlaceOfChange(bool undone) const
{
    if (!mField)
        return {};
    return undone ? ChangePlace{mField, mOriginalStart + mOriginalLength} : ChangePlace{mField, mNewStart + mNewLength};
}

void EditFieldSelections::ShowOriginal() const
{
    if (!GivesKeys())
        return;
    mField->TakeFocus();
    mField->SetSelStart(mOriginalStart);
    mField->SetSelLength(mOriginalLength);
}

void EditFieldSelections::ShowNew() const
{
    if (!GivesKeys())
        return;
    mField->TakeFocus();
    mField->SetSelStart(mNewStart);
    mField->SetSelLength(mNewLength);
}
