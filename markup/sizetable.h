#pragma once

#include <QStringView>

// The size table of the HTML subset, read without new strings; only the module's own sources
// include this.
namespace StyledTextExtensions::SizeTable {

// The relative size of a point size, and the point size of a relative size ("" for a text that
// is not one).
QStringView RelativeSizeOfPoints(double points);
QStringView PointsOfRelativeSize(QStringView relative);

} // namespace StyledTextExtensions::SizeTable
