#include "html/pagebuffer.h"

void PageBuffer::Hold(std::function<void(HTMLGraphics&)> op)
{
    mOps.push_back([this, state = mState, op = std::move(op)](HTMLGraphics& g) {
        Apply(state);
        op(g);
    });
}

void PageBuffer::DrawString(const QString& text, int x, int baseline)
{
    Hold([text, x, baseline](HTMLGraphics& g) { g.DrawString(text, x, baseline); });
}

void PageBuffer::DrawStringRightToLeft(const QString& text, int x, int baseline)
{
    Hold([text, x, baseline](HTMLGraphics& g) { g.DrawStringRightToLeft(text, x, baseline); });
}

void PageBuffer::DrawLine(int x1, int y1, int x2, int y2)
{
    Hold([=](HTMLGraphics& g) { g.DrawLine(x1, y1, x2, y2); });
}

void PageBuffer::DrawRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g) { g.DrawRect(x, y, width, height); });
}

void PageBuffer::FillRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g) { g.FillRect(x, y, width, height); });
}

void PageBuffer::ClearRect(int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g) { g.ClearRect(x, y, width, height); });
}

void PageBuffer::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    Hold([=](HTMLGraphics& g) { g.DrawPicture(picture, x, y, width, height); });
}

void PageBuffer::Flush()
{
    for (const auto& op : mOps)
        op(mTarget);
    mOps.clear();
    Apply(mState);
}
