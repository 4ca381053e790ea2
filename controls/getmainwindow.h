#pragma once

class ControlsWindow;
class QObject;

// The document window that holds the control, however deep it sits in container widgets;
// null for a control outside any document window. A window passed as the control, or
// something that is no widget, fails an assertion and gives null. The answer is cached
// per control; an entry goes when its control or its window is destroyed.
ControlsWindow* GetMainWindow(const QObject* control);
