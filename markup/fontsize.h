#pragma once

#include <algorithm>
#include <cmath>

// Font sizes in points. The layout engine accepts 0 to 500; a size that comes from outside
// (a document, the clipboard, the settings) is bounded to that range before it is turned
// into an integer or a float, so that no conversion can overflow.
namespace FontSize {

constexpr double kLargest = 500;

// NaN and sizes below 0 give 0 (the default size); sizes above the largest give the largest.
inline double Bounded(double points)
{
    if (std::isnan(points))
        return 0;
    return std::clamp(points, 0.0, kLargest);
}

} // namespace FontSize
