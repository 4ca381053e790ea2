#pragma once

#include "markup/stylerun.h"

// The text field's own style run: a run whose style can be taken over without its text.
struct UberStyleRun : StyleRun
{
    UberStyleRun() = default;
    explicit UberStyleRun(const QString& text) { mText = text; }

    // Takes font, size, bold, italic, underline and colour of from; the text stays.
    void Copy(const StyleRun& from)
    {
        mFont = from.mFont;
        mSize = from.mSize;
        mBold = from.mBold;
        mItalic = from.mItalic;
        mUnderline = from.mUnderline;
        mTextColor = from.mTextColor;
    }
    // A run with this run's style and an empty text.
    UberStyleRun Clone() const
    {
        UberStyleRun run;
        run.Copy(*this);
        return run;
    }
};
