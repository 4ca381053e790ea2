#pragma once

#include <QByteArray>
#include <QSizeF>

// A one-page PDF of the page size in points, without margins, with a black square on it.
QByteArray PdfOfPageSize(QSizeF points);
