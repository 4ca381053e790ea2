#pragma once

#include <QStringView>

// Where a text changed, as the texts before and after tell it: the part between their common
// beginning and their common end. Carries a caret or a selection's end across the change, so that
// it keeps its place in the words around the change.
class TextChange
{
public:
    TextChange(QStringView before, QStringView after);

    // A position in the text before, in the text after: unchanged before the change, moved by the
    // change in length after it, and at the end of the new part where it lay inside the old one.
    int Carry(int position) const;

private:
    int mStart = 0;      // where the changed part begins, in both texts
    int mOldEnd = 0;     // where it ends in the text before
    int mNewEnd = 0;     // and in the text after
};
