#pragma once

#include <QTimer>

class UberBevelButton;

// Gives a pushed momentary button its flash: pressed at once, restored 100 ms later. Owned
// by the button it flashes.
class UberBevelButtonFlashTimer : public QTimer
{
    Q_OBJECT

public:
    explicit UberBevelButtonFlashTimer(UberBevelButton* button);

    // Inverts the button's value and restores it 100 ms later. A flash that is still running
    // only starts its 100 ms again, so that pushes in quick succession (a held key) end with
    // the button restored.
    void Flash();

private:
    void Event_Action();
    void ToggleButtonValue();

    UberBevelButton* mUberBevelButton;
};
