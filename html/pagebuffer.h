#pragma once

#include "html/holdinggraphics.h"

#include <QImage>
#include <functional>
#include <vector>

// Holds back what a page draws until the page is final. A page that is laid out again
// (to end at a safe page break) would otherwise leave its first drawing underneath the
// second, which in a PDF is text that cannot be seen but is still found and copied.
class PageBuffer final : public HoldingGraphics
{
public:
    explicit PageBuffer(HTMLGraphics& target) : HoldingGraphics(target) {}

    void DrawString(const QString& text, int x, int baseline) override;
    void DrawStringRightToLeft(const QString& text, int x, int baseline) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawPicture(const QImage& picture, int x, int y, int width, int height) override;

    // Draws what was held back on the target, in order, and forgets it.
    void Flush();
    // Forgets what was held back.
    void Discard() { mOps.clear(); }

private:
    void Hold(std::function<void(HTMLGraphics&)> op);

    std::vector<std::function<void(HTMLGraphics&)>> mOps;
};
