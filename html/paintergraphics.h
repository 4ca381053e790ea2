#pragma once

#include "html/fontgraphics.h"

class QPagedPaintDevice;
class QPainter;

// The graphics context of a QPainter on the screen, a QPrinter or a PDF. It maps 72
// layout units to an inch of the device, so text keeps its size in points everywhere.
class PainterGraphics final : public FontGraphics
{
public:
    // Not owned; the painter's state is restored when the context goes. Drawing goes to a
    // print job when the painter is registered as printer graphics or paints on a paged
    // device (a printer or a PDF); then every page starts at the same origin.
    explicit PainterGraphics(QPainter& painter);
    ~PainterGraphics() override;

    void DrawString(const QString& text, int x, int baseline) override;
    void DrawStringRightToLeft(const QString& text, int x, int baseline) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawPicture(const QImage& picture, int x, int y, int width, int height) override;

    int Width() const override;
    int Height() const override;
    bool IsPrinter() const override;
    void NextPage() override;

    // Device pixels per layout unit.
    double Scale() const { return mScale; }
    // Layout units per device-independent pixel of a widget on the screen.
    static double UnitsPerPixel(int logicalDpi);

private:
    void UsePen();
    void Draw(const QString& text, int x, int baseline, Qt::LayoutDirection direction);

    QPainter& mPainter;
    QPagedPaintDevice* mPaged = nullptr;
    double mScale = 1.0;
};
