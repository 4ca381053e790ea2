#include "controls/elidedline.h"

#include <QFontMetrics>

QString ElidedLine(const QFontMetrics& metrics, const QString& text, int width)
{
    // Twice the characters of average width that fit: text of narrower characters than that
    // is rare, and then the whole text is elided after all.
    const qsizetype shown = qsizetype(qMax(0, width) / qMax(1, metrics.averageCharWidth())) * 2 + 2;
    if (text.size() > shown) {
        const QString start = text.left(shown);
        const QString elided = metrics.elidedText(start, Qt::ElideRight, width);
        if (elided != start)
            return elided;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}
