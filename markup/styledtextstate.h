#pragma once

#include "markup/stylerun.h"

#include <QStringView>

#include <optional>

// The state that the styled-text conversions share between calls (see
// styledtextextensions.h); only the module's own sources include this.
namespace StyledTextExtensions::State {

// Each thread has its own, so that conversions may run side by side on worker threads; the GUI
// thread sees the state its own calls left.
// True: the size attribute holds points; false: relative sizes 1 to 7.
extern thread_local bool gUseAbsoluteSizes;
extern thread_local std::optional<StyleRun> gDefaultStyleRun;

// The size table read without new strings: the relative size of a point size, and the point
// size of a relative size ("" for a text that is not one).
QStringView RelativeSizeOfPoints(double points);
QStringView PointsOfRelativeSize(QStringView relative);

} // namespace StyledTextExtensions::State
