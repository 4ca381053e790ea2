#pragma once

#include "foundation/filetype.h"

#include <QImage>

// A file type that carries a 16 by 16 icon, for the file browser's rows.
class UberFileType : public FileType
{
public:
    UberFileType() = default;
    // Takes the type's extensions, Mac type and name (not its creator) and the picture as icon.
    UberFileType(const FileType& type, const QImage& picture);

    // The icon, or the generic file picture when there is none; the same image on every call.
    const QImage& GetImage() const;
    // The icon becomes the picture's top-left 16 by 16 pixels through the mask (the generic
    // file mask when mask is null).
    void SetImage(const QImage& picture, const QImage& mask);

private:
    QImage mImage;
};
