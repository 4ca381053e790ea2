#include "foundation/filetypes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FileTypes, AllListsEndEveryNameWithASeparator)
{
    EXPECT_EQ(VeltraneTypes::All(), u"Veltrane Document;XML File;Veltrane Project;"_s);
    EXPECT_EQ(OSXImageFormats::All(), u"Image File PDF;"_s);
    EXPECT_EQ(QuickTimeImageFormats::All(),
              u"Image File BMP;Image File PICT;Image File Targa;Image File Tiff;Image File PhotoShop;"_s);
}

TEST(FileTypes, AccessorsReturnOneSharedInstanceWithTheCodesAsWritten)
{
    EXPECT_EQ(&VeltraneTypes::VeltraneProject(), &VeltraneTypes::VeltraneProject());
    EXPECT_EQ(MultimediaFileTypes::SoundFile().MacType, u"Mp3"_s);
    EXPECT_EQ(OSXImageFormats::ImageFilePDF().MacType, u"PDF "_s);
    EXPECT_EQ(MultimediaFileTypes::FlashInteractiveFile().MacCreator, u"SWF2"_s);
    EXPECT_EQ(VeltraneTypes::VeltraneProject().MacType, u"fold"_s);
}

TEST(FileTypes, RegisteredTypesGiveDialogFilters)
{
    VeltraneTypes::Initialize();
    MultimediaFileTypes::Initialize();
    EXPECT_EQ(FileType::NameFilters(VeltraneTypes::All()),
              (QStringList{u"Veltrane Document (*.vtd)"_s, u"XML File (*.xml)"_s, u"Veltrane Project (*.vtdp)"_s}));
    EXPECT_EQ(FileType::NameFilters(u"Image File JPEG;Unknown;"_s),
              (QStringList{u"Image File JPEG (*.jpg *.jpeg)"_s}));
}
