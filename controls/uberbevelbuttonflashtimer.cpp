/*
 * Inverts a button's value and inverts it back when a single-shot timer runs out.
 */
#include "controls/uberbevelbuttonflashtimer.h"

#include "controls/uberbevelbutton.h"

UberBevelButtonFlashTimer::UberBevelButtonFlashTimer(UberBevelButton* button)
    : QTimer(button)
    , mUberBevelButton(button)
{
    setSingleShot(true);
    setInterval(100);
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &UberBevelButtonFlashTimer::Event_Action);
}

void UberBevelButtonFlashTimer::Flash()
{
    // While active, the value is already inverted, and inverting again would end the flash early.
    // Pushes at 0 and 60 ms restore it at 160 ms.
    if (!isActive())
        ToggleButtonValue();
    start();
}

void UberBevelButtonFlashTimer::Event_Action()
{
    ToggleButtonValue();
}

void UberBevelButtonFlashTimer::ToggleButtonValue()
{
    mUberBevelButton->SetValue(!mUberBevelButton->Value());
}
