#pragma once

class HTMLGraphics;

// The layout engine's shared measuring context.
namespace Utilities {

// The one context on which items answer the renderer's questions before drawing. Every
// caller sets all text attributes it depends on before measuring. Created on first use
// and kept until the program ends, unless a replacement is installed.
HTMLGraphics& TempGraphics();

// Installs a replacement measuring context (tests use a fixed-metrics one) and returns
// the previous replacement; nullptr goes back to the built-in context. Not owned.
HTMLGraphics* SetTempGraphics(HTMLGraphics* graphics);

// Changes whenever another measuring context is installed, so that measurements kept
// by items know when they are stale.
int TempGraphicsGeneration();

} // namespace Utilities
