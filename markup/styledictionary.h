#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The style that one tag of the HTML subset sets; keys it does not set stay empty.
struct StyleDictionary
{
    std::optional<QString> mFace;
    std::optional<QString> mSize;  // points
    std::optional<QColor> mColor;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
};
