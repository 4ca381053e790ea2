#pragma once

#include <QImage>
#include <QSize>

// A picture drawn through its mask, as a new ARGB32 image of the given size (the picture's
// own size when none is given). Both are drawn at (0, 0) at their own size: where the mask is
// black the picture shows, where it is white the result is transparent, and greys give partial
// transparency. Outside the mask the result is opaque; outside the picture it is white, as on
// a new picture. Neither argument is changed, so resource pictures can be passed directly.
QImage MaskedImage(const QImage& picture, const QImage& mask, const QSize& size = QSize());
