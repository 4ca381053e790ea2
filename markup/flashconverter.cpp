#include "markup/flashconverter.h"

namespace FlashConverter {

QString BooleanString(bool value)
{
    return value ? QStringLiteral("1") : QString();
}

bool FlashBooleanToNativeBoolean(const QString& text)
{
    return text == QLatin1String("1");
}

} // namespace FlashConverter
