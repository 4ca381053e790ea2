#include "model/picturefile.h"

#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

using namespace Qt::StringLiterals;

namespace PictureFile {
namespace {
bool IsPdf(const QString& file)
{
    return file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
}

QImage ReadPdf(const QString& file)
{
    QPdfDocument document;
    if (document.load(file) != QPdfDocument::Error::None || document.pageCount() < 1)
        return {};
    // One pixel per point, as a picture pasted from the page would be.
    const QSize size = document.pagePointSize(0).toSize();
    if (size.isEmpty())
        return {};
    return document.render(0, size);
}

// JPEG has no transparency: transparent parts become white, not black.
QImage Flatten(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    return flat;
}
} // namespace

QImage Read(const QString& file)
{
    if (file.isEmpty())
        return {};
    if (IsPdf(file))
        return Flatten(ReadPdf(file));
    QImageReader reader(file);
    return Flatten(reader.read());
}

QSize Size(const QString& file)
{
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    return reader.size();
}

} // namespace PictureFile
