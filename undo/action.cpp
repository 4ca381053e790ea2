#include "undo/action.h"

#include "foundation/globals.h"
#include "undo/emphasisdelay.h"

using namespace Qt::StringLiterals;

Action::Action(ActionWindow* mainWindow, const QString& description)
    : mMainWindow(mainWindow)
    , mCanCombine(true)
    , mDescription(description)
{
}

void Action::DoIt()
{
    Globals::Assert(false, u"A-DI-ABSTRACT"_s);
}

void Action::UndoIt()
{
    Globals::Assert(false, u"A-UDI-ABSTRACT"_s);
}

bool Action::Combine(Action*)
{
    return false;
}

void Action::NoMoreCombines(bool)
{
    mCanCombine = false;
}

bool Action::Failed() const
{
    return mFailed;
}

void Action::DelayForEmphasis()
{
    EmphasisDelay::Wait(mDelayTicks);
}

bool Action::CanCombine() const
{
    return mCanCombine;
}

QString Action::GetDescription() const
{
    return mDescription;
}

void Action::SetDelayTime(int ticks)
{
    mDelayTicks = ticks;
}

void Action::PrepareForDestruction()
{
    mMainWindow = nullptr;
}

void Action::SetDescription(const QString& description)
{
    mDescription = description;
}
