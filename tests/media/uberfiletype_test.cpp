// File types with a 16 by 16 icon.
#include "media/uberfiletype.h"

#include "app/resourcefiles.h"
#include "foundation/filetypes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QImage Filled(int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int i = 0; i < size; ++i)
        picture.setPixelColor(i, i, Qt::blue);
    return picture;
}

QImage BlackMask(int size)
{
    QImage mask(size, size, QImage::Format_RGB32);
    mask.fill(Qt::black);
    return mask;
}

class UberFileTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { SetResourcesFolderForTesting(QStringLiteral(VELTRANE_RESOURCES_PATH)); }
};

} // namespace

TEST_F(UberFileTypeTest, TakesTheTypeButNotItsCreator)
{
    FileType document = VeltraneTypes::VeltraneDoc();
    document.MacCreator = u"VLTR"_s;
    const UberFileType type(document, vtd_image());
    EXPECT_EQ(type.Name, document.Name);
    EXPECT_EQ(type.Extensions, document.Extensions);
    EXPECT_EQ(type.MacType, document.MacType);
    EXPECT_TRUE(type.MacCreator.isEmpty());
}

TEST_F(UberFileTypeTest, IconIsTheSameImageAndTheGenericFileWithoutOne)
{
    const UberFileType plain;
    ASSERT_FALSE(file_image().isNull());
    EXPECT_EQ(&plain.GetImage(), &file_image());

    const UberFileType type(VeltraneTypes::VeltraneDoc(), Filled(16));
    EXPECT_EQ(type.GetImage().size(), QSize(16, 16));
    EXPECT_EQ(&type.GetImage(), &type.GetImage());
    EXPECT_EQ(type.GetImage().cacheKey(), type.GetImage().cacheKey());
}

TEST_F(UberFileTypeTest, PictureIsCutToTheTopLeftSixteenPixels)
{
    struct Case { const char* name; int size; };
    const Case kCases[] = {{"larger", 20}, {"same", 16}, {"smaller", 8}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UberFileType type;
        type.SetImage(Filled(c.size), BlackMask(c.size));
        const QImage& icon = type.GetImage();
        ASSERT_EQ(icon.size(), QSize(16, 16));
        EXPECT_EQ(icon.pixelColor(1, 0), QColor(Qt::red));
        EXPECT_EQ(icon.pixelColor(7, 7), QColor(Qt::blue));
        // Beyond a small picture the cleared mask leaves the icon transparent.
        const bool covered = c.size >= 16;
        EXPECT_EQ(qAlpha(icon.pixel(15, 15)), covered ? 255 : 0);
        EXPECT_EQ(qAlpha(icon.pixel(12, 3)), covered ? 255 : 0);
        // The bottom row's middle is never cleared.
        EXPECT_EQ(qAlpha(icon.pixel(10, 15)), 255);
    }
}
