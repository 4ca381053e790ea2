#include "markup/teakeysettings.h"

namespace {

const TEAKeySettings gDefaultSettings;
const TEAKeySettings* gSettings = nullptr;

} // namespace

std::array<quint32, 4> TEAKeySettings::GetBuiltInKey(int number) const
{
    return DefaultBuiltInKey(number);
}

QByteArray TEAKeySettings::GetCheckMarker() const
{
    return DefaultCheckMarker();
}

std::array<quint32, 4> TEAKeySettings::DefaultBuiltInKey(int number)
{
    switch (number) {
    case 0: return {0x5B1D2C47u, 0x93E0A6F1u, 0x2C8F7D35u, 0xE4496B02u};
    case 1: return {0x7A3F91C4u, 0x1E6D5B28u, 0xC09247EAu, 0x38B1F65Du};
    case 2: return {0xD2574E1Bu, 0x6C08A39Fu, 0x4FE3C512u, 0xA91B7D60u};
    default: return {0, 0, 0, 0};
    }
}

QByteArray TEAKeySettings::DefaultCheckMarker()
{
    return QByteArrayLiteral("Vq");
}

const TEAKeySettings& TEAKeys()
{
    return gSettings ? *gSettings : gDefaultSettings;
}

void SetTEAKeySettings(const TEAKeySettings* settings)
{
    gSettings = settings;
}
