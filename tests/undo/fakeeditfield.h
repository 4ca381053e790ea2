#pragma once

#include "undo/actioneditfield.h"

// A text field whose text and selections a test sets, as typing would.
class FakeEditField : public ActionEditField
{
public:
    QString GetText(bool, bool) override { return mText; }
    int GetPreviousSelStart() override { return mPreviousSelStart; }
    int GetPreviousSelLength() override { return mPreviousSelLength; }
    int SelStart() override { return mSelStart; }
    int SelLength() override { return mSelLength; }
    void SetSelStart(int start) override
    {
        mSelStart = start;
        ++mSelectionSets;
    }
    void SetSelLength(int length) override
    {
        mSelLength = length;
        ++mSelectionSets;
    }

    void TakeFocus() override {}

    // Types one character at the caret: the selection before is remembered as the field does.
    void Type(QChar c)
    {
        mPreviousSelStart = mSelStart;
        mPreviousSelLength = mSelLength;
        mText.insert(mSelStart, c);
        ++mSelStart;
        mSelLength = 0;
    }

    QString mText;
    int mSelStart = 0;
    int mSelLength = 0;
    int mPreviousSelStart = 0;
    int mPreviousSelLength = 0;
    int mSelectionSets = 0;
};
