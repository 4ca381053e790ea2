#pragma once

#include <QStringView>

class HTMLGraphics;

namespace TextMeasure {

// Width of text on g in its current attributes. A long text is measured in pieces and
// only until the sum passes cap, so that measuring the rest of a long run on every line
// stays linear; any result above cap only says "wider than cap".
double CappedWidth(HTMLGraphics& g, QStringView text, double cap);
// CappedWidth of text up to and including its first blank (all of it when it holds none). The
// blank is looked for only as far as the text is measured.
double FirstWordWidth(HTMLGraphics& g, QStringView text, double cap);

// No layout is wider than this; the cap for questions that only compare with a line.
constexpr double kWidthCap = 32768.0;

} // namespace TextMeasure
