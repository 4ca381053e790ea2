#include "prefs/preferencenoencoding.h"

QString PreferenceNoEncoding::VirtualXMLEncode(const QString& text) const
{
    return text;
}

QString PreferenceNoEncoding::VirtualXMLDecode(const QString& text) const
{
    return text;
}
