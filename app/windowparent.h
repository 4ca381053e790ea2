#pragma once

class QWidget;

// A window that is told when a window it opened closes.
class WindowParent
{
public:
    virtual ~WindowParent() = default;
    virtual void ChildWindowClosing(QWidget* window) = 0;
};
