#pragma once

#include <QString>

// Numeric comparison of dotted version texts.
namespace Version {

// 1 when first is the newer version, -1 when it is the older, 0 when equal. Parts are
// compared as numbers and a missing part counts as 0 (2.10 > 2.9, 2.5 == 2.5.0).
int CompareVersionStrings(const QString& first, const QString& second);

} // namespace Version
