#pragma once

#include <QList>
#include <QString>

// Number formatting whose text is the same on every machine: the locale's thousands and
// decimal separators are replaced by "," and "." after formatting.
namespace UniversalFormat {

// The value formatted with the pattern (see TextNumber::Format), separators made "," and ".".
QString UniversalFormat(double value, const QString& format);

// The locale's separators, found once per run from probe numbers. Empty when the locale
// has none that could be told apart from the digits.
QString GetThousandsSeparator();
QString GetDecimalSeparator();

// Writes the first character of replacement at each 1-based position of text; positions
// outside the text are skipped. The length of the text never changes.
QString ReplaceAtPositions(const QString& text, const QList<qsizetype>& positions,
                           const QString& replacement);

// Forgets the separators found, so that the next call probes the current locale again.
// For tests that switch the locale.
void ResetSeparatorCacheForTesting();

} // namespace UniversalFormat
