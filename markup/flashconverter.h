#pragma once

#include <QString>

// The text form of Booleans in documents, which the web quiz player reads as well.
namespace FlashConverter {

// "1" for true, "" for false.
QString BooleanString(bool value);
// True exactly when the text is "1".
bool FlashBooleanToNativeBoolean(const QString& text);

} // namespace FlashConverter
