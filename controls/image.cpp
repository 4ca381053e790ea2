/*
 * Composes a picture with its mask on construction and remaps the colours of the composed copy in
 * place.
 */
#include "controls/image.h"

#include "app/maskedimage.h"

#include <algorithm>

Image::Image(const QImage& picture, const QImage& mask)
    : mImage(picture)
    , mMask(mask)
    , mComposite(MaskedImage(CopyImageSubPart(picture), mask))
{
}

Image Image::Clone() const
{
    return Image(CopyImageSubPart(mImage), CopyImageSubPart(mMask));
}

QImage Image::CopyImageSubPart(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_ARGB32);
}

void Image::Transform(const std::array<int, 256>& map)
{
    // A default-made image has no pixels to map.
    if (mComposite.isNull())
        return;
    // Clamped because qRgba keeps just the low eight bits: unclamped, a mapped 256 would turn into
    // 0.
    auto tone = [&map](int v) { return std::clamp(map[std::size_t(v)], 0, 255); };
    for (int y = 0; y < mComposite.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mComposite.scanLine(y));
        for (int x = 0; x < mComposite.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(tone(qRed(pixel)), tone(qGreen(pixel)), tone(qBlue(pixel)), qAlpha(pixel));
        }
    }
}
