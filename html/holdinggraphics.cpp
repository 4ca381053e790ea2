#include "html/holdinggraphics.h"

void HoldingGraphics::SetTextFont(const QString& face)
{
    mState.face = face;
    mTarget.SetTextFont(face);
}

void HoldingGraphics::SetTextSize(int size)
{
    mState.size = size;
    mTarget.SetTextSize(size);
}

void HoldingGraphics::SetBold(bool on)
{
    mState.bold = on;
    mTarget.SetBold(on);
}

void HoldingGraphics::SetItalic(bool on)
{
    mState.italic = on;
    mTarget.SetItalic(on);
}

void HoldingGraphics::SetUnderline(bool on)
{
    mState.underline = on;
    mTarget.SetUnderline(on);
}

void HoldingGraphics::Apply(const TextState& state)
{
    mTarget.SetTextFont(state.face);
    mTarget.SetTextSize(state.size);
    mTarget.SetBold(state.bold);
    mTarget.SetItalic(state.italic);
    mTarget.SetUnderline(state.underline);
    mTarget.SetForeColor(state.color);
}
