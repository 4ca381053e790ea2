#pragma once

#include <QByteArray>

#include <array>

// Where the cipher takes its built-in keys and its check marker from. The defaults are
// the values every document and web quiz so far was written with; a preference may
// later supply others by registering its own settings. Changing key 2 or the marker
// makes stored documents unreadable, so a provider must keep the old values readable.
class TEAKeySettings
{
public:
    virtual ~TEAKeySettings() = default;

    // The four words of built-in key 0, 1 or 2 (all zero for another number).
    virtual std::array<quint32, 4> GetBuiltInKey(int number) const;
    // Two ASCII letters put in front of every plain text before enciphering.
    virtual QByteArray GetCheckMarker() const;

    static std::array<quint32, 4> DefaultBuiltInKey(int number);
    static QByteArray DefaultCheckMarker();
};

// The registered settings (never null; the defaults until something is registered).
const TEAKeySettings& TEAKeys();
// Registers settings (not owned); nullptr restores the defaults.
void SetTEAKeySettings(const TEAKeySettings* settings);
