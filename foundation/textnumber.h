#pragma once

#include <QLocale>
#include <QString>

// The framework's number parse and pattern formatting, which several modules rely on.
namespace TextNumber {

// The number the text begins with (leading blanks skipped; sign, digits, fraction and
// exponent read as far as they go); 0 when the text does not begin with a number.
double Val(const QString& text);

// Val with the locale's decimal mark in place of ".": "3,5cm" reads as 3.5 in German.
double LocaleVal(const QString& text, const QLocale& locale = QLocale());

// Val converted to a 32-bit integer by dropping the fraction (clamped to the int range).
int ValInt(const QString& text);

// Formats the value with a pattern of "#" (optional digit), "0" (required digit),
// "," (group thousands) and "." (decimal mark); other characters are copied, "-" stands
// for the sign of a negative value (a negative value without "-" in the pattern gets one
// in front). The separators come from the locale. An integer part of "#" only writes no
// zero before decimals: 0.25 with "#.0#" is ".25", with "0.0#" it is "0.25".
QString Format(double value, const QString& pattern, const QLocale& locale = QLocale());

} // namespace TextNumber
