#pragma once

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The value kinds that preferences and data stores keep, and the one text form of each.
// These texts end up in documents, the preferences file and web quiz data, so they never
// depend on the locale:
//   Boolean  "true" / "false"
//   Integer  decimal, "-" for negatives ("-1")
//   Double   shortest text that reads back to the same number, "." for decimals ("0.1", "1e+20")
//   Date     ISO 8601 with milliseconds and the UTC offset ("2026-12-14T09:39:30.000+01:00")
//   Colour   "#RRGGBB", upper-case hexadecimal
//   Folder   the absolute path (its Base64 form is FolderItemPreference's business)
// Nil is an invalid QVariant; the empty text is a value like any other.
using Dictionary = QVariantMap;
using FolderItem = QFileInfo;

namespace ValueConvert {

enum class Kind { Nil, Integer, Double, Date, Text, Boolean, Color, FolderItem, Dictionary, Preference, Object, Unknown };

Kind KindOf(const QVariant& value);
bool IsNil(const QVariant& value);
// Variant equality, except that two NaN doubles count as the same value.
bool SameValue(const QVariant& a, const QVariant& b);

QString BooleanToText(bool value);
QString IntegerToText(int value);
QString DoubleToText(double value);
QString DateToText(const QDateTime& value);   // empty for an invalid date
QString ColorToText(const QColor& value);     // empty for an invalid colour

// "true" in any letter case, or a text that starts with a non-zero number, is True.
bool TextToBoolean(const QString& text);
// The number at the start of the text (0 when there is none), cut to 32 bits.
int TextToInteger(const QString& text);
// The whole text as a number when it is one, else the number at its start (0 when none).
double TextToDouble(const QString& text);
// What a Boolean, Integer or Double preference reads from its text: nil when the text (white
// space around it aside) is not a value of the form above, "true" and "false" in any letter case
// for Booleans, an Integer within 32 bits; nothing is cut to fit.
QVariant BooleanFromText(const QString& text);
QVariant IntegerFromText(const QString& text);
QVariant DoubleFromText(const QString& text);
// Nil when the text is not a date / colour of the forms above.
QVariant TextToDate(const QString& text);
QVariant TextToColor(const QString& text);

// Conversions of a stored value to the kind that a getter asks for. A value read with
// the getter of its own kind comes back unchanged.
QString ToText(const QVariant& value);
bool ToBoolean(const QVariant& value);
int ToInteger(const QVariant& value);
double ToDouble(const QVariant& value);
QDateTime ToDate(const QVariant& value);
QColor ToColor(const QVariant& value);
FolderItem ToFolderItem(const QVariant& value);
Dictionary ToDictionary(const QVariant& value);

} // namespace ValueConvert
