#include "prefs/valueconvert.h"

#include "foundation/textnumber.h"

#include "prefs/preference.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace ValueConvert {

namespace {

int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(truncated);
}


} // namespace

Kind KindOf(const QVariant& value)
{
    if (!value.isValid())
        return Kind::Nil;
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::Nullptr: return Kind::Nil;
    case QMetaType::Int: return Kind::Integer;
    case QMetaType::Double: return Kind::Double;
    case QMetaType::QDateTime: return Kind::Date;
    case QMetaType::QString: return Kind::Text;
    case QMetaType::Bool: return Kind::Boolean;
    case QMetaType::QColor: return Kind::Color;
    case QMetaType::QVariantMap: return Kind::Dictionary;
    default: break;
    }
    if (type == QMetaType::fromType<FolderItem>())
        return Kind::FolderItem;
    if (type == QMetaType::fromType<PreferencePtr>())
        return value.value<PreferencePtr>() ? Kind::Preference : Kind::Nil;
    if ((type.flags() & QMetaType::PointerToQObject) && !value.value<QObject*>())
        return Kind::Nil;
    // Class instances (objects and user types) versus plain values of a kind that no
    // store keeps (64-bit integers, floats, lists, byte arrays, ...).
    if (type.id() >= QMetaType::User || (type.flags() & QMetaType::PointerToQObject))
        return Kind::Object;
    return Kind::Unknown;
}

bool IsNil(const QVariant& value)
{
    return KindOf(value) == Kind::Nil;
}

bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType().id() == QMetaType::Double && b.metaType().id() == QMetaType::Double
        && std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return true;
    return a == b;
}

QString BooleanToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString IntegerToText(int value)
{
    return QString::number(value);
}

QString DoubleToText(double value)
{
    // Whole numbers as plain digits (a size of 100000, not "1e+05"); the rest in the
    // shortest form that reads back to the same number.
    constexpr double kExactWholeLimit = 9007199254740992.0; // 2^53
    if (std::trunc(value) == value && std::abs(value) < kExactWholeLimit)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString DateToText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // An explicit offset keeps the instant whatever time zone reads the text.
    return value.toOffsetFromUtc(value.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString ColorToText(const QColor& value)
{
    if (!value.isValid())
        return {};
    return QStringLiteral("#%1").arg(value.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

bool TextToBoolean(const QString& text)
{
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    return TextNumber::Val(text) != 0.0;
}

int TextToInteger(const QString& text)
{
    return TextNumber::ValInt(text);
}

double TextToDouble(const QString& text)
{
    bool ok = false;
    const double whole = text.trimmed().toDouble(&ok);
    return ok ? whole : TextNumber::Val(text);
}

QVariant BooleanFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    return {};
}

QVariant IntegerFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant DoubleFromText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant TextToDate(const QString& text)
{
    const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant TextToColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 7 || trimmed[0] != u'#')
        return {};
    bool ok = false;
    const uint rgb = trimmed.mid(1).toUInt(&ok, 16);
    return ok ? QVariant(QColor::fromRgb(QRgb(0xFF000000u | rgb))) : QVariant();
}


QString ToText(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Integer: return IntegerToText(value.toInt());
    case Kind::Double: return DoubleToText(value.toDouble());
    case Kind::Date: return DateToText(value.toDateTime());
    case Kind::Text: return value.toString();
    case Kind::Boolean: return BooleanToText(value.toBool());
    case Kind::Color: return ColorToText(value.value<QColor>());
    case Kind::FolderItem: return value.value<FolderItem>().absoluteFilePath();
    case Kind::Preference: return ToText(value.value<PreferencePtr>()->Value());
    default: return {};
    }
}

bool ToBoolean(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Boolean: return value.toBool();
    case Kind::Integer: return value.toInt() != 0;
    case Kind::Double: return value.toDouble() != 0.0;
    case Kind::Text: return TextToBoolean(value.toString());
    case Kind::Preference: return ToBoolean(value.value<PreferencePtr>()->Value());
    default: return false;
    }
}

int ToInteger(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Integer: return value.toInt();
    case Kind::Double: return ClampToInt(value.toDouble());
    case Kind::Boolean: return value.toBool() ? 1 : 0;
    case Kind::Text: return TextToInteger(value.toString());
    case Kind::Color: return int(value.value<QColor>().rgb() & 0xFFFFFFu);
    case Kind::Preference: return ToInteger(value.value<PreferencePtr>()->Value());
    default: return 0;
    }
}

double ToDouble(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Double: return value.toDouble();
    case Kind::Integer: return value.toInt();
    case Kind::Boolean: return value.toBool() ? 1.0 : 0.0;
    case Kind::Text: return TextToDouble(value.toString());
    case Kind::Preference: return ToDouble(value.value<PreferencePtr>()->Value());
    default: return 0.0;
    }
}

QDateTime ToDate(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Date: return value.toDateTime();
    case Kind::Text: return TextToDate(value.toString()).toDateTime();
    case Kind::Preference: return ToDate(value.value<PreferencePtr>()->Value());
    default: return {};
    }
}

QColor ToColor(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Color: return value.value<QColor>();
    case Kind::Text: return TextToColor(value.toString()).value<QColor>();
    case Kind::Integer: return QColor::fromRgb(QRgb(0xFF000000u | (uint(value.toInt()) & 0xFFFFFFu)));
    case Kind::Preference: return ToColor(value.value<PreferencePtr>()->Value());
    default: return {};
    }
}

FolderItem ToFolderItem(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::FolderItem: return value.value<FolderItem>();
    case Kind::Text: return value.toString().isEmpty() ? FolderItem() : FolderItem(value.toString());
    case Kind::Preference: return ToFolderItem(value.value<PreferencePtr>()->Value());
    default: return {};
    }
}

Dictionary ToDictionary(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Dictionary: return value.toMap();
    case Kind::Preference: return ToDictionary(value.value<PreferencePtr>()->Value());
    default: return {};
    }
}

} // namespace ValueConvert
