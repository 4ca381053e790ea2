#include "foundation/universalformat.h"

#include "foundation/textnumber.h"

namespace UniversalFormat {

namespace {

QString gThousandsSeparator;
QString gDecimalSeparator;

// The second character of a probe, unless it is a digit (a locale that does not group).
QString SecondCharacterUnlessDigit(const QString& probe)
{
    if (probe.size() < 2 || probe[1].isDigit())
        return QString();
    return probe.mid(1, 1);
}

QList<qsizetype> PositionsOf(const QString& text, const QString& separator)
{
    QList<qsizetype> positions;
    if (separator.isEmpty())
        return positions;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1))
        positions.append(at + 1);
    return positions;
}

} // namespace

QString GetThousandsSeparator()
{
    if (gThousandsSeparator.isEmpty())
        gThousandsSeparator = SecondCharacterUnlessDigit(TextNumber::Format(1000, QStringLiteral("#,###")));
    return gThousandsSeparator;
}

QString GetDecimalSeparator()
{
    if (gDecimalSeparator.isEmpty())
        gDecimalSeparator = SecondCharacterUnlessDigit(TextNumber::Format(0, QStringLiteral("0.0")));
    return gDecimalSeparator;
}

QString UniversalFormat(double value, const QString& format)
{
    const QString formatted = TextNumber::Format(value, format);
    const QString thousands = GetThousandsSeparator();
    const QString decimal = GetDecimalSeparator();
    if (decimal == u"." && thousands == u",")
        return formatted;
    // Both lists come from the text as formatted, so a locale that swaps the two
    // separators comes out right.
    const QList<qsizetype> thousandsAt = PositionsOf(formatted, thousands);
    const QList<qsizetype> decimalAt = PositionsOf(formatted, decimal);
    return ReplaceAtPositions(ReplaceAtPositions(formatted, thousandsAt, QStringLiteral(",")),
                              decimalAt, QStringLiteral("."));
}

QString ReplaceAtPositions(const QString& text, const QList<qsizetype>& positions,
                           const QString& replacement)
{
    QString result = text;
    if (replacement.isEmpty())
        return result;
    for (qsizetype p : positions) {
        if (p >= 1 && p <= result.size())
            result[p - 1] = replacement[0];
    }
    return result;
}

void ResetSeparatorCacheForTesting()
{
    gThousandsSeparator.clear();
    gDecimalSeparator.clear();
}

} // namespace UniversalFormat
