#pragma once

#include <QColor>
#include <QString>

// One stretch of styled text with a single style. Line breaks in the text are line ends.
struct StyleRun
{
    QString mText;
    QString mFont;
    float mSize = 0;  // points
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    QColor mTextColor = QColor(0, 0, 0);

    // Everything but the text is equal.
    bool HasSameStyle(const StyleRun& other) const
    {
        return mFont == other.mFont && mSize == other.mSize && mBold == other.mBold && mItalic == other.mItalic
            && mUnderline == other.mUnderline && mTextColor.rgb() == other.mTextColor.rgb();
    }
    bool operator==(const StyleRun& other) const { return mText == other.mText && HasSameStyle(other); }
};
