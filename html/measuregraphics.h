#pragma once

#include "html/fontgraphics.h"

// A graphics context that measures like the screen and the printer and draws nothing.
// It serves as the shared measuring context and lets layout run without a device
// (page counts, benchmarks).
class MeasureGraphics final : public FontGraphics
{
public:
    explicit MeasureGraphics(int width = 32, int height = 32, bool printer = false)
        : mWidth(width), mHeight(height), mPrinter(printer)
    {
    }

    void DrawString(const QString&, int, int) override {}
    void DrawStringRightToLeft(const QString&, int, int) override {}
    void DrawLine(int, int, int, int) override {}
    void DrawRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void ClearRect(int, int, int, int) override {}
    void DrawPicture(const QImage&, int, int, int, int) override {}

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    bool IsPrinter() const override { return mPrinter; }
    void NextPage() override {}

private:
    int mWidth;
    int mHeight;
    bool mPrinter;
};
