/*
 * Draws the divider's grip and turns a drag on it into divider positions. The constructor combines
 * picture and mask once and stores the result in the window, where paintEvent finds it at each
 * repaint.
 */
#include "docwindow/viewdividercanvas.h"

#include "app/resourcefiles.h"
#include "docwindow/mainwindow.h"

#include <QMouseEvent>
#include <QPainter>

ViewDividerCanvas::ViewDividerCanvas(MainWindow& window, QWidget* parent)
    : QWidget(parent)
    , mWindow(window)
{
    setCursor(Qt::SplitHCursor);
    // The grip: the picture with its mask as alpha, made once for the window's life.
    const QImage& image = dividerWidget_image();
    const QImage& mask = dividerWidget_mask();
    if (!image.isNull()) {
        QImage grip = image.convertToFormat(QImage::Format_ARGB32);
        // A mask of another size is ignored, and the picture then keeps its own alpha.
        if (!mask.isNull() && mask.size() == grip.size()) {
            const QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
            for (int y = 0; y < grip.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(grip.scanLine(y));
                const uchar* maskLine = alpha.constScanLine(y);
                for (int x = 0; x < grip.width(); ++x) {
                    // Black in the mask is opaque, white transparent.
                    const int a = 255 - maskLine[x];
                    // The lower alpha wins, so the mask can only take opacity away: a mask value
                    // of 55 gives 200, but a pixel whose own alpha is 128 stays at 128.
                    line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qMin(a, qAlpha(line[x])));
                }
            }
        }
        mWindow.mDividerWidgetPicture = grip;
    }
}

void ViewDividerCanvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const int s = dividerWidget_image().width();
    const int x = int((width() - s) / 2.0);
    const int y = int((height() - s) / 2.0);
    if (!mWindow.mDividerWidgetPicture.isNull()) {
        g.drawImage(x, y, mWindow.mDividerWidgetPicture);
        return;
    }
    g.setPen(QColor(0x7E, 0x7E, 0x7E));
    g.drawEllipse(x, y, s, s);
}

// Accepting the press keeps it from being passed on to the parent widget.
void ViewDividerCanvas::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ViewDividerCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        mWindow.SetViewDividerPosition(x() + int(event->position().x()));
}
