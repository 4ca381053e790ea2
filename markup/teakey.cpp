#include "markup/teakey.h"

#include "foundation/globals.h"
#include "markup/teakeysettings.h"

using namespace Qt::StringLiterals;

namespace {

// Put behind every password before its key is taken.
constexpr char kFixedKeyString[] = "k9!Rw&p3;Tz=4vM%";

} // namespace

TEAKey::TEAKey(const QString& password)
    : mKey(GetKeyFromString(password))
{
}

TEAKey::TEAKey(const Words& words)
    : mKey(words)
{
}

TEAKey::TEAKey(int builtInNumber)
{
    if (Globals::Assert(builtInNumber >= 0 && builtInNumber <= 2,
                        u"TEAKey: no built-in key number "_s + Globals::IntStr(builtInNumber)))
        mKey = TEAKeys().GetBuiltInKey(builtInNumber);
}

TEAKey::Words TEAKey::GetKeyFromString(const QString& password)
{
    const QByteArray bytes = QByteArray(password.toUtf8() + QByteArray(kFixedKeyString)).left(16);
    Words words{};
    for (int w = 0; w < 4; ++w) {
        quint32 value = 0;
        for (int b = 0; b < 4; ++b)
            value = (value << 8) | quint8(bytes.at(w * 4 + b));
        words[w] = value;
    }
    return words;
}

QString TEAKey::GetKeyDigitsAsFlashString() const
{
    QStringList groups;
    for (const quint32 word : mKey)
        groups << u"0x"_s + UInt32ToHexString(word);
    return groups.join(u' ');
}

QString TEAKey::UByteToHexString(quint8 value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

QString TEAKey::UInt32ToHexString(quint32 value)
{
    return QString::number(value, 16).toUpper().rightJustified(8, u'0');
}
