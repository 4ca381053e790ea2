#include "html/utilities.h"

#include "html/measuregraphics.h"

namespace {

HTMLGraphics* gReplacement = nullptr;
int gGeneration = 0;

} // namespace

namespace Utilities {

HTMLGraphics& TempGraphics()
{
    if (gReplacement)
        return *gReplacement;
    static MeasureGraphics tempGfx(32, 32);
    return tempGfx;
}

HTMLGraphics* SetTempGraphics(HTMLGraphics* graphics)
{
    HTMLGraphics* previous = gReplacement;
    gReplacement = graphics;
    ++gGeneration;
    return previous;
}

} // namespace Utilities

int Utilities::TempGraphicsGeneration()
{
    return gGeneration;
}
