/*
 * Checks that MaskedImage joins a picture and a mask into one ARGB image whose opacity comes from
 * the mask's darkness. Row builds inputs one pixel high, so an expected pixel is found by its x
 * alone. The first test settles the rule for opacity, the second what happens where a fixed size
 * reaches beyond the picture or the mask.
 */
#include "app/maskedimage.h"

#include <gtest/gtest.h>

namespace {

QImage Row(std::initializer_list<QRgb> pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (QRgb pixel : pixels)
        image.setPixel(x++, 0, pixel);
    return image;
}

} // namespace

TEST(MaskedImageTest, BlackInTheMaskShowsThePictureAndWhiteHidesIt)
{
    const QImage picture = Row({qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)});
    const QImage mask = Row({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128)});

    const QImage composed = MaskedImage(picture, mask);

    ASSERT_EQ(composed.size(), QSize(3, 1));
    EXPECT_EQ(composed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(composed.pixel(0, 0), qRgba(200, 0, 0, 255));
    EXPECT_EQ(qAlpha(composed.pixel(1, 0)), 0);
    // Opacity is 255 less the mask's grey: 255 - 128 = 127.
    EXPECT_EQ(qAlpha(composed.pixel(2, 0)), 127);
    // The colour is compared without its alpha and stays at full strength, not scaled down by it.
    EXPECT_EQ(qRgb(qRed(composed.pixel(2, 0)), qGreen(composed.pixel(2, 0)), qBlue(composed.pixel(2, 0))),
              qRgb(0, 0, 200));
}

TEST(MaskedImageTest, ComposesInAFixedSizeFromTheTopLeftCorner)
{
    // A 1 x 1 picture through a 2 x 1 mask in 3 x 2: beyond the picture the new picture is
    // white, beyond the mask it is opaque.
    const QImage picture = Row({qRgb(10, 20, 30)});
    const QImage mask = Row({qRgb(0, 0, 0), qRgb(255, 255, 255)});

    const QImage composed = MaskedImage(picture, mask, QSize(3, 2));

    ASSERT_EQ(composed.size(), QSize(3, 2));
    EXPECT_EQ(composed.pixel(0, 0), qRgba(10, 20, 30, 255));
    // Beyond the picture but under the mask's white pixel, so the mask still hides it.
    EXPECT_EQ(qAlpha(composed.pixel(1, 0)), 0);
    EXPECT_EQ(composed.pixel(2, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(composed.pixel(0, 1), qRgba(255, 255, 255, 255));
}
