#include "prefs/prefsteakeysettings.h"

#include "prefs/prefs.h"

#include <QStringList>

using namespace Qt::StringLiterals;

std::array<quint32, 4> PrefsTEAKeySettings::GetBuiltInKey(int number) const
{
    const std::array<quint32, 4> builtIn = DefaultBuiltInKey(number);
    if (number < 0 || number > 2)
        return builtIn;
    const QStringList words = Prefs::GetString(KeyPreferenceName(number), QString()).split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 4)
        return builtIn;
    std::array<quint32, 4> key{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QString& word = words[i];
        key[i] = word.startsWith(u"0x"_s, Qt::CaseInsensitive) && word.size() == 10 ? word.mid(2).toUInt(&ok, 16) : 0;
        if (!ok)
            return builtIn;
    }
    return key;
}

QByteArray PrefsTEAKeySettings::GetCheckMarker() const
{
    const QString marker = Prefs::GetString(CheckMarkerPreferenceName(), QString());
    const bool twoLetters = marker.size() == 2 && marker[0].isLetter() && marker[1].isLetter()
        && marker[0].unicode() < 0x80 && marker[1].unicode() < 0x80;
    return twoLetters ? marker.toLatin1() : DefaultCheckMarker();
}

QString PrefsTEAKeySettings::KeyPreferenceName(int number)
{
    return u"CipherBuiltInKey"_s + QString::number(number);
}

QString PrefsTEAKeySettings::CheckMarkerPreferenceName()
{
    return u"CipherCheckMarker"_s;
}
