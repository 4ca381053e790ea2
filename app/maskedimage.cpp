/*
 * Draws the picture and the mask onto two canvases of equal size, then turns the mask's grey into
 * alpha pixel by pixel, so the two need not match in size or format.
 */
#include "app/maskedimage.h"

#include <QPainter>

QImage MaskedImage(const QImage& picture, const QImage& mask, const QSize& size)
{
    const QSize resultSize = size.isValid() ? size : picture.size();
    QImage result(resultSize, QImage::Format_ARGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, picture);
    }

    // A fresh mask shows everything; the mask picture is laid over it.
    QImage alpha(resultSize, QImage::Format_RGB32);
    alpha.fill(Qt::black);
    {
        QPainter painter(&alpha);
        painter.drawImage(0, 0, mask);
    }

    // Both canvases hold four bytes a pixel, so their lines can be read as QRgb. Grey 0 gives
    // alpha 255, 64 gives 191 and 255 gives 0.
    for (int y = 0; y < resultSize.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < resultSize.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - qGray(maskLine[x]));
    }
    return result;
}
