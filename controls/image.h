#pragma once

#include <QImage>

#include <array>

// A picture with its mask, composed once into an ARGB32 picture whose alpha is the mask (black
// shows, white hides): the picture that is drawn, and the only one that Transform changes. A
// plain value; the picture and mask it was made from are kept as given.
class Image
{
public:
    // An empty image: GetPic answers a null picture.
    Image() = default;
    Image(const QImage& picture, const QImage& mask);

    const QImage& GetPic() const { return mComposite; }
    // A new image made again from the stored picture and mask, so never transformed.
    Image Clone() const;
    // Maps the red, green and blue value v of every pixel of the composed picture to map[v];
    // its alpha stays.
    void Transform(const std::array<int, 256>& map);

private:
    // A 32-bit copy of the whole picture, at its own size.
    static QImage CopyImageSubPart(const QImage& picture);

    QImage mImage;
    QImage mMask;
    QImage mComposite;
};
