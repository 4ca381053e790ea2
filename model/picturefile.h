#pragma once

#include <QImage>
#include <QSize>
#include <QString>

struct FileFailure;

// Reading media pictures: every format Qt's image readers know, and the first page of a PDF.
// A file that could not be read is told apart from one that is no picture: the record, when
// given, says why the file itself could not be read.
namespace PictureFile {

// A null image when the file cannot be read as a picture.
QImage Read(const QString& file, FileFailure* unread = nullptr);
// The size in pixels from the file's header; invalid when it cannot be read.
QSize Size(const QString& file, FileFailure* unread = nullptr);

} // namespace PictureFile
