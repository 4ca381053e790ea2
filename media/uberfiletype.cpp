/*
 * Gives a file type its icon by building a 16 by 16 mask and combining the picture with it;
 * file_image stands in while the icon is null.
 */
#include "media/uberfiletype.h"

#include "app/maskedimage.h"
#include "app/resourcefiles.h"

#include <QPainter>

namespace {

constexpr int kIconSize = 16;

} // namespace

UberFileType::UberFileType(const FileType& type, const QImage& picture)
{
    Extensions = type.Extensions;
    MacType = type.MacType;
    Name = type.Name;
    SetImage(picture, QImage());
}

const QImage& UberFileType::GetImage() const
{
    return mImage.isNull() ? file_image() : mImage;
}

void UberFileType::SetImage(const QImage& picture, const QImage& mask)
{
    // A new mask shows everything; the icon's outline is cleared except the bottom row's middle.
    QImage iconMask(kIconSize, kIconSize, QImage::Format_RGB32);
    iconMask.fill(Qt::black);
    {
        // The block ends the painter before the mask is read.
        QPainter painter(&iconMask);
        // White covers rows 0 to 14 and both ends of row 15; pixels 1 to 14 of that row are still
        // black when the mask is drawn on top.
        painter.fillRect(0, 0, kIconSize, kIconSize - 1, Qt::white);
        painter.fillRect(0, kIconSize - 1, 1, 1, Qt::white);
        painter.fillRect(kIconSize - 1, kIconSize - 1, 1, 1, Qt::white);
        painter.drawImage(0, 0, mask.isNull() ? file_mask() : mask);
    }
    mImage = MaskedImage(picture, iconMask, QSize(kIconSize, kIconSize));
}
