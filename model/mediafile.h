#pragma once

#include "model/modeltypes.h"

#include <QString>

// Telling from a media file's own bytes whether it was cut short: a file written but never whole
// (a copy stopped midway, a disk full) still opens, yet holds less than its format says it does.
namespace MediaFile {

// True for an empty file, and for a JPEG, MP3, Flash movie or uncompressed Flash file (of that
// type) whose structure runs past its end. A file that cannot be read, or whose format is not one of those, is not judged.
bool IsCutShort(const QString& file, Globals::MediaType type);

} // namespace MediaFile
