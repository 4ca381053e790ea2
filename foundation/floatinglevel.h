#pragma once

class QWidget;

namespace FloatingLevel {

// On X11, marks a shown window as transient for the application's whole window group, so that
// the window manager keeps it above every window of the application, whichever opened it, and
// below the windows of other applications that come in front. Elsewhere it does nothing: the
// window keeps its transient parent.
void KeepAboveApplicationWindows(QWidget* window);

} // namespace FloatingLevel
