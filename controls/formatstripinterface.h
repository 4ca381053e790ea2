#pragma once

#include "controls/ubereditlistener.h"

#include <QWidget>

// The format strip of an editor pane as the pane sees it: a control that follows the
// question-text field with the focus (the field tells it as an UberEditListener) and handles
// the Format menu in its window. The font panel implements it; the pane is given one by the
// composition root, places it, and opens and closes it with itself.
class FormatStripInterface : public QWidget, public UberEditListener
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Binds the strip's menu commands, as a container of the window that holds it; once.
    virtual void AddMenuHandlers() = 0;
    virtual void Event_Open() = 0;
    // The window is closing.
    virtual void Event_Close() = 0;
};
