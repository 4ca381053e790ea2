#include "html/textmeasure.h"

#include "html/htmlgraphics.h"

namespace TextMeasure {

namespace {

// Measures text in pieces until the sum passes cap; with stopAtBlank, only up to and including
// its first blank.
double PiecewiseWidth(HTMLGraphics& g, QStringView text, double cap, bool stopAtBlank)
{
    constexpr qsizetype kPiece = 256;
    double sum = 0.0;
    qsizetype pos = 0;
    do {
        qsizetype n = std::min(kPiece, text.size() - pos);
        if (pos + n < text.size() && text[pos + n - 1].isHighSurrogate())
            ++n;
        const QStringView piece = text.mid(pos, n);
        if (const qsizetype blank = stopAtBlank ? piece.indexOf(u' ') : -1; blank >= 0)
            return sum + g.StringWidth(piece.left(blank + 1));
        sum += g.StringWidth(piece);
        if (sum > cap)
            return sum;
        pos += n;
    } while (pos < text.size());
    return sum;
}

} // namespace

double CappedWidth(HTMLGraphics& g, QStringView text, double cap)
{
    return PiecewiseWidth(g, text, cap, false);
}

double FirstWordWidth(HTMLGraphics& g, QStringView text, double cap)
{
    return PiecewiseWidth(g, text, cap, true);
}

} // namespace TextMeasure
