#pragma once

#include <QString>

struct StyleRun;

// The pieces of the print HTML that the quiz model writes around its texts.
namespace PrintHTML {

// A text input of the given size, the space in which the student writes.
QString InputTag(qint32 size);
// The picture of a question, relative to the package's folder.
QString PictureTag(const QString& saveFileName, qint32 width, qint32 height);
// A question text reduced to the printable subset (line breaks, b, i, u and font with face, size
// and colour); every other tag a document may carry is dropped.
QString QuestionTextSubset(const QString& html, const StyleRun& defaultRun);

} // namespace PrintHTML
