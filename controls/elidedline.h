#pragma once

#include <QString>

class QFontMetrics;

// text elided on the right to fit width pixels in one line, as QFontMetrics::elidedText gives
// it, but shaping only as much of a long text as could show: eliding shapes the whole text,
// and a list row repainted at each keystroke holds far more than fits in it.
QString ElidedLine(const QFontMetrics& metrics, const QString& text, int width);
