/*
 * Splits at runs of breaks and rejoins with spaces: "a \r\n\n b" gives "a b".
 */
#include "controls/singlelinetext.h"

#include <QRegularExpression>

QString SingleLineText(const QString& text)
{
    static const QRegularExpression kBreaks(QStringLiteral("[ \\t]*[\\r\\n\\x{2028}\\x{2029}]+[ \\t]*"));
    return text.split(kBreaks, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}
