#include "foundation/textchange.h"

#include <algorithm>

TextChange::TextChange(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    mStart = int(head);
    mOldEnd = int(before.size() - tail);
    mNewEnd = int(after.size() - tail);
}

int TextChange::Carry(int position) const
{
    // At the end of the old part (or at an insertion's place) the position lies after the change,
    // as a caret stays after text inserted where it stands.
    if (position >= mOldEnd)
        return position + mNewEnd - mOldEnd;
    if (position <= mStart)
        return position;
    return mNewEnd;
}
