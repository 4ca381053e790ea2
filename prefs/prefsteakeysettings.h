#pragma once

#include "markup/teakeysettings.h"

#include <QString>

// The cipher's built-in keys and check marker as application preferences, each falling
// back to the built-in value when the preference is missing or unreadable:
//   "CipherBuiltInKey0" .. "CipherBuiltInKey2"  text "0xK0 0xK1 0xK2 0xK3" (hex words)
//   "CipherCheckMarker"                         two ASCII letters
// The application registers one with SetTEAKeySettings after loading the preferences.
class PrefsTEAKeySettings final : public TEAKeySettings
{
public:
    std::array<quint32, 4> GetBuiltInKey(int number) const override;
    QByteArray GetCheckMarker() const override;

    static QString KeyPreferenceName(int number);
    static QString CheckMarkerPreferenceName();
};
