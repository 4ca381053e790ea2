#pragma once

#include "markup/styledtext.h"

#include <QColor>
#include <QString>

#include <ostream>

// A run of the given text and style, for building expectations.
inline StyleRun MakeRun(const QString& text, const QString& font = QStringLiteral("Helvetica"), float size = 12,
                        bool bold = false, bool italic = false, bool underline = false,
                        QColor color = QColor(0, 0, 0))
{
    StyleRun run;
    run.mText = text;
    run.mFont = font;
    run.mSize = size;
    run.mBold = bold;
    run.mItalic = italic;
    run.mUnderline = underline;
    run.mTextColor = color;
    return run;
}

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
