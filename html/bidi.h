#pragma once

#include <QStringView>
#include <vector>

// The Unicode bidirectional algorithm, as ICU implements it, for the layout engine's lines.
namespace Bidi {

enum class Direction { Neutral, LeftToRight, RightToLeft };

// The direction of the first strong character of text, the rule by which the editor
// sets a paragraph's direction.
Direction FirstStrong(QStringView text);

// True when text holds a character written right to left.
bool HasRightToLeft(QStringView text);

// A run of one level: characters [start, start + length) of the line.
struct Run {
    qsizetype start;
    qsizetype length;
    bool rightToLeft;
};

// The runs of one line in visual order, from left to right, in a paragraph of the given
// direction. Trailing blanks take the paragraph's direction.
std::vector<Run> VisualRuns(QStringView line, bool rightToLeftParagraph);

} // namespace Bidi
