#include "model/modeltext.h"

namespace ModelText {

qint32 CharacterCount(const QString& text)
{
    qint32 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

} // namespace ModelText
