#pragma once

#include <QJsonArray>
#include <QString>

// The questions that the pinned GIFT parser (gift-pegjs, installed into the build tree by the
// interchange_gift_parser_install test) reads from the file; a failed run is a test failure.
QJsonArray ParseGIFTFile(const QString& file);
