#include "model/picturefile.h"

#include "foundation/systemcalls.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace PictureFile {
namespace {
bool IsPdf(const QString& file)
{
    return file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
}

QImage ReadPdf(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return {};
    return Globals::GetPDFImageFromMacData(pdf.readAll());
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
