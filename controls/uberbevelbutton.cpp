/*
 * Maps the button kinds onto QToolButton's checked and down states, and brings user clicks and
 * code pushes together in the signal Action.
 */
#include "controls/uberbevelbutton.h"

#include "controls/uberbevelbuttonflashtimer.h"

UberBevelButton::UberBevelButton(QWidget* parent)
    : QToolButton(parent)
    , mFlashTimer(new UberBevelButtonFlashTimer(this))
{
    // A caption shows beside its icon, or alone when there is no icon.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The lambda calls the virtual method, so a subclass's override handles the click.
    connect(this, &QAbstractButton::clicked, this, [this] { Event_Action(); });
}

void UberBevelButton::SetButtonType(int type)
{
    mButtonType = type;
    setCheckable(type == Toggle || type == Sticky);
}

bool UberBevelButton::Value() const
{
    return isCheckable() ? isChecked() : isDown();
}

void UberBevelButton::SetValue(bool value)
{
    if (isCheckable())
        setChecked(value);
    else
        setDown(value);
}

void UberBevelButton::Push()
{
    switch (mButtonType) {
    case Momentary: mFlashTimer->Flash(); break;
    case Toggle: SetValue(!Value()); break;
    case Sticky: SetValue(true); break;
    default: break;
    }
    // Emitted directly: a push runs neither clicked nor an override of Event_Action.
    emit Action();
}

void UberBevelButton::Event_Action()
{
    emit Action();
}

void UberBevelButton::nextCheckState()
{
    // The inherited step would switch a checked button off at the second click.
    if (mButtonType == Sticky)
        setChecked(true);
    else
        QToolButton::nextCheckState();
}
