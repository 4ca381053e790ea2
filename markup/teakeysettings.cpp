#include "markup/teakeysettings.h"

namespace {

constexpr std::array<quint32, 4> kBuiltInKeys[] = {
    {0x5B1D2C47u, 0x93E0A6F1u, 0x2C8F7D35u, 0xE4496B02u},
    {0x7A3F91C4u, 0x1E6D5B28u, 0xC09247EAu, 0x38B1F65Du},
    {0xD2574E1Bu, 0x6C08A39Fu, 0x4FE3C512u, 0xA91B7D60u},
};
constexpr char kCheckMarker[] = "Vq";

const TEAKeySettings gBuiltInSettings;
const TEAKeySettings* gSettings = nullptr;

} // namespace

std::array<quint32, 4> TEAKeySettings::GetBuiltInKey(int number) const
{
    if (number < 0 || number >= int(std::size(kBuiltInKeys)))
        return {0, 0, 0, 0};
    return kBuiltInKeys[number];
}

QByteArray TEAKeySettings::GetCheckMarker() const
{
    return QByteArray(kCheckMarker);
}

const TEAKeySettings& TEAKeys()
{
    return gSettings ? *gSettings : gBuiltInSettings;
}

void SetTEAKeySettings(const TEAKeySettings* settings)
{
    gSettings = settings;
}
