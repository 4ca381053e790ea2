#include "html/paintergraphics.h"

#include "foundation/systemcalls.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPagedPaintDevice>

PainterGraphics::PainterGraphics(QPainter& painter) : mPainter(painter)
{
    mPaged = dynamic_cast<QPagedPaintDevice*>(painter.device());
    const int dpi = painter.device() ? painter.device()->logicalDpiX() : 72;
    mScale = dpi > 0 ? dpi / 72.0 : 1.0;
    mPainter.save();
    mPainter.scale(mScale, mScale);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

PainterGraphics::~PainterGraphics()
{
    mPainter.restore();
}

double PainterGraphics::UnitsPerPixel(int logicalDpi)
{
    return logicalDpi > 0 ? 72.0 / logicalDpi : 1.0;
}

void PainterGraphics::UsePen()
{
    QPen pen(ForeColor());
    pen.setWidthF(1.0);
    mPainter.setPen(pen);
    mPainter.setBrush(Qt::NoBrush);
}

void PainterGraphics::DrawString(const QString& text, int x, int baseline)
{
    Draw(text, x, baseline, Qt::LeftToRight);
}

void PainterGraphics::DrawStringRightToLeft(const QString& text, int x, int baseline)
{
    Draw(text, x, baseline, Qt::RightToLeft);
}

void PainterGraphics::Draw(const QString& text, int x, int baseline, Qt::LayoutDirection direction)
{
    if (text.isEmpty())
        return;
    mPainter.setFont(CurrentFont());
    UsePen();
    // The painter orders the text in its layout direction.
    mPainter.setLayoutDirection(direction);
    mPainter.drawText(QPointF(x, baseline), text);
}

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    UsePen();
    mPainter.drawLine(QLineF(x1, y1, x2, y2));
}

void PainterGraphics::DrawRect(int x, int y, int width, int height)
{
    UsePen();
    mPainter.drawRect(QRectF(x, y, width, height));
}

void PainterGraphics::FillRect(int x, int y, int width, int height)
{
    mPainter.fillRect(QRectF(x, y, width, height), ForeColor());
}

void PainterGraphics::ClearRect(int x, int y, int width, int height)
{
    mPainter.fillRect(QRectF(x, y, width, height), Qt::white);
}

void PainterGraphics::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    mPainter.drawImage(QRectF(x, y, width, height), picture);
}

int PainterGraphics::Width() const
{
    return mPainter.device() ? int(mPainter.device()->width() / mScale) : 0;
}

int PainterGraphics::Height() const
{
    return mPainter.device() ? int(mPainter.device()->height() / mScale) : 0;
}

bool PainterGraphics::IsPrinter() const
{
    return mPaged != nullptr || Globals::IsPrinterGraphics(&mPainter);
}

void PainterGraphics::NextPage()
{
    if (mPaged)
        mPaged->newPage();
}
