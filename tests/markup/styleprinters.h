#pragma once

#include "markup/styledtext.h"

#include <ostream>

// Readable failure messages for style runs.
inline void PrintTo(const StyleRun& run, std::ostream* os)
{
    *os << '"' << run.mText.toStdString() << "\" " << run.mFont.toStdString() << ' ' << run.mSize
        << (run.mBold ? " bold" : "") << (run.mItalic ? " italic" : "") << (run.mUnderline ? " underline" : "")
        << ' ' << run.mTextColor.name().toStdString();
}

inline void PrintTo(const StyledText& text, std::ostream* os)
{
    for (const StyleRun& run : text.Runs()) {
        *os << "\n  ";
        PrintTo(run, os);
    }
}
