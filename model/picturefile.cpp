#include "model/picturefile.h"

#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/systemcalls.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cerrno>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace PictureFile {
namespace {
bool IsPdf(const QString& file)
{
    return file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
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

// Runs read on the file opened here, since Qt's readers keep no cause: false when the file could
// not be opened or read, which the record then says.
bool ReadThrough(const QString& file, FileFailure* unread, const std::function<void(QFile&)>& read)
{
    FileFailure why;
    if (const std::unique_ptr<QFile> opened = FolderItemExtensions::OpenFileForReading(file, why)) {
        read(*opened);
        if (opened->error() != QFileDevice::NoError)
            why.RecordReading(EIO, file);
    }
    if (unread && why.Failed())
        unread->Record(why);
    return !why.Failed();
}

// The reader of the opened file, which has lost its name: the name's extension is the format's hint.
QImageReader ReaderOf(const QString& file, QFile& opened)
{
    return QImageReader(&opened, QFileInfo(file).suffix().toLower().toLatin1());
}
} // namespace

QImage Read(const QString& file, FileFailure* unread)
{
    if (file.isEmpty())
        return {};
    QImage picture;
    const bool read = ReadThrough(file, unread, [&](QFile& opened) {
        picture = IsPdf(file) ? Globals::GetPDFImageFromMacData(opened.readAll()) : ReaderOf(file, opened).read();
    });
    return read ? Flatten(picture) : QImage();
}

QSize Size(const QString& file, FileFailure* unread)
{
    if (file.isEmpty())
        return {};
    QSize size;
    const bool read = ReadThrough(file, unread, [&](QFile& opened) { size = ReaderOf(file, opened).size(); });
    return read ? size : QSize();
}

} // namespace PictureFile
