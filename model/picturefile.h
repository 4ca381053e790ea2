#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reading media pictures: every format Qt's image readers know, and the first page of a PDF.
namespace PictureFile {

// A null image when the file cannot be read as a picture.
QImage Read(const QString& file);
// The size in pixels from the file's header; invalid when it cannot be read.
QSize Size(const QString& file);

} // namespace PictureFile
