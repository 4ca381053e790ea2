#include "foundation/textnumber.h"

#include <cmath>
#include <limits>

namespace TextNumber {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsPatternChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

QString GroupThousands(const QString& digits, const QString& separator)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// The number the text begins with, its decimal mark the one given.
double LeadingNumber(const QString& text, QStringView decimalMark)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    qsizetype mark = -1;
    if (QStringView(text).sliced(i).startsWith(decimalMark)) {
        mark = i;
        i += decimalMark.size();
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j]))
                ++j;
            end = j;
        }
    }
    bool ok = false;
    double value = 0.0;
    if (mark < 0 || decimalMark == u".") {
        value = QStringView(text).mid(start, end - start).toDouble(&ok);
    } else {
        QString number = text.mid(start, end - start);
        value = number.replace(mark - start, decimalMark.size(), u'.').toDouble(&ok);
    }
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

double Val(const QString& text)
{
    return LeadingNumber(text, u".");
}

double LocaleVal(const QString& text, const QLocale& locale)
{
    return LeadingNumber(text, locale.decimalPoint());
}

int ValInt(const QString& text)
{
    const double value = std::trunc(Val(text));
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

QString Format(double value, const QString& pattern, const QLocale& locale)
{
    qsizetype start = 0;
    while (start < pattern.size() && !IsPatternChar(pattern[start]))
        ++start;
    qsizetype end = start;
    while (end < pattern.size() && IsPatternChar(pattern[end]))
        ++end;
    const QString numberPattern = pattern.mid(start, end - start);
    const qsizetype dot = numberPattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? numberPattern : numberPattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : numberPattern.mid(dot + 1);

    const bool group = intPattern.contains(u',');
    const qsizetype minInt = intPattern.count(u'0');
    const qsizetype maxFrac = fracPattern.count(u'#') + fracPattern.count(u'0');
    const qsizetype minFrac = fracPattern.count(u'0');

    if (!std::isfinite(value))
        value = 0.0;
    const QString fixed = QString::number(std::fabs(value), 'f', int(maxFrac));
    const qsizetype fixedDot = fixed.indexOf(u'.');
    QString intDigits = fixedDot < 0 ? fixed : fixed.left(fixedDot);
    QString fracDigits = fixedDot < 0 ? QString() : fixed.mid(fixedDot + 1);
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    while (intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    // A "#" before the point writes no lone zero ahead of decimals (".25"), but a value that
    // shows no digit at all is still written as "0".
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        intDigits = QStringLiteral("0");
    const bool negative = value < 0 && (intDigits.count(u'0') != intDigits.size()
                                        || fracDigits.count(u'0') != fracDigits.size());

    QString number = group ? GroupThousands(intDigits, locale.groupSeparator()) : intDigits;
    if (!fracDigits.isEmpty())
        number += locale.decimalPoint() + fracDigits;

    QString prefix = pattern.left(start);
    QString suffix = pattern.mid(end);
    const QString sign = negative ? QStringLiteral("-") : QString();
    const bool patternHasSign = prefix.contains(u'-') || suffix.contains(u'-');
    prefix.replace(u'-', sign);
    suffix.replace(u'-', sign);
    if (negative && !patternHasSign)
        prefix.prepend(sign);
    return prefix + number + suffix;
}

} // namespace TextNumber
