#include "html/textmeasure.h"

#include "html/htmlgraphics.h"

namespace TextMeasure {

double CappedWidth(HTMLGraphics& g, QStringView text, double cap)
{
    constexpr qsizetype kPiece = 256;
    if (text.size() <= kPiece)
        return g.StringWidth(text);
    double sum = 0.0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype n = std::min(kPiece, text.size() - pos);
        if (pos + n < text.size() && text[pos + n - 1].isHighSurrogate())
            ++n;
        sum += g.StringWidth(text.mid(pos, n));
        if (sum > cap)
            return sum;
        pos += n;
    }
    return sum;
}

} // namespace TextMeasure
